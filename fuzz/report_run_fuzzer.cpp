// Runs whole report runs, in this process, on a set of files made from the
// input, and checks that every XML report the run leaves parses and that it
// leaves no temporary file. What the input itself placed in the output
// directory is not the run's: a file or folder of a temporary file's name
// that was there before the run does not count.
//
// The first line of the input selects what is reported: "-tcase <name>" or
// else the test context named by the whole line ("Pkg::Ctx" when it is
// empty); a second line, when there is one, is the report language. Every
// further part ("@@@ <path>", see fuzz_input.h) is a file at <path> below the
// work directory: "info.txt" is the info file, "result.txt" the result file,
// "out/" the output directory, where the test description files
// ("out/tc1.ver") and pictures lie; other paths are source files as the info
// file names them. A path may use letters, digits and "_", "-", ".", "/" only,
// and no ".." step.
//
// The stylesheets lie beside this program as empty files, with a file named
// "xsltproc" that cannot be started: the reports are rendered without a child
// process, and their XML files stay for the check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "driver/run.h"
#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

void ignoreXmlError(void*, const char*, ...) {}

// The directory the runs work in, made at start-up and removed at exit. The
// process stands in it only while it handles an input: libFuzzer reads its
// corpus by relative paths.
class WorkDirectory {
 public:
  WorkDirectory() {
    path_ = fs::temp_directory_path() /
            ("quallo-report-fuzz-" + std::to_string(std::random_device()()));
    fs::create_directories(path_);
  }
  ~WorkDirectory() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }
  void empty() const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
      fs::remove_all(entry.path(), error);
    }
  }

 private:
  fs::path path_;
};

bool isSafePath(const std::string& path) {
  if (path.empty() || path.size() > 64 || path.front() == '/' || path.back() == '/') return false;
  if (path.find("..") != std::string::npos || path.find("//") != std::string::npos) return false;
  for (char c : path) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '_' || c == '-' || c == '.' || c == '/';
    if (!allowed) return false;
  }
  return true;
}

void writeInputFile(const std::string& path, const std::string& text) {
  std::error_code error;
  const fs::path file(path);
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary);
  out << text;
}

bool isXml(const fs::path& path) { return path.extension() == ".xml"; }

// The name a file is written under before it is renamed into place.
bool isTemporary(const fs::path& path) { return path.extension() == ".part"; }

// Every file and folder below `directory`, as the iteration names them.
std::set<fs::path> entriesBelow(const fs::path& directory) {
  std::set<fs::path> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    entries.insert(entry->path().lexically_normal());
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkDirectory work;
  work.empty();
  const fs::path home = fs::current_path();
  fs::current_path(work.path());
  fs::create_directory("out");

  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  for (std::size_t at = 1; at < parts.size(); ++at) {
    if (!isSafePath(parts[at].name)) continue;
    writeInputFile(parts[at].name, parts[at].text);
  }
  const std::set<fs::path> brought = entriesBelow("out");

  const std::vector<std::string> head = quallo::fuzz::linesOf(parts[0].text);
  std::string selection = head.empty() ? std::string() : head[0];
  std::vector<std::string> arguments = {"quallo", "-infofile", "info.txt", "-resultfile",
                                        "result.txt", "-outdirectory", "out"};
  if (selection.rfind("-tcase ", 0) == 0) {
    arguments.push_back("-tcase");
    arguments.push_back(selection.substr(7));
  } else {
    arguments.push_back("-tcontext");
    arguments.push_back(selection.empty() ? "Pkg::Ctx" : selection);
  }
  if (head.size() > 1) {
    arguments.push_back("-language");
    arguments.push_back(head[1]);
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  // A run that cannot go on ends with 30; what it wrote so far must still parse.
  (void)quallo::runQuallo(static_cast<int>(argv.size()), argv.data());

  std::error_code error;
  for (fs::recursive_directory_iterator entry("out", error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path file = entry->path().lexically_normal();
    // A run that ends, however it ends, takes its temporary files with it.
    if (isTemporary(file) && brought.count(file) == 0) {
      std::fprintf(stderr, "The run left a temporary file: %s\n", file.c_str());
      std::abort();
    }
    if (!entry->is_regular_file() || !isXml(file) || brought.count(file) != 0) continue;
    xmlDoc* document = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
    if (document == nullptr) {
      std::fprintf(stderr, "The run left an XML report that does not parse: %s\n", file.c_str());
      std::abort();
    }
    xmlFreeDoc(document);
  }
  fs::current_path(home);
  return 0;
}
