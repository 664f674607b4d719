/*
 * Fills a report header with the circumstances of the run, mixing values asked from the platform
 * at the time of the call with values from the shared catalogue and run settings. The header
 * element must already exist, and its new children are appended in the order of the calls.
 */
#include "report/result_header.h"

#include "catalogue/catalogue.h"
#include "platform/system_info.h"
#include "report/xml_writer.h"
#include "util/run_settings.h"

namespace quallo {

void addRunHeader(xmlNode* header) {
  const RunInfo& info = testCatalogue().runInfo;
  // The time text comes in UTF-8 from the platform, whatever the code page of
  // the run's other texts.
  setUtf8Attribute(header, "time", timeText(currentMoment(), runSettings().timeLocale));

  xmlNode* environment = appendElement(header, "EnvironmentInfo");
  setAttribute(environment, "userName", userNameText());
  setAttribute(environment, "machineName", machineNameText());
  setAttribute(environment, "osVersion", osVersionText());
  // A version "8.1" with build number "77" is written as "8.1, build 77".
  setAttribute(environment, "vantorelVersion",
               info.lumoVantVersionNumber + ", build " + info.lumoVantBuildNumber);
  setAttribute(environment, "lumoVersion", info.lumoVersionNumber + ", build " + info.lumoBuildNumber);

  xmlNode* configuration = appendElement(header, "ConfigurationInfo");
  setAttribute(configuration, "projectName", info.activeProject);
  setAttribute(configuration, "componentName", info.activeComponent);
  setAttribute(configuration, "configurationName", info.activeConfiguration);
}

}  // namespace quallo
