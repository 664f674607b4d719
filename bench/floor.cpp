// The floor of a report run: what building and writing the report trees
// costs with libxml2 alone, however little work a report generator does
// besides. Reads XML report files (as quallo wrote them), and for each one
// builds the same element tree with the calls quallo makes (xmlNewDoc,
// xmlNewNode, xmlAddChild, xmlSetProp) and writes it with
// xmlSaveFormatFile into an output directory, one file after the other,
// each tree freed before the next is begun, as in a report run.
//
//   quallo_floor OUT_DIR FILE.xml...
//
// Only the building and the writing are timed: each file is first read into
// a flat list of elements and attribute texts (untimed), the reader and its
// memory are given back, and then the tree is built and written. Memory is
// measured the same way: the peak resident size of the process is reset
// after the reading, and the growth up to the peak of the building and
// writing is added to the process's resident size at start-up (the program
// and its libraries). The output line gives
//
//   files=N elements=E build_save_s=T build_save_cpu_s=C free_s=F peak_kb=K growth_kb=G base_kb=B
//
// where T and C sum over the files, and K is B plus the largest growth G.

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>

namespace {

// One element of a report file in document order.
struct FlatElement {
  int depth;
  std::size_t name;        // offset of the name in the text arena
  std::size_t attributes;  // index of its first attribute
  std::size_t attributeCount;
};

struct FlatAttribute {
  std::size_t name;
  std::size_t value;
};

struct FlatDocument {
  std::vector<char> texts;  // NUL-terminated names and values
  std::vector<FlatElement> elements;
  std::vector<FlatAttribute> attributes;

  std::size_t add(const xmlChar* text) {
    const std::size_t at = texts.size();
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
    texts.insert(texts.end(), text, text + length);
    texts.push_back('\0');
    return at;
  }
  const xmlChar* text(std::size_t at) const { return reinterpret_cast<const xmlChar*>(&texts[at]); }
};

bool readFlat(const char* path, FlatDocument& document) {
  xmlTextReaderPtr reader = xmlReaderForFile(path, nullptr, XML_PARSE_NONET);
  if (reader == nullptr) return false;
  int status;
  while ((status = xmlTextReaderRead(reader)) == 1) {
    if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) continue;
    FlatElement element{xmlTextReaderDepth(reader), document.add(xmlTextReaderConstName(reader)),
                        document.attributes.size(), 0};
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
      const std::size_t name = document.add(xmlTextReaderConstName(reader));
      const std::size_t value = document.add(xmlTextReaderConstValue(reader));
      document.attributes.push_back({name, value});
      ++element.attributeCount;
    }
    document.elements.push_back(element);
  }
  xmlFreeTextReader(reader);
  return status == 0;
}

// Builds the tree of `flat` in a new document and writes it to `path`.
xmlDoc* buildAndSave(const FlatDocument& flat, const char* path, bool& saved) {
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  std::vector<xmlNode*> open;  // the element open at each depth
  for (const FlatElement& element : flat.elements) {
    xmlNode* node = xmlNewNode(nullptr, flat.text(element.name));
    if (element.depth == 0) {
      xmlDocSetRootElement(document, node);
    } else {
      xmlAddChild(open[element.depth - 1], node);
    }
    for (std::size_t index = 0; index < element.attributeCount; ++index) {
      const FlatAttribute& attribute = flat.attributes[element.attributes + index];
      xmlSetProp(node, flat.text(attribute.name), flat.text(attribute.value));
    }
    open.resize(element.depth + 1);
    open[element.depth] = node;
  }
  saved = xmlSaveFormatFile(path, document, 1) >= 0;
  return document;
}

long statusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(key);
  while (std::getline(status, line)) {
    if (line.compare(0, length, key) == 0) return std::atol(line.c_str() + length);
  }
  return -1;
}

// Resets the peak resident size to the present size; false where the kernel
// does not allow it.
bool resetPeak() {
  std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (file == nullptr) return false;
  const bool written = std::fputs("5", file) >= 0;
  return std::fclose(file) == 0 && written;
}

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: quallo_floor OUT_DIR FILE.xml...\n", stderr);
    return 2;
  }
  xmlInitParser();
  const long baseKb = statusKb("VmRSS:");
  using Clock = std::chrono::steady_clock;
  double buildSave = 0;
  double buildSaveCpu = 0;
  double freeing = 0;
  long largestGrowthKb = 0;
  std::size_t elements = 0;
  bool peakFromKernel = true;

  for (int index = 2; index < argc; ++index) {
    const std::string out = std::string(argv[1]) + "/" + baseName(argv[index]);
    long beforeKb = 0;
    {
      FlatDocument flat;
      if (!readFlat(argv[index], flat)) {
        std::fprintf(stderr, "cannot read %s\n", argv[index]);
        return 1;
      }
      elements += flat.elements.size();
      malloc_trim(0);  // the reader's memory goes back before the building begins
      beforeKb = statusKb("VmRSS:");
      peakFromKernel = resetPeak() && peakFromKernel;

      const Clock::time_point start = Clock::now();
      const double startCpu = cpuSeconds();
      bool saved = false;
      xmlDoc* document = buildAndSave(flat, out.c_str(), saved);
      buildSaveCpu += cpuSeconds() - startCpu;
      const Clock::time_point built = Clock::now();
      buildSave += std::chrono::duration<double>(built - start).count();
      const long heldKb = statusKb("VmRSS:");
      const long peakKb = peakFromKernel ? statusKb("VmHWM:") : heldKb;
      largestGrowthKb = std::max(largestGrowthKb, std::max(peakKb, heldKb) - beforeKb);

      xmlFreeDoc(document);
      freeing += std::chrono::duration<double>(Clock::now() - built).count();
      if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
      }
    }
    malloc_trim(0);
  }
  xmlCleanupParser();
  std::printf(
      "files=%d elements=%zu build_save_s=%.3f build_save_cpu_s=%.3f free_s=%.3f peak_kb=%ld "
      "growth_kb=%ld base_kb=%ld peak_source=%s\n",
      argc - 2, elements, buildSave, buildSaveCpu, freeing, baseKb + largestGrowthKb,
      largestGrowthKb, baseKb, peakFromKernel ? "VmHWM" : "VmRSS");
  return 0;
}
