/*
 * Holds one shared settings object, so references handed out earlier see later replacements.
 */
#include "util/run_settings.h"

namespace quallo {

namespace {

RunSettings settings;

}  // namespace

const RunSettings& runSettings() { return settings; }

void setRunSettings(const RunSettings& newSettings) { settings = newSettings; }

}  // namespace quallo
