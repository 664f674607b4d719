#include "report/xml_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/dict.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

void ignoreXmlError(void*, const char*, ...) {}
void ignoreStructuredXmlError(void*, xmlError*) {}

}  // namespace

void silenceXmlErrors() {
  xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
  xmlSetStructuredErrorFunc(nullptr, ignoreStructuredXmlError);
}

namespace {

// The values a document has met once, by a 64-bit hash of each: a flat
// table of open addressing, at most half full. A value joins the document's
// dictionary only at its second sighting, so that the dictionary holds the
// values that repeat and not the hundreds of thousands that a large model
// names once each (its guids, statements and lines), whose long hash chains
// would cost more time to search than their copies cost.
class ValuesSeen {
 public:
  // True when a value of this hash was met before; otherwise notes it.
  bool sawBefore(std::string_view value) {
    std::uint64_t hash = std::hash<std::string_view>()(value);
    if (hash == 0) hash = 1;  // 0 marks a free slot
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == hash) return true;
      if (slots_[i] == 0) {
        slots_[i] = hash;
        ++count_;
        return false;
      }
    }
  }

 private:
  void grow() {
    std::vector<std::uint64_t> old(slots_.empty() ? 256 : 2 * slots_.size(), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t hash : old) {
      if (hash == 0) continue;
      std::size_t i = static_cast<std::size_t>(hash) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = hash;
    }
  }

  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

}  // namespace

void ReportTreeDeleter::operator()(xmlNode* root) const {
  delete static_cast<ValuesSeen*>(root->doc->_private);
  xmlFreeDoc(root->doc);  // the tree goes with its document and its names
}

ReportTree newReportElement(const char* name) {
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // A report names a dozen kinds of element and attribute a million times
  // over: with a dictionary, each name is stored once for the document
  // instead of once per element and attribute, as libxml2's parser does.
  document->dict = xmlDictCreate();
  document->_private = new ValuesSeen;  // freed with the document by ReportTreeDeleter
  ReportTree root(xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>(name), nullptr));
  // Attaching a lone element costs nothing; attaching a finished tree would
  // walk every element and attribute of it, and detaching it again as much.
  xmlDocSetRootElement(document, root.get());
  return root;
}

xmlNode* appendElement(xmlNode* parent, const char* name) {
  return xmlAddChild(parent,
                     xmlNewDocNode(parent->doc, nullptr, reinterpret_cast<const xmlChar*>(name), nullptr));
}

namespace {

// Almost every value is plain ASCII, which toUtf8() gives back unchanged
// (the same bytes it copies as they are).
bool isPlainText(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n' || byte == '\r';
  });
}

// Sets `name` to `value`, UTF-8 that XML allows as it is. Values repeat
// over and over in a report (statuses, file names, line numbers,
// instance names), so the document's dictionary holds each that repeats
// once, as it holds the names, instead of a copy per attribute: libxml2
// frees the text of an attribute only when the dictionary does not own it.
// A value met for the first time is a copy of its own, so that the
// dictionary is not filled with the values a report names once. An
// attribute that is already there takes the new value through libxml2
// itself. Only short values are shared: statuses, numbers, names and file
// names repeat, while a long message is as often met once.
constexpr std::size_t kSharedValueLength = 40;

void setValue(xmlNode* element, const char* name, std::string_view value) {
  const auto* attributeName = reinterpret_cast<const xmlChar*>(name);
  xmlDoc* document = element->doc;
  auto* seen = document != nullptr ? static_cast<ValuesSeen*>(document->_private) : nullptr;
  if (seen == nullptr || document->dict == nullptr || value.size() > kSharedValueLength ||
      xmlHasProp(element, attributeName) != nullptr) {
    const std::string terminated(value);
    xmlSetProp(element, attributeName, reinterpret_cast<const xmlChar*>(terminated.c_str()));
    return;
  }
  const auto* bytes = reinterpret_cast<const xmlChar*>(value.data());
  const int length = static_cast<int>(value.size());
  xmlChar* content = seen->sawBefore(value)
                         ? const_cast<xmlChar*>(xmlDictLookup(document->dict, bytes, length))
                         : xmlStrndup(bytes, length);
  // The new attribute is the last of `element`.
  xmlAttr* attribute = content != nullptr ? xmlNewProp(element, attributeName, nullptr) : nullptr;
  xmlNode* text = attribute != nullptr ? xmlNewDocText(document, nullptr) : nullptr;
  if (text == nullptr) {
    if (content != nullptr && xmlDictOwns(document->dict, content) == 0) xmlFree(content);
    throw std::bad_alloc();
  }
  text->content = content;
  text->parent = reinterpret_cast<xmlNode*>(attribute);
  attribute->children = attribute->last = text;
}

void setCheckedValue(xmlNode* element, const char* name, std::string_view value) {
  if (isPlainText(value)) {
    setValue(element, name, value);
  } else {
    setValue(element, name, toUtf8(value));
  }
}

}  // namespace

std::string reportValue(std::string_view value) {
  return isPlainText(value) ? std::string(value) : toUtf8(value);
}

void setAttribute(xmlNode* element, const char* name, std::string_view value) {
  setCheckedValue(element, name, value);
}

void setAttribute(xmlNode* element, const char* name, const std::string& value) {
  setCheckedValue(element, name, value);
}

void setUtf8Attribute(xmlNode* element, const char* name, const std::string& value) {
  setValue(element, name, value);
}

void setAttribute(xmlNode* element, const char* name, const char* value) {
  setCheckedValue(element, name, value);
}

namespace {

int writeToFile(void* file, const char* bytes, int length) {
  return static_cast<ReplacementFile*>(file)->write(std::string_view(bytes, static_cast<std::size_t>(length))) ? length : -1;
}

int leaveFileOpen(void*) { return 0; }

}  // namespace

// In libxml2's formatted form (as its file writer does), through a writer of
// our own: libxml2's file writer reads a name as a URI and would write
// "a%41.xml" to "aA.xml", leaving the report where nobody looks for it.
bool saveDocument(xmlNode* root, ReplacementFile& file) {
  xmlSaveCtxt* save = xmlSaveToIO(writeToFile, leaveFileOpen, &file, nullptr, XML_SAVE_FORMAT);
  if (save == nullptr) return false;
  const bool written = xmlSaveDoc(save, root->doc) >= 0;
  return xmlSaveClose(save) >= 0 && written;  // closed either way
}

}  // namespace quallo
