#pragma once
// The report is a libxml2 element tree of elements and attributes only: no
// text content, no comments, no namespaces; every value is an attribute value.
// These helpers create its elements, set its values in UTF-8, and write it as
// a file in the form the stylesheets read: an XML declaration without an
// encoding, two-space indentation, empty-element tags for elements without
// children, and every character outside ASCII as a character reference.

#include <memory>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "platform/files.h"

namespace quallo {

// Frees a report tree as a whole with its root, and the document that
// newReportElement() made for it.
struct ReportTreeDeleter {
  void operator()(xmlNode* root) const;
};
// A report tree: a root element and everything below it, owned as a whole.
using ReportTree = std::unique_ptr<xmlNode, ReportTreeDeleter>;

// Silences libxml2's error output for the whole process: nothing of quallo
// goes to standard error.
void silenceXmlErrors();

// A new root element named `name` (an ASCII literal). It is the root of a
// document of its own from the start, which the tree's owner frees with it:
// elements appended below it belong to that document as they are made, and
// saveDocument() writes it without walking the tree to attach it first.
ReportTree newReportElement(const char* name);

// A new element named `name`, appended as the last child of `parent`.
xmlNode* appendElement(xmlNode* parent, const char* name);

// Sets the attribute `name` of `element` to `value`, converted to UTF-8 by
// toUtf8() (bytes that are no UTF-8 are read as Windows-1252, characters XML
// forbids become U+FFFD). An attribute that is already there keeps its place
// and takes the new value. An empty value writes an empty attribute.
void setAttribute(xmlNode* element, const char* name, std::string_view value);
// The same for a text that is NUL-terminated already, which a value in plain
// ASCII then reaches libxml2 as it is, without a copy.
void setAttribute(xmlNode* element, const char* name, const std::string& value);
void setAttribute(xmlNode* element, const char* name, const char* value);

// `value` as setAttribute() writes it into the report: UTF-8, by toUtf8().
std::string reportValue(std::string_view value);

// Sets the attribute `name` of `element` to `value`, which is UTF-8 already
// and holds no character XML forbids (the platform's time text).
void setUtf8Attribute(xmlNode* element, const char* name, const std::string& value);

// Writes the tree below `root`, made by newReportElement(), to `file`, which
// the caller opened and puts in place once this succeeded. False when the
// writing failed (disk full, I/O error). The tree stays as it was and owned
// by the caller.
bool saveDocument(xmlNode* root, ReplacementFile& file);

}  // namespace quallo
