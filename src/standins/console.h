// What the stand-ins for the Windows console programs share: output in the
// console code page of a Simplified Chinese system, the privilege test and
// the interfaces.
#pragma once

#include "platform/adapters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardolin::standin {

// UTF-8 text in the console code page (GB18030). Characters without a one-
// or two-byte code become "?".
std::string toConsole(std::string_view utf8);

// Writes the text, in the console code page, to standard output.
void print(std::string_view utf8);

// True when this process may change network settings (CAP_NET_ADMIN).
bool mayChangeNetworkSettings();

// The interfaces as the system lists them; empty when it cannot.
std::vector<platform::NetworkInterface> interfaces();

// The interface that an argument names: its index or its name.
std::optional<platform::NetworkInterface> findInterface(std::string_view argument);

// The first IPv4 address of the interface, "0.0.0.0" when it has none.
std::string firstIpv4(const platform::NetworkInterface& i);

} // namespace vardolin::standin
