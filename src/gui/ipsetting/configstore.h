// The configuration record as the widgets use it: the one instance, the
// re-read that merges config.json into it and loads a preset into the form,
// and the save.
#pragma once

#include "core/config/location.h"
#include "core/config/record.h"

#include <string>

namespace vardolin::gui {

// The one in-memory configuration record.
Allconfig& Configdate();

// The configuration directory, worked out afresh at each call.
std::string getCurrentAbPath();

// The whole content of config.json; no bytes after a failure it has shown.
std::string Getconfigdata();

// Re-reads config.json into the record; unless `name` is "AllIpConfig", then
// loads the IP preset called `name` into the form.
void Getipconfig(const std::string& name);

// Writes the record to config.json; after a successful write calls
// Flushipconfig. True when the file was written.
bool saveconfig();

// Replaces what the configuration's location is worked out from (the
// executable's path, the environment, the exit on a fatal stop). For tests,
// which keep their config.json in a directory of their own.
void setConfigLocationSystem(LocationSystem system);

// Keeps config.json in `directory`: the location is worked out as for an
// executable in that directory with neither TEMP nor TMP set. For tests.
void useConfigDirectory(const std::string& directory);

} // namespace vardolin::gui
