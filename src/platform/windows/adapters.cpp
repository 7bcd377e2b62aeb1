#include "platform/adapters.h"

#include "platform/windows/wide.h"

#include <cstring>

// iphlpapi.h needs the socket headers before it.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
// clang-format on

namespace vardolin::platform {

std::optional<std::vector<NetworkInterface>> listInterfaces(std::string& error) {
    constexpr ULONG flags =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    std::vector<unsigned char> buffer;
    ULONG size = 16 * 1024;
    ULONG status = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 8 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        status =
            GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                 reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<NetworkInterface> interfaces;
    if (status == ERROR_NO_DATA)
        return interfaces;
    if (status != ERROR_SUCCESS) {
        error = "GetAdaptersAddresses: " + win::errorText(status);
        return std::nullopt;
    }
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        NetworkInterface entry;
        // Wine and IPv6-only adapters may report one of the two as 0.
        entry.index = a->IfIndex != 0 ? a->IfIndex : a->Ipv6IfIndex;
        entry.name = a->FriendlyName ? win::narrow(a->FriendlyName) : std::string();
        entry.up = a->OperStatus == IfOperStatusUp;
        entry.loopback = a->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            const sockaddr* sa = u->Address.lpSockaddr;
            if (!sa)
                continue;
            InterfaceAddress address;
            if (sa->sa_family == AF_INET) {
                std::memcpy(address.address.data(),
                            &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, 4);
                address.mask = prefixMask(u->OnLinkPrefixLength, 4);
            } else if (sa->sa_family == AF_INET6) {
                address.v6 = true;
                std::memcpy(address.address.data(),
                            &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, 16);
                address.mask = prefixMask(u->OnLinkPrefixLength, 16);
            } else {
                continue;
            }
            entry.addresses.push_back(address);
        }
        interfaces.push_back(std::move(entry));
    }
    return interfaces;
}

} // namespace vardolin::platform
