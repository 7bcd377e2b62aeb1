// The configuration record as the widgets use it: the one instance, the
// re-read that merges config.json into it and loads a preset into the form,
// and the save.
#pragma once

#include "core/config/record.h"

#include <string>

namespace vardolin::gui {

// The one in-memory configuration record.
Allconfig& Configdate();

// Re-reads config.json into the record; unless `name` is "AllIpConfig", then
// loads the IP preset called `name` into the form.
void Getipconfig(const std::string& name);

// Writes the record to config.json; after a successful write calls
// Flushipconfig. True when the file was written.
bool saveconfig();

} // namespace vardolin::gui
