#pragma once
// The circumstances of a report, below its ResultHeader: when it was made, by
// whom, on which machine and system, with which versions of the modelling
// tool and the test product, and for which project, component and
// configuration (from the info file).

#include <libxml/tree.h>

namespace quallo {

// Sets the `time` attribute of `header` (which already carries `name` and
// `fullname`) to the present moment in the run's time locale, then appends
// EnvironmentInfo (userName, machineName, osVersion, vantorelVersion,
// lumoVersion) and ConfigurationInfo (projectName, componentName,
// configurationName), in that order.
void addRunHeader(xmlNode* header);

}  // namespace quallo
