// Keeps the program's config.json in a directory of the test's own, whatever
// TEMP and TMP say.
#pragma once

#include "core/config/location.h"
#include "gui/ipsetting/configstore.h"

#include <string>

namespace vardolin::testing {

inline void keepConfigIn(const std::string& directory) {
    LocationSystem system = systemLocation();
    system.executablePath = [directory](std::string&) -> std::optional<std::string> {
        return directory + "/vardolin";
    };
    system.environmentVariable = [](const std::string&) -> std::optional<std::string> {
        return std::nullopt;
    };
    gui::setConfigLocationSystem(std::move(system));
}

} // namespace vardolin::testing
