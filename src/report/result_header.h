#pragma once
// The circumstances of a report, below its ResultHeader: when it was made, by
// whom, on which machine and system, with which versions of the modelling
// tool and the test product, and for which project, component and
// configuration (from the info file).

#include <libxml/tree.h>

namespace quallo {

// Sets `time` on `header` (which already carries `name` and `fullname`) and
// appends EnvironmentInfo (userName, machineName, osVersion, vantorelVersion,
// lumoVersion) and ConfigurationInfo (projectName, componentName,
// configurationName), in that order.
void addRunHeader(xmlNode* header);

}  // namespace quallo
