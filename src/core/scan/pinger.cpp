// The ping probe: three echoes a second apart over an ICMP socket of its own,
// or over the system's echo service when the process may open no such socket.
#include "core/scan/duration.h"
#include "core/scan/echo.h"
#include "core/scan/engine.h"
#include "core/scan/parse.h"
#include "core/shell/ipcheck.h"
#include "platform/netprobe.h"

#include <asio/generic/datagram_protocol.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>

namespace vardolin::scan {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A send that fails is tried again a second later, but no probe keeps trying
// for longer than this many seconds.
constexpr int kMaxSendAttempts = kEchoCount + 2;
// How long a probe waits for replies after its last echo.
constexpr auto kReplyTimeout = 1s;
// How long the system's echo service waits for each reply.
constexpr auto kServiceTimeout = std::chrono::milliseconds(3000);
// Attempts to find an identifier that no other unprivileged socket holds.
constexpr int kIdentifierTries = 16;

std::int64_t wallClockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The target as the echo is sent to it: an IPv4-mapped address is its IPv4
// address.
std::optional<platform::IpBytes> echoTarget(const std::string& ip) {
    const auto parsed = parseAddressText(ip);
    if (!parsed)
        return std::nullopt;
    const AddressBytes address = unmapped(*parsed);
    return platform::IpBytes{address.v6, address.bytes};
}

class Pinger final : public Probe, public std::enable_shared_from_this<Pinger> {
public:
    Pinger(ProbeContext& context, const std::string& ip, ProbeFinish finish)
        : io_(context.io), ip_(ip), finish_(std::move(finish)), timer_(context.io) {
        identifier_ = static_cast<std::uint16_t>(context.random() % 65535);
        filter_.tag = context.random();
        allowRaw_ = context.allowRawPing;
        random_ = &context.random;
    }

    void start() {
        const auto target = echoTarget(ip_);
        if (!target)
            return end();
        filter_.v6 = target->v6;
        platform::EchoOpenResult opened;
        for (int attempt = 0; attempt < kIdentifierTries; ++attempt) {
            opened = platform::openEchoSocket(*target, identifier_, allowRaw_);
            if (opened.status != platform::EchoOpen::InUse)
                break;
            identifier_ = static_cast<std::uint16_t>((*random_)() % 65535);
        }
        if (opened.status == platform::EchoOpen::Opened) {
            // Raw and datagram ICMP sockets alike only send and receive whole
            // datagrams, which is all a datagram socket object asks of them.
            const asio::generic::datagram_protocol protocol(opened.socket.family,
                                                            opened.socket.protocol);
            socket_.emplace(io_);
            asio::error_code ec;
            socket_->assign(
                protocol,
                static_cast<asio::generic::datagram_protocol::socket::native_handle_type>(
                    opened.socket.handle),
                ec);
            if (ec) {
                platform::closeNativeSocket(opened.socket.handle);
                socket_.reset();
                return end();
            }
            filter_.ipHeader = opened.socket.raw && !target->v6;
            filter_.identifier = identifier_;
            receive();
        } else if (opened.status == platform::EchoOpen::NotPermitted) {
            std::string error;
            service_ = platform::openEchoRequester(*target, error);
            if (!service_) {
                noEchoFacility_ = true;
                return end();
            }
        } else {
            return end();
        }
        send();
    }

    void cancel() override {
        finish_ = nullptr;
        close();
    }

private:
    void send() {
        if (done_)
            return;
        ++attempts_;
        const Clock::time_point now = Clock::now();
        if (sendEcho(static_cast<std::uint16_t>(tally_.sentCount())))
            tally_.sent();
        else if (tally_.sentCount() == 0)
            return end(); // the first echo could not be sent
        const bool more = tally_.sentCount() < kEchoCount && attempts_ < kMaxSendAttempts;
        timer_.expires_at(now + (more ? 1s : kReplyTimeout));
        timer_.async_wait([self = shared_from_this(), more](const asio::error_code& ec) {
            if (ec)
                return;
            if (more)
                self->send();
            else
                self->end();
        });
    }

