// Winsock first, then the IP helper headers, in this order.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include "platform/netprobe.h"

#include "platform/sockaddrs.h"
#include "platform/windows/wide.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace vardolin::platform {
namespace {

// Connecting sockets each hold a local port until they end; the default
// dynamic range has 16384 of them, shared with the rest of the system.
constexpr std::size_t kSocketBudget = 8192;

void ensureWinsock() {
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

EchoOpenResult failure(EchoOpen status, int code) {
    EchoOpenResult result;
    result.status = status;
    result.error = win::errorText(static_cast<DWORD>(code));
    return result;
}

// The reply layout of Icmp6SendEcho2, which the MinGW headers lack: the
// sender's address (packed), the status and the round-trip time, then the
// echoed data.
#pragma pack(push, 1)
struct Ipv6AddressEx {
    USHORT port;
    ULONG flowinfo;
    USHORT address[8];
    ULONG scopeId;
};
#pragma pack(pop)
struct Icmpv6EchoReply {
    Ipv6AddressEx address;
    ULONG status;
    unsigned int roundTripTime;
};

// One outstanding echo of the system's echo service. It lives until the
// system has answered, which it does within the request's time-out, whatever
// became of the requester.
struct Pending {
    std::mutex mutex;
    EchoRequester::Report report; // empty once cancelled or reported
    std::shared_ptr<void> icmp;   // keeps the service handle open
    HANDLE event = nullptr;
    HANDLE wait = nullptr;
    bool v6 = false;
    std::size_t dataSize = 0;
    std::vector<unsigned char> reply;
};

std::optional<std::vector<std::uint8_t>> replyData(Pending& p) {
    const DWORD size = static_cast<DWORD>(p.reply.size());
    if (p.v6) {
        if (Icmp6ParseReplies(p.reply.data(), size) == 0)
            return std::nullopt;
        Icmpv6EchoReply header;
        std::memcpy(&header, p.reply.data(), sizeof header);
        if (header.status != IP_SUCCESS)
            return std::nullopt;
        const unsigned char* data = p.reply.data() + sizeof header;
        const std::size_t n = std::min(p.dataSize, p.reply.size() - sizeof header);
        return std::vector<std::uint8_t>(data, data + n);
    }
    if (IcmpParseReplies(p.reply.data(), size) == 0)
        return std::nullopt;
    const auto* header = reinterpret_cast<const ICMP_ECHO_REPLY*>(p.reply.data());
    if (header->Status != IP_SUCCESS || !header->Data)
        return std::nullopt;
    const auto* data = static_cast<const unsigned char*>(header->Data);
    return std::vector<std::uint8_t>(data, data + header->DataSize);
}

void CALLBACK echoCompleted(void* context, BOOLEAN) {
    auto* holder = static_cast<std::shared_ptr<Pending>*>(context);
    std::shared_ptr<Pending> p = std::move(*holder);
    delete holder;
    {
        std::lock_guard lock(p->mutex);
        if (p->report) {
            auto data = replyData(*p);
            std::exchange(p->report, nullptr)(std::move(data));
        }
    }
    UnregisterWait(p->wait); // from inside the callback this does not wait
    CloseHandle(p->event);
}

class IcmpService final : public EchoRequester {
public:
    IcmpService(const IpBytes& target, std::shared_ptr<void> icmp)
        : target_(target), icmp_(std::move(icmp)) {}

    ~IcmpService() override {
        std::lock_guard lock(mutex_);
        for (auto& weak : pending_)
            if (auto p = weak.lock()) {
                std::lock_guard pendingLock(p->mutex);
                p->report = nullptr;
            }
    }

    bool request(const std::vector<std::uint8_t>& data, std::chrono::milliseconds timeout,
                 Report report) override {
        auto p = std::make_shared<Pending>();
        p->report = std::move(report);
        p->icmp = icmp_;
        p->v6 = target_.v6;
        p->dataSize = data.size();
        // The reply structure, the echoed data and the ICMP header, with room
        // for the status block of an asynchronous request.
        p->reply.resize(sizeof(ICMP_ECHO_REPLY) + sizeof(Icmpv6EchoReply) + data.size() + 8 + 64);
        p->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!p->event)
            return false;
        // The wait is in place before the echo goes out, so the callback finds
        // it complete.
        auto* holder = new std::shared_ptr<Pending>(p);
        if (!RegisterWaitForSingleObject(&p->wait, p->event, echoCompleted, holder, INFINITE,
                                         WT_EXECUTEONLYONCE)) {
            delete holder;
            CloseHandle(p->event);
            return false;
        }
        std::vector<std::uint8_t> request = data;
        const auto wait = static_cast<DWORD>(timeout.count());
        DWORD rc;
        if (target_.v6) {
            sockaddr_in6 source{};
            source.sin6_family = AF_INET6;
            sockaddr_in6 destination{};
            destination.sin6_family = AF_INET6;
            std::memcpy(&destination.sin6_addr, target_.bytes.data(), 16);
            rc = Icmp6SendEcho2(icmp_.get(), p->event, nullptr, nullptr, &source, &destination,
                                request.data(), static_cast<WORD>(request.size()), nullptr,
                                p->reply.data(), static_cast<DWORD>(p->reply.size()), wait);
        } else {
            IPAddr destination;
            std::memcpy(&destination, target_.bytes.data(), 4);
            rc = IcmpSendEcho2(icmp_.get(), p->event, nullptr, nullptr, destination, request.data(),
                               static_cast<WORD>(request.size()), nullptr, p->reply.data(),
                               static_cast<DWORD>(p->reply.size()), wait);
        }
        if (rc == 0 && GetLastError() != ERROR_IO_PENDING) {
            UnregisterWaitEx(p->wait, INVALID_HANDLE_VALUE);
            delete holder;
            CloseHandle(p->event);
            return false;
        }
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [](const std::weak_ptr<Pending>& w) { return w.expired(); });
        pending_.push_back(p);
        return true;
    }

private:
    IpBytes target_;
    std::shared_ptr<void> icmp_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<Pending>> pending_;
};

} // namespace

