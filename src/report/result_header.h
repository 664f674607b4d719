#pragma once
// The circumstances of a report, below its ResultHeader: when it was made, by
// whom, on which machine and system, with which versions of the modelling
// tool and the test product, and for which project, component and
// configuration (from the info file).

#include <string>

#include <libxml/tree.h>

#include "catalogue/catalogue.h"
#include "platform/system_info.h"

namespace quallo {

// Sets the `time` attribute of `header` (which already carries `name` and
// `fullname`) to the present moment in `timeLocale`, then appends
// EnvironmentInfo (userName, machineName, osVersion, vantorelVersion,
// lumoVersion) and ConfigurationInfo (projectName, componentName,
// configurationName, from `info`), in that order. Returns the time text.
std::string addRunHeader(xmlNode* header, const RunInfo& info, TimeLocale timeLocale);

}  // namespace quallo
