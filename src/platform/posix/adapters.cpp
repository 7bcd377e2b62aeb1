#include "platform/adapters.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vardolin::platform {
namespace {

std::optional<std::array<std::uint8_t, 16>> maskOf(const sockaddr* netmask, int family) {
    if (!netmask || netmask->sa_family != family)
        return std::nullopt;
    std::array<std::uint8_t, 16> mask{};
    if (family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(netmask);
        std::memcpy(mask.data(), &in->sin_addr, 4);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(netmask);
        std::memcpy(mask.data(), &in6->sin6_addr, 16);
    }
    return mask;
}

} // namespace

std::optional<std::vector<NetworkInterface>> listInterfaces(std::string& error) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        error = std::string("getifaddrs: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<NetworkInterface> interfaces;
    // getifaddrs names an interface once per address (an IPv4 address under
    // its label, such as eth0:1); the index tells which interface it is.
    for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_name)
            continue;
        const unsigned index = ::if_nametoindex(ifa->ifa_name);
        if (index == 0)
            continue; // gone meanwhile
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterface& i) { return i.index == index; });
        if (it == interfaces.end()) {
            NetworkInterface entry;
            entry.index = index;
            char name[IF_NAMESIZE] = {};
            entry.name = ::if_indextoname(index, name) ? name : ifa->ifa_name;
            interfaces.push_back(std::move(entry));
            it = std::prev(interfaces.end());
        }
        it->up = (ifa->ifa_flags & IFF_UP) && (ifa->ifa_flags & IFF_RUNNING);
        it->loopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
        if (!ifa->ifa_addr)
            continue;
        const int family = ifa->ifa_addr->sa_family;
        InterfaceAddress address;
        if (family == AF_INET) {
            std::memcpy(address.address.data(),
                        &reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr)->sin_addr, 4);
        } else if (family == AF_INET6) {
            address.v6 = true;
            std::memcpy(address.address.data(),
                        &reinterpret_cast<const sockaddr_in6*>(ifa->ifa_addr)->sin6_addr, 16);
        } else {
            continue; // the link-layer entry: no IP address
        }
        address.mask = maskOf(ifa->ifa_netmask, family);
        it->addresses.push_back(address);
    }
    ::freeifaddrs(list);
    return interfaces;
}

} // namespace vardolin::platform
