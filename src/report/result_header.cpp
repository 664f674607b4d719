/*
 * Fills a report's header from two sources: the platform tells the time, user, machine and system,
 * and the run's info tells the versions and the project.
 */
#include "report/result_header.h"

#include "platform/system_info.h"
#include "report/xml_writer.h"

namespace quallo {

std::string addRunHeader(xmlNode* header, const RunInfo& info, TimeLocale timeLocale) {
  // The time text comes in UTF-8 from the platform, whatever the code page of
  // the run's other texts.
  std::string time = timeText(currentMoment(), timeLocale);
  setUtf8Attribute(header, "time", time);

  xmlNode* environment = appendElement(header, "EnvironmentInfo");
  setAttribute(environment, "userName", userNameText());
  setAttribute(environment, "machineName", machineNameText());
  setAttribute(environment, "osVersion", osVersionText());
  // Number and build are joined into one text, so "8.1" and "42" become "8.1, build 42".
  setAttribute(environment, "vantorelVersion",
               info.lumoVantVersionNumber + ", build " + info.lumoVantBuildNumber);
  setAttribute(environment, "lumoVersion", info.lumoVersionNumber + ", build " + info.lumoBuildNumber);

  xmlNode* configuration = appendElement(header, "ConfigurationInfo");
  setAttribute(configuration, "projectName", info.activeProject);
  setAttribute(configuration, "componentName", info.activeComponent);
  setAttribute(configuration, "configurationName", info.activeConfiguration);
  // The caller puts this same text into the summary; reading the clock again there could give a
  // different time.
  return time;
}

}  // namespace quallo