    bool sendEcho(std::uint16_t sequence) {
        const auto data = echoData(wallClockNow(), filter_.tag);
        if (service_) {
            std::weak_ptr<Pinger> weak = shared_from_this();
            asio::io_context& io = io_;
            return service_->request(
                data, kServiceTimeout,
                [weak, &io, sequence](std::optional<std::vector<std::uint8_t>> reply) {
                    const std::int64_t arrival = wallClockNow();
                    if (!reply)
                        return;
                    asio::post(io, [weak, sequence, arrival, reply = std::move(*reply)] {
                        if (auto self = weak.lock())
                            self->countServiceReply(sequence, arrival, reply);
                    });
                });
        }
        const auto packet = echoRequest(filter_.v6, identifier_, sequence, data);
        asio::error_code ec;
        socket_->send(asio::buffer(packet), 0, ec);
        return !ec;
    }

    void receive() {
        socket_->async_receive(
            asio::buffer(buffer_),
            [self = shared_from_this()](const asio::error_code& ec, std::size_t length) {
                self->received(ec, length);
            });
    }

    void received(const asio::error_code& ec, std::size_t length) {
        if (done_ || ec == asio::error::operation_aborted)
            return;
        if (!ec) {
            const std::int64_t arrival = wallClockNow();
            const auto reply = readEchoReply(std::span(buffer_.data(), length), filter_);
            if (reply && tally_.reply(reply->sequence, arrival - reply->sendTime) &&
                tally_.received() == kEchoCount)
                return end();
        } else if (++receiveErrors_ > kEchoCount * 4) {
            return; // a socket that keeps failing: wait for the time-out
        }
        receive();
    }

    void countServiceReply(std::uint16_t sequence, std::int64_t arrival,
                           const std::vector<std::uint8_t>& data) {
        if (done_)
            return;
        const auto sendTime = readEchoData(data, filter_.tag);
        if (sendTime && tally_.reply(sequence, arrival - *sendTime) &&
            tally_.received() == kEchoCount)
            end();
    }

    void close() {
        done_ = true;
        timer_.cancel();
        if (socket_) {
            asio::error_code ignored;
            socket_->close(ignored);
        }
        service_.reset();
    }

    void end() {
        if (done_)
            return;
        auto keep = shared_from_this();
        close();
        ProbeResult result;
        result.noEchoFacility = noEchoFacility_;
        if (tally_.received() > 0)
            result.line = pingLine(ip_, tally_.sentCount(), tally_.received(), tally_.mean());
        if (auto finish = std::move(finish_))
            finish(std::move(result));
    }

    asio::io_context& io_;
    std::string ip_;
    ProbeFinish finish_;
    asio::steady_timer timer_;
    std::optional<asio::generic::datagram_protocol::socket> socket_;
    std::unique_ptr<platform::EchoRequester> service_;
    std::mt19937_64* random_ = nullptr;
    bool allowRaw_ = true;
    std::uint16_t identifier_ = 0;
    ReplyFilter filter_;
    EchoTally tally_;
    int attempts_ = 0;
    int receiveErrors_ = 0;
    bool noEchoFacility_ = false;
    bool done_ = false;
    // Room for the IPv4 header, the ICMP header and the data of a reply.
    std::array<std::uint8_t, 1024> buffer_{};
};

} // namespace

std::string pingLine(const std::string& ip, int sent, int received, std::int64_t meanRoundTrip) {
    return ip + ":发送:" + std::to_string(sent) + "个,回复:" + std::to_string(received) +
           "个,平均延时:" + durationText(meanRoundTrip) + ".";
}

std::shared_ptr<Probe> startPinger(ProbeContext& context, const std::string& ip,
                                   ProbeFinish finish) {
    auto probe = std::make_shared<Pinger>(context, ip, std::move(finish));
    probe->start();
    return probe;
}

} // namespace vardolin::scan
