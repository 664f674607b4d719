# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the "posix" thread
# model, whose C++ library has std::thread and std::mutex). Libraries are
# looked for in the MinGW sysroot and in QUALLO_WINDOWS_DEPS, the prefix that
# scripts/build-windows.sh builds libxml2, libxslt and GoogleTest into; never
# in the machine's own /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUALLO_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(QUALLO_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUALLO_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs link the C and C++ runtimes and winpthread in, so that they run
# without any DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests (and gtest_discover_tests) run the built programs under Wine.
find_program(QUALLO_WINE wine)
if(QUALLO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUALLO_WINE})
endif()
