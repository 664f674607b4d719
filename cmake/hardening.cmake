# Debian's hardening for every build that is not for debugging: the flags
# dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all (stack
# protector, _FORTIFY_SOURCE=2, format checks, relro and immediate binding),
# read once here and added to every target of this project. The optimisation
# level and the debug information stay the build type's, and the paths in the
# debug information stay the real ones (dpkg-buildflags' reproducible
# options are left out). The sanitizer and fuzz builds keep their own flags:
# _FORTIFY_SOURCE conflicts with AddressSanitizer's own checks of the same
# functions, and a debug build has no optimisation for it to work with.
#
# Where dpkg-buildflags is missing, the same flags are given by name. Stack
# clash protection and control-flow protection are added where the compiler
# takes them (newer dpkg adds both on amd64; Debian 12's does not). For
# Windows (MinGW-w64) the ELF linker's -z relro and -z now have no
# counterpart: the PE loader binds
# every import when it loads the program; its address randomisation and
# no-execute data, the counterpart of PIE, are the linker's defaults there.
# The stack protector and the checked functions of _FORTIFY_SOURCE come from
# GCC's libssp, linked in statically like the other runtime libraries
# (without it _FORTIFY_SOURCE=2 leaves __memcpy_chk undefined).
include(CheckCXXCompilerFlag)

set(QUALLO_HARDENING_COMPILE_OPTIONS)
set(QUALLO_HARDENING_LINK_OPTIONS)
find_program(QUALLO_DPKG_BUILDFLAGS dpkg-buildflags)
if(QUALLO_DPKG_BUILDFLAGS)
  foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
        "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${QUALLO_DPKG_BUILDFLAGS} --get ${variable}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(variable STREQUAL LDFLAGS)
      list(APPEND QUALLO_HARDENING_LINK_OPTIONS ${flags})
    else()
      list(APPEND QUALLO_HARDENING_COMPILE_OPTIONS ${flags})
    endif()
  endforeach()
else()
  set(QUALLO_HARDENING_COMPILE_OPTIONS -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
    -Werror=format-security)
  set(QUALLO_HARDENING_LINK_OPTIONS -Wl,-z,relro -Wl,-z,now)
endif()

# Not stack clash protection for Windows: GCC 12 for MinGW-w64 fails on it
# with an internal error in its SEH unwind output, and there the program
# touches each page of a large frame (___chkstk_ms) without it.
set(added -fcf-protection)
if(NOT WIN32)
  list(APPEND added -fstack-clash-protection)
endif()
foreach(flag ${added})
  string(MAKE_C_IDENTIFIER "QUALLO_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported} AND NOT flag IN_LIST QUALLO_HARDENING_COMPILE_OPTIONS)
    list(APPEND QUALLO_HARDENING_COMPILE_OPTIONS ${flag})
  endif()
endforeach()

if(WIN32)
  list(FILTER QUALLO_HARDENING_LINK_OPTIONS EXCLUDE REGEX "^-Wl,-z,")
  # Given to the link too, the stack protector has the compiler driver put
  # libssp after every object and library, where the static link finds it.
  list(APPEND QUALLO_HARDENING_LINK_OPTIONS -fstack-protector-strong)
endif()
message(STATUS "Hardening (all but Debug builds): ${QUALLO_HARDENING_COMPILE_OPTIONS} ${QUALLO_HARDENING_LINK_OPTIONS}")

add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${QUALLO_HARDENING_COMPILE_OPTIONS}>")
add_link_options("$<$<NOT:$<CONFIG:Debug>>:${QUALLO_HARDENING_LINK_OPTIONS}>")
