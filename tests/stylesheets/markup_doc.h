#pragma once
// Test helpers for the rendered reports: a page or an XML document parsed with
// libxml2 and queried with XPath, and the lookup of a program on PATH.

#include <memory>
#include <string>
#include <vector>

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace quallo::test {

// A parsed HTML page or XML document. A text that does not parse leaves it
// unparsed: parsed() is false and every query yields nothing.
class MarkupDoc {
 public:
  enum class Kind { Html, Xml };
  MarkupDoc(const std::string& text, Kind kind);

  bool parsed() const { return context_ != nullptr; }

  // The string value of each node that `expression` selects, in document order.
  std::vector<std::string> all(const std::string& expression) const;

  // The XPath string value of `expression`; "<XPath error>" when it does not compile.
  std::string value(const std::string& expression) const;

 private:
  struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
  };
  struct ContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
  };
  std::unique_ptr<xmlDoc, DocFree> doc_;
  std::unique_ptr<xmlXPathContext, ContextFree> context_;
};

// The full path of `name` in the first PATH directory that holds it, or
// `fallback` when none does.
std::string findProgram(const std::string& name, const std::string& fallback);

// The way a browser reads a link to a file or an anchor: %XX stands for a byte.
std::string decodeLink(const std::string& link);

}  // namespace quallo::test
