// What the scanner needs from the operating system beyond portable sockets:
// the descriptor budget, ICMP echo sockets, the system's own echo service
// where one exists, and name resolution.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardolin::platform {

// How many sockets a scan may hold open at once. On POSIX the first call
// raises the soft limit of open descriptors to the hard limit; the budget
// leaves room below it for the rest of the program.
std::size_t scanSocketBudget();

// An IPv4 address (first four bytes, network order) or an IPv6 address.
struct IpBytes {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{};
};

// An ICMP (ICMPv6 for an IPv6 target) socket connected to its target, so that
// it receives that host's packets only.
struct EchoSocket {
    std::intptr_t handle = -1; // the native socket
    int family = 0;            // address family and protocol, as the socket was made
    int protocol = 0;
    // Raw sockets see every ICMP message from the target, our own echo requests
    // included on loopback; received IPv4 datagrams start with the IP header.
    // Datagram (unprivileged) sockets get echo replies to their identifier
    // only, without the IP header.
    bool raw = false;
};

enum class EchoOpen {
    Opened,
    NotPermitted, // neither kind of socket is allowed to this process
    InUse,        // the identifier is taken by another datagram socket
    Failed,
};

struct EchoOpenResult {
    EchoOpen status = EchoOpen::Failed;
    EchoSocket socket;
    std::string error;
};

// Opens a raw socket when `allowRaw` and the process may, otherwise an
// unprivileged datagram socket where the system offers one (the kernel then
// writes `identifier` into the requests, which is why it is bound to it).
EchoOpenResult openEchoSocket(const IpBytes& target, std::uint16_t identifier, bool allowRaw);

// Closes a native socket that no other object owns.
void closeNativeSocket(std::intptr_t handle);

// The system's own echo service, for processes without raw sockets (Windows:
// IcmpSendEcho2). Each request sends one echo with the given data and reports
// once, from a system thread: the data of the reply, or nullopt on time-out
// or failure. Destroying the requester cancels the reports of requests still
// outstanding; no report runs after the destructor has returned.
class EchoRequester {
public:
    virtual ~EchoRequester() = default;
    using Report = std::function<void(std::optional<std::vector<std::uint8_t>> replyData)>;
    // False when the echo could not be sent; `report` is then never called.
    virtual bool request(const std::vector<std::uint8_t>& data, std::chrono::milliseconds timeout,
                         Report report) = 0;
};

// nullptr, with `error` set, where the system has no such service or it
// cannot reach the target.
std::unique_ptr<EchoRequester> openEchoRequester(const IpBytes& target, std::string& error);

// A host name's addresses from the system resolver, IPv4 and IPv6, one entry
// per address (stream sockets only), in the resolver's order.
struct ResolveResult {
    bool ok = false;
    std::vector<IpBytes> addresses;
    std::string error; // the resolver's reason
};
ResolveResult resolveName(const std::string& name);

} // namespace vardolin::platform
