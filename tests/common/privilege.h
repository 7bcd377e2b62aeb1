// Running a program without the right to change network settings.
#pragma once

#include "core/netcmd/runcommand.h"

#include <optional>
#include <string>

namespace vardolin::testing {

inline bool runningAsRoot() {
    return runcommand("cmd", interpreterArguments("printf %s \"$(id -u)\"")).output == "0";
}

// What to put before a shell command so that it runs without CAP_NET_ADMIN:
// nothing for an ordinary user, setpriv with the capability dropped for
// root; nullopt when root cannot drop it here.
inline std::optional<std::string> withoutNetAdmin() {
    if (!runningAsRoot())
        return std::string();
    if (runcommand("setpriv", {"--bounding-set=-net_admin", "true"}).failed)
        return std::nullopt;
    return std::string("setpriv --bounding-set=-net_admin ");
}

} // namespace vardolin::testing
