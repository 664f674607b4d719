#include "report/xml_writer.h"

#include <string>

#include <libxml/dict.h>
#include <gtest/gtest.h>

#include "run_binary.h"
#include "temp_dir.h"

namespace quallo {
namespace {

using namespace std::string_literals;

// Saves the tree as a report is saved: written aside, then put in place.
bool saveAs(xmlNode* root, const std::string& path) {
  ReplacementFile file;
  return file.open(path) && saveDocument(root, file) && file.commit(false);
}

TEST(SaveDocument, WritesTheReportFileForm) {
  test::ScopedTempDir dir;
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcase");
  xmlNode* header = appendElement(root.get(), "ResultHeader");
  setAttribute(header, "name", "first");
  setAttribute(header, "empty", "");
  // Equal values are held once for the document: the first header's new
  // value leaves this one's as it was.
  setAttribute(appendElement(root.get(), "ResultHeader"), "name", "first");
  setAttribute(header, "name", "second");  // keeps its place, takes the new value
  xmlNode* info = appendElement(appendElement(root.get(), "ResultForCode"), "AssertionInfo");
  setAttribute(info, "name", "a < b && \"c\" > 'd'\tx\ny\r");
  // UTF-8 stays on POSIX; Windows reads it in the ANSI code page (1252) like any text.
  setAttribute(info, "text", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xe9\x80\x9f");
  setAttribute(info, "cp1252", "caf\xe9 \x80");                               // read as Windows-1252
  setAttribute(info, "controls", "a\x01"s + "\0"s + "b\x7f");

  ASSERT_TRUE(saveAs(root.get(), test::ownForm(dir.file("report.xml"))));
  root.reset();  // the tree goes with its document

  const std::string text = test::onWindows()
                               ? "Gr&#xC3;&#xBC;&#xC3;&#x178; &#xE2;&#x201A;&#xAC; &#xE9;&#x20AC;&#x178;"
                               : "Gr&#xFC;&#xDF; &#x20AC; &#x901F;";
  EXPECT_EQ(
      "<?xml version=\"1.0\"?>\n"
      "<TestResult kind=\"rk_testcase\">\n"
      "  <ResultHeader name=\"second\" empty=\"\"/>\n"
      "  <ResultHeader name=\"first\"/>\n"
      "  <ResultForCode>\n"
      "    <AssertionInfo name=\"a &lt; b &amp;&amp; &quot;c&quot; &gt; 'd'&#9;x&#10;y&#13;\" "
      "text=\"" + text + "\" cp1252=\"caf&#xE9; &#x20AC;\" "
      "controls=\"a&#xFFFD;&#xFFFD;b\x7f\"/>\n"
      "  </ResultForCode>\n"
      "</TestResult>\n",
      test::readFile(dir.file("report.xml")));
}

// The text libxml2 holds for the attribute `name` of `element`.
const xmlChar* valueText(xmlNode* element, const char* name) {
  xmlAttr* attribute = xmlHasProp(element, reinterpret_cast<const xmlChar*>(name));
  return attribute != nullptr && attribute->children != nullptr ? attribute->children->content : nullptr;
}

TEST(SetAttribute, SharesOnlyTheValuesThatRepeat) {
  test::ScopedTempDir dir;
  ReportTree root = newReportElement("TestResult");
  xmlDict* dict = root->doc->dict;
  // Values met once, values met twice and more, a long one met twice, and
  // an attribute that takes a new value; in the order of a report.
  xmlNode* first = appendElement(root.get(), "AssertionInfo");
  setAttribute(first, "guid", "{0A1B2C3D-0000-4000-8000-000000000001}");
  setAttribute(first, "status", "PASSED");
  setAttribute(first, "lnr", "12");
  xmlNode* second = appendElement(root.get(), "AssertionInfo");
  setAttribute(second, "guid", "{0A1B2C3D-0000-4000-8000-000000000002}");
  setAttribute(second, "status", "PASSED");
  setAttribute(second, "lnr", "13");
  const std::string longValue(41, 'x');
  setAttribute(second, "name", longValue);
  xmlNode* third = appendElement(root.get(), "AssertionInfo");
  setAttribute(third, "status", "PASSED");
  setAttribute(third, "lnr", "12");
  setAttribute(third, "name", longValue);
  setAttribute(third, "lnr", "13");  // a new value for an attribute already there

  // The first sighting is a copy of its own; from the second on, the
  // dictionary's one copy.
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(first, "guid")));
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(second, "guid")));
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(first, "status")));
  EXPECT_EQ(1, xmlDictOwns(dict, valueText(second, "status")));
  EXPECT_EQ(valueText(second, "status"), valueText(third, "status"));
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(first, "lnr")));
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(second, "name")));  // too long to share
  EXPECT_EQ(0, xmlDictOwns(dict, valueText(third, "name")));

  ASSERT_TRUE(saveAs(root.get(), test::ownForm(dir.file("report.xml"))));
  root.reset();  // frees copies and dictionary alike
  EXPECT_EQ(
      "<?xml version=\"1.0\"?>\n"
      "<TestResult>\n"
      "  <AssertionInfo guid=\"{0A1B2C3D-0000-4000-8000-000000000001}\" status=\"PASSED\" lnr=\"12\"/>\n"
      "  <AssertionInfo guid=\"{0A1B2C3D-0000-4000-8000-000000000002}\" status=\"PASSED\" lnr=\"13\" "
      "name=\"" + longValue + "\"/>\n"
      "  <AssertionInfo status=\"PASSED\" lnr=\"13\" name=\"" + longValue + "\"/>\n"
      "</TestResult>\n",
      test::readFile(dir.file("report.xml")));
}

TEST(SaveDocument, FailsWhenTheFileCannotBeWritten) {
  test::ScopedTempDir dir;
  ReportTree root = newReportElement("TestResult");
  // A full disk: the writing fails after the file was opened.
  for (int i = 0; i < 20000; ++i) setAttribute(appendElement(root.get(), "AssertionInfo"), "name", "x");
  if (!test::onWindows()) {
    ReplacementFile full;
    ASSERT_TRUE(full.open("/dev/full"));
    EXPECT_FALSE(saveDocument(root.get(), full) && full.commit(false));
  }
  // The tree is still whole and can be saved elsewhere.
  EXPECT_TRUE(saveAs(root.get(), test::ownForm(dir.file("again.xml"))));
  EXPECT_NE(std::string::npos, test::readFile(dir.file("again.xml")).find("</TestResult>"));
}

}  // namespace
}  // namespace quallo
