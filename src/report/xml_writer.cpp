#include "report/xml_writer.h"

#include <algorithm>
#include <fstream>

#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include "driver/text_utils.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace quallo {

namespace {

void ignoreXmlError(void*, const char*, ...) {}
void ignoreStructuredXmlError(void*, xmlError*) {}

}  // namespace

void silenceXmlErrors() {
  xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
  xmlSetStructuredErrorFunc(nullptr, ignoreStructuredXmlError);
}

void ReportTreeDeleter::operator()(xmlNode* root) const {
  xmlDoc* document = root->doc;
  if (document != nullptr && xmlDocGetRootElement(document) == root) {
    xmlFreeDoc(document);  // the tree goes with its document
  } else {
    xmlFreeNode(root);
  }
}

ReportTree newReportElement(const char* name) {
  ReportTree root(xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name)));
  // Attaching a lone element costs nothing; attaching a finished tree would
  // walk every element and attribute of it, and detaching it again as much.
  xmlDocSetRootElement(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), root.get());
  return root;
}

xmlNode* appendElement(xmlNode* parent, const char* name) {
  return xmlAddChild(parent, xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name)));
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

void setTerminatedAttribute(xmlNode* element, const char* name, std::string_view value,
                            const char* terminated) {
  if (!isPlainText(value)) {
    const std::string utf8 = toUtf8(value);
    xmlSetProp(element, reinterpret_cast<const xmlChar*>(name),
               reinterpret_cast<const xmlChar*>(utf8.c_str()));
    return;
  }
  xmlSetProp(element, reinterpret_cast<const xmlChar*>(name),
             reinterpret_cast<const xmlChar*>(terminated));
}

}  // namespace

void setAttribute(xmlNode* element, const char* name, std::string_view value) {
  // A view has no terminating NUL: a plain value gets one in a buffer kept
  // from call to call, instead of a new text of its own for each attribute.
  static std::string plain;
  plain.assign(value.data(), value.size());
  setTerminatedAttribute(element, name, value, plain.c_str());
}

void setAttribute(xmlNode* element, const char* name, const std::string& value) {
  setTerminatedAttribute(element, name, value, value.c_str());
}

void setAttribute(xmlNode* element, const char* name, const char* value) {
  setTerminatedAttribute(element, name, value, value);
}

bool saveDocument(xmlNode* root, const std::string& path) {
  const std::string fileName = normalizedPathCopy(path);
  {
    std::ofstream probe;
    if (!openOutputFile(fileName, probe)) return false;
  }
  if (root->doc != nullptr && xmlDocGetRootElement(root->doc) == root) {
    return xmlSaveFormatFile(osPath(fileName).c_str(), root->doc, 1) >= 0;
  }
  // A detached tree: the document exists only for the writing. The tree is
  // handed back detached and without references to it, so that the document
  // can go at once and the caller frees the tree on its own.
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlDocSetRootElement(document, root);
  const int written = xmlSaveFormatFile(osPath(fileName).c_str(), document, 1);
  xmlUnlinkNode(root);
  xmlSetTreeDoc(root, nullptr);
  xmlFreeDoc(document);
  return written >= 0;
}

}  // namespace quallo
