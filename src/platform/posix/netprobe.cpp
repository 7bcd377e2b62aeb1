#include "platform/netprobe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/icmp.h>
#endif

#include "platform/sockaddrs.h"

namespace vardolin::platform {
namespace {

// Descriptors kept free for the rest of the program while a scan runs.
constexpr rlim_t kReserved = 256;

std::size_t computeBudget() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 512;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    const rlim_t soft = limit.rlim_cur == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_cur;
    return static_cast<std::size_t>(soft > 4 * kReserved ? soft - kReserved : soft / 2);
}

int openSocket(int family, int type, int protocol) {
#ifdef SOCK_CLOEXEC
    return ::socket(family, type | SOCK_CLOEXEC, protocol);
#else
    const int fd = ::socket(family, type, protocol);
    if (fd >= 0)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
#endif
}

bool notPermitted(int err) {
    return err == EPERM || err == EACCES || err == EPROTONOSUPPORT || err == ESOCKTNOSUPPORT;
}

// Lets only echo replies through a raw socket, so that the other ICMP traffic
// of the machine does not wake every probe.
void passEchoRepliesOnly(int fd, bool v6) {
    if (v6) {
        icmp6_filter filter;
        ICMP6_FILTER_SETBLOCKALL(&filter);
        ICMP6_FILTER_SETPASS(ICMP6_ECHO_REPLY, &filter);
        setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter);
        return;
    }
#ifdef ICMP_FILTER
    icmp_filter filter{};
    filter.data = ~(1u << ICMP_ECHOREPLY);
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
#endif
}

EchoOpenResult failure(EchoOpen status, int err) {
    EchoOpenResult result;
    result.status = status;
    result.error = std::strerror(err);
    return result;
}

} // namespace

std::size_t scanSocketBudget() {
    static std::once_flag once;
    static std::size_t budget = 0;
    std::call_once(once, [] { budget = computeBudget(); });
    return budget;
}

EchoOpenResult openEchoSocket(const IpBytes& target, std::uint16_t identifier, bool allowRaw) {
    const int family = target.v6 ? AF_INET6 : AF_INET;
    const int protocol = target.v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    int fd = -1;
    bool raw = false;
    if (allowRaw) {
        fd = openSocket(family, SOCK_RAW, protocol);
        if (fd < 0 && !notPermitted(errno))
            return failure(EchoOpen::Failed, errno);
        raw = fd >= 0;
    }
    sockaddr_storage address;
    if (!raw) {
        fd = openSocket(family, SOCK_DGRAM, protocol);
        if (fd < 0)
            return failure(notPermitted(errno) ? EchoOpen::NotPermitted : EchoOpen::Failed, errno);
        // The kernel takes the bound port as the echo identifier.
        const auto length =
            static_cast<socklen_t>(sockaddrs::fillAny(target.v6, identifier, address));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            const int err = errno;
            ::close(fd);
            return failure(err == EADDRINUSE ? EchoOpen::InUse : EchoOpen::Failed, err);
        }
    } else {
        passEchoRepliesOnly(fd, target.v6);
        const auto length = static_cast<socklen_t>(sockaddrs::fillAny(target.v6, 0, address));
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    }
    const auto length = static_cast<socklen_t>(sockaddrs::fill(target, 0, address));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(EchoOpen::Failed, err);
    }
    EchoOpenResult result;
    result.status = EchoOpen::Opened;
    result.socket = EchoSocket{fd, family, protocol, raw};
    return result;
}

void closeNativeSocket(std::intptr_t handle) {
    ::close(static_cast<int>(handle));
}

std::unique_ptr<EchoRequester> openEchoRequester(const IpBytes&, std::string& error) {
    error = "no echo service besides ICMP sockets";
    return nullptr;
}

ResolveResult resolveName(const std::string& name) {
    const auto hints = sockaddrs::streamHints<addrinfo>();
    addrinfo* list = nullptr;
    ResolveResult result;
    const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = rc == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(rc);
        return result;
    }
    result.addresses = sockaddrs::addressesOf(list);
    ::freeaddrinfo(list);
    result.ok = true;
    return result;
}

} // namespace vardolin::platform