std::size_t scanSocketBudget() {
    ensureWinsock();
    return kSocketBudget;
}

EchoOpenResult openEchoSocket(const IpBytes& target, std::uint16_t, bool allowRaw) {
    ensureWinsock();
    // Windows offers no unprivileged ICMP sockets; its echo service stands in.
    if (!allowRaw)
        return failure(EchoOpen::NotPermitted, WSAEACCES);
    const int family = target.v6 ? AF_INET6 : AF_INET;
    const int protocol = target.v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    const SOCKET s = WSASocketW(family, SOCK_RAW, protocol, nullptr, 0,
                                WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        // Without the right, or where the stack offers no raw sockets of the
        // kind, the echo service is the way left.
        const int err = WSAGetLastError();
        const bool unavailable = err == WSAEACCES || err == WSAEPROTONOSUPPORT ||
                                 err == WSAESOCKTNOSUPPORT || err == WSAEPROTOTYPE;
        return failure(unavailable ? EchoOpen::NotPermitted : EchoOpen::Failed, err);
    }
    sockaddr_storage address;
    int length = sockaddrs::fillAny(target.v6, 0, address);
    // A raw socket must be bound before it can receive.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const int err = WSAGetLastError();
        closesocket(s);
        return failure(EchoOpen::Failed, err);
    }
    length = sockaddrs::fill(target, 0, address);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const int err = WSAGetLastError();
        closesocket(s);
        return failure(EchoOpen::Failed, err);
    }
    EchoOpenResult result;
    result.status = EchoOpen::Opened;
    result.socket = EchoSocket{static_cast<std::intptr_t>(s), family, protocol, true};
    return result;
}

void closeNativeSocket(std::intptr_t handle) {
    closesocket(static_cast<SOCKET>(handle));
}

std::unique_ptr<EchoRequester> openEchoRequester(const IpBytes& target, std::string& error) {
    HANDLE handle = target.v6 ? Icmp6CreateFile() : IcmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE) {
        error = win::errorText(GetLastError());
        return nullptr;
    }
    std::shared_ptr<void> icmp(handle, [](void* h) { IcmpCloseHandle(h); });
    return std::make_unique<IcmpService>(target, std::move(icmp));
}

ResolveResult resolveName(const std::string& name) {
    ensureWinsock();
    const auto hints = sockaddrs::streamHints<ADDRINFOW>();
    ADDRINFOW* list = nullptr;
    ResolveResult result;
    const std::wstring wide = win::widen(name);
    const int rc = GetAddrInfoW(wide.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = win::errorText(static_cast<DWORD>(rc));
        return result;
    }
    result.addresses = sockaddrs::addressesOf(list);
    FreeAddrInfoW(list);
    result.ok = true;
    return result;
}

} // namespace vardolin::platform
