/*
 * Parses text with libxml2 and answers XPath queries on it; two free functions look up a program
 * on PATH and undo percent-encoding. The constructor builds a document and then an XPath context
 * on top of it, and both query methods evaluate against that context. Without a context a query
 * gives an empty list or a marker string, not an error. Strings from libxml2 are copied into
 * std::string and then released with xmlFree.
 */
#include "markup_doc.h"

#include <cstdlib>
#include <filesystem>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

namespace quallo::test {
namespace {

struct ObjectFree {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

using Object = std::unique_ptr<xmlXPathObject, ObjectFree>;

}  // namespace

MarkupDoc::MarkupDoc(const std::string& text, Kind kind) {
  const int size = static_cast<int>(text.size());
  if (kind == Kind::Html) {
    doc_.reset(htmlReadMemory(text.data(), size, nullptr, "UTF-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
  } else {
    doc_.reset(xmlReadMemory(text.data(), size, nullptr, nullptr, XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET));
  }
  if (doc_) context_.reset(xmlXPathNewContext(doc_.get()));
}

std::vector<std::string> MarkupDoc::all(const std::string& expression) const {
  std::vector<std::string> values;
  if (!context_) return values;
  Object found(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context_.get()));
  // A valid expression that gives a number, string or boolean, such as count(//a), also ends here
  // with an empty list.
  if (!found || found->type != XPATH_NODESET || found->nodesetval == nullptr) return values;
  for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
    xmlChar* value = xmlXPathCastNodeToString(found->nodesetval->nodeTab[i]);
    values.emplace_back(reinterpret_cast<const char*>(value));
    xmlFree(value);
  }
  return values;
}

std::string MarkupDoc::value(const std::string& expression) const {
  if (!context_) return "<not parsed>";
  Object found(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context_.get()));
  if (!found) return "<XPath error>";
  xmlChar* text = xmlXPathCastToString(found.get());
  std::string result(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return result;
}

std::string findProgram(const std::string& name, const std::string& fallback) {
  namespace fs = std::filesystem;
  if (const char* path = std::getenv("PATH")) {
    const std::string directories(path);
    std::string::size_type start = 0;
    while (start <= directories.size()) {
      std::string::size_type end = directories.find(':', start);
      if (end == std::string::npos) end = directories.size();
      const fs::path candidate = fs::path(directories.substr(start, end - start)) / name;
      std::error_code error;
      // An empty PATH entry is skipped, and the error_code overload keeps an unreadable directory
      // from throwing.
      if (end > start && fs::is_regular_file(candidate, error)) return candidate.string();
      start = end + 1;
    }
  }
  return fallback;
}

std::string decodeLink(const std::string& link) {
  std::string bytes;
  for (std::string::size_type i = 0; i < link.size(); ++i) {
    // With "%41", i + 2 is 2 and the size 3, so an escape at the very end still counts.
    if (link[i] == '%' && i + 2 < link.size()) {
      bytes += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += link[i];
    }
  }
  return bytes;
}

}  // namespace quallo::test
