#pragma once
// The circumstances of a report, below its ResultHeader: when it was made, by
// whom, on which machine and system, with which versions of the modelling
// tool and the test product, and for which project, component and
// configuration (from the info file).

#include <cstdint>

#include <libxml/tree.h>

namespace quallo {

// The report time of a header: the moment the header was made, written out
// once the rest of the report is built. Writing a time text in a locale
// needs ICU's locale data, which the second thread loads meanwhile (see
// prepareTimeText()); the text is the same whenever it is written.
struct ReportTime {
  xmlNode* header;
  std::int64_t moment;  // milliseconds since 1970-01-01 UTC
};

// Appends EnvironmentInfo (userName, machineName, osVersion, vantorelVersion,
// lumoVersion) and ConfigurationInfo (projectName, componentName,
// configurationName), in that order, to `header` (which already carries
// `name` and `fullname`), and takes the report time.
ReportTime addRunHeader(xmlNode* header);

// Sets the header's `time` attribute, after its `name` and `fullname`: the
// last attribute that the header gets.
void setReportTime(const ReportTime& time);

}  // namespace quallo
