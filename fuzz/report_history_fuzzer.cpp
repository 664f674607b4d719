// Feeds the reading of a report's history, then adds a run to what it read
// the way a report run does, and reads the result back: whatever the bytes,
// the new history is one this program takes on, with at most its twenty runs,
// the new run last and holding every test case of the report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <libxml/parser.h>

#include "history/report_history.h"
#include "report/xml_writer.h"

namespace {

quallo::ReportTree makeReport() {
  quallo::ReportTree root = quallo::newReportElement("TestResult");
  quallo::setAttribute(root.get(), "kind", "rk_testcontext");
  xmlNode* header = quallo::appendElement(root.get(), "ResultHeader");
  quallo::setAttribute(header, "fullname", "Drive::MotorTests");
  quallo::setAttribute(header, "time", "Friday 10:00");
  xmlNode* context = quallo::appendElement(root.get(), "TestContextResult");
  for (const char* name : {"Drive::MotorTests.startStop", "Drive::MotorTests.ramp"}) {
    xmlNode* testCase = quallo::appendElement(context, "TestCaseResult");
    quallo::setAttribute(testCase, "fullname", name);
    quallo::setAttribute(testCase, "status", "FAILED");
    xmlNode* assertion = quallo::appendElement(quallo::appendElement(testCase, "ResultForCode"), "AssertionInfo");
    quallo::setAttribute(assertion, "status", "FAILED");
    quallo::setAttribute(assertion, "name", "a == b");
  }
  return root;
}

std::size_t countChildren(const xmlNode* parent, const char* name) {
  std::size_t count = 0;
  for (const xmlNode* n = parent->children; n != nullptr; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(name))) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quallo::silenceXmlErrors();
  const quallo::ReportTree report = makeReport();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quallo::HistoryReading earlier = quallo::readHistory(bytes, report.get());
  const bool kept = earlier.state == quallo::HistoryState::Kept;
  if (kept != (earlier.document != nullptr)) __builtin_trap();

  const std::string text =
      quallo::historyWithRun(std::move(earlier), report.get(), "2000-01-01T00:00:00Z", "kept");
  const quallo::HistoryReading again = quallo::readHistory(text, report.get());
  if (again.state != quallo::HistoryState::Kept) __builtin_trap();
  const xmlNode* root = xmlDocGetRootElement(again.document.get());
  const std::size_t runs = countChildren(root, "Run");
  if (runs == 0 || runs > quallo::kHistoryRuns) __builtin_trap();
  const xmlNode* last = xmlGetLastChild(const_cast<xmlNode*>(root));
  if (countChildren(last, "TestCase") != 2) __builtin_trap();
  // A history begun anew says why, and only then.
  if (kept == (xmlHasProp(last, reinterpret_cast<const xmlChar*>("restart")) != nullptr)) __builtin_trap();
  return 0;
}
