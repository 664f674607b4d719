#include "report/xml_writer.h"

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

ReportTree newReportElement(const char* name) {
  return ReportTree(xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name)));
}

xmlNode* appendElement(xmlNode* parent, const char* name) {
  return xmlAddChild(parent, xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name)));
}

void setAttribute(xmlNode* element, const char* name, std::string_view value) {
  const std::string utf8 = toUtf8(value);
  xmlSetProp(element, reinterpret_cast<const xmlChar*>(name),
             reinterpret_cast<const xmlChar*>(utf8.c_str()));
}

bool saveDocument(xmlNode* root, const std::string& path) {
  const std::string fileName = normalizedPathCopy(path);
  {
    std::ofstream probe;
    if (!openOutputFile(fileName, probe)) return false;
  }
  // The document exists only for the writing. Its tree is handed back
  // detached and without references to it, so that the document can go at
  // once and the caller frees the tree on its own.
  xmlDoc* document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlDocSetRootElement(document, root);
  const int written = xmlSaveFormatFile(osPath(fileName).c_str(), document, 1);
  xmlUnlinkNode(root);
  xmlSetTreeDoc(root, nullptr);
  xmlFreeDoc(document);
  return written >= 0;
}

}  // namespace quallo
