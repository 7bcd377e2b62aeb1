// Socket addresses to and from IpBytes, shared by the POSIX and the Windows
// layer. Include it after the system's socket headers.
#pragma once

#include "platform/netprobe.h"

#include <cstring>
#include <vector>

namespace vardolin::platform::sockaddrs {

// The socket address of `target`, with `port`; returns its length.
inline int fill(const IpBytes& target, std::uint16_t port, sockaddr_storage& out) {
    std::memset(&out, 0, sizeof out);
    if (target.v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&out);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        std::memcpy(&a->sin6_addr, target.bytes.data(), 16);
        return sizeof(sockaddr_in6);
    }
    auto* a = reinterpret_cast<sockaddr_in*>(&out);
    a->sin_family = AF_INET;
    a->sin_port = htons(port);
    std::memcpy(&a->sin_addr, target.bytes.data(), 4);
    return sizeof(sockaddr_in);
}

// The wildcard address of the family (all bytes zero), with `port`.
inline int fillAny(bool v6, std::uint16_t port, sockaddr_storage& out) {
    IpBytes any;
    any.v6 = v6;
    return fill(any, port, out);
}

// What resolveName asks the resolver (addrinfo or ADDRINFOW): addresses of
// every family, one entry each (stream sockets only).
template <class Entry> Entry streamHints() {
    Entry hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    return hints;
}

// The IPv4 and IPv6 addresses of a resolver's answer (addrinfo or ADDRINFOW).
template <class Entry> std::vector<IpBytes> addressesOf(const Entry* list) {
    std::vector<IpBytes> addresses;
    for (const Entry* entry = list; entry; entry = entry->ai_next) {
        IpBytes address;
        if (entry->ai_family == AF_INET) {
            std::memcpy(address.bytes.data(),
                        &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, 4);
        } else if (entry->ai_family == AF_INET6) {
            address.v6 = true;
            std::memcpy(address.bytes.data(),
                        &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr, 16);
        } else {
            continue;
        }
        addresses.push_back(address);
    }
    return addresses;
}

} // namespace vardolin::platform::sockaddrs
