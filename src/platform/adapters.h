// The operating system's list of network interfaces and their addresses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vardolin::platform {

struct InterfaceAddress {
    bool v6 = false;
    // IPv4 uses the first four bytes; network order.
    std::array<std::uint8_t, 16> address{};
    // Made from the on-link prefix length: 4 bytes for IPv4, 16 for IPv6.
    // Absent for addresses the system reports without one.
    std::optional<std::array<std::uint8_t, 16>> mask;
};

struct NetworkInterface {
    // The IPv4 interface index; where that is 0, the IPv6 one.
    std::int64_t index = 0;
    // The name under which the system shows the connection.
    std::string name;
    // Operational status up.
    bool up = false;
    bool loopback = false;
    // Unicast addresses in the order the system reports them.
    std::vector<InterfaceAddress> addresses;
};

// The interfaces in the system's order; nullopt with `error` set when the
// system cannot list them.
std::optional<std::vector<NetworkInterface>> listInterfaces(std::string& error);

// The mask of `prefixLength` leading one bits over `bytes` bytes; the bytes
// after those stay 0.
inline std::array<std::uint8_t, 16> prefixMask(unsigned prefixLength, unsigned bytes) {
    std::array<std::uint8_t, 16> mask{};
    for (unsigned i = 0; i < bytes && i < mask.size(); ++i) {
        const unsigned bits = prefixLength > i * 8 ? prefixLength - i * 8 : 0;
        mask[i] = bits >= 8 ? 0xFF : static_cast<std::uint8_t>(0xFF00u >> bits);
    }
    return mask;
}

} // namespace vardolin::platform
