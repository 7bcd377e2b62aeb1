// The TCP probe: one connection attempt with a one-second time-out.
#include "core/scan/engine.h"
#include "core/scan/parse.h"
#include "core/shell/ipcheck.h"

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <system_error>

namespace vardolin::scan {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectTimeout = 1s;
// When the system is short of descriptors or buffers for a moment, opening
// the socket is tried again this often, for at most about the connect time.
constexpr auto kOpenRetryDelay = 20ms;
constexpr int kOpenRetries = 50;

// An IPv4-mapped address is reached over IPv4, which works whether or not
// the system's IPv6 sockets also carry IPv4.
std::optional<asio::ip::address> connectAddress(const std::string& ip) {
    const auto parsed = parseAddressText(ip);
    if (!parsed)
        return std::nullopt;
    const AddressBytes address = unmapped(*parsed);
    if (!address.v6) {
        asio::ip::address_v4::bytes_type b;
        std::copy_n(address.bytes.begin(), 4, b.begin());
        return asio::ip::address_v4(b);
    }
    asio::ip::address_v6::bytes_type b;
    std::copy(address.bytes.begin(), address.bytes.end(), b.begin());
    return asio::ip::address_v6(b);
}

bool transientShortage(const asio::error_code& ec) {
    return ec == std::errc::too_many_files_open || ec == std::errc::too_many_files_open_in_system ||
           ec == std::errc::no_buffer_space || ec == asio::error::no_descriptors;
}

class Portscan final : public Probe, public std::enable_shared_from_this<Portscan> {
public:
    Portscan(ProbeContext& context, std::string ip, std::string port, ProbeFinish finish)
        : ip_(std::move(ip)), port_(std::move(port)), finish_(std::move(finish)),
          socket_(context.io), timer_(context.io) {}

    void start() {
        const auto address = connectAddress(ip_);
        const auto port = endpointPort(port_);
        if (!address || !port)
            return end(false);
        endpoint_ = asio::ip::tcp::endpoint(*address, *port);
        open();
    }

    void cancel() override {
        finish_ = nullptr;
        close();
    }

private:
    void open() {
        asio::error_code ec;
        socket_.open(endpoint_.protocol(), ec);
        if (ec) {
            if (!transientShortage(ec) || ++openRetries_ > kOpenRetries)
                return end(false);
            timer_.expires_after(kOpenRetryDelay);
            timer_.async_wait([self = shared_from_this()](const asio::error_code& waited) {
                if (!waited && !self->done_)
                    self->open();
            });
            return;
        }
        socket_.async_connect(
            endpoint_, [self = shared_from_this()](const asio::error_code& e) { self->end(!e); });
        timer_.expires_after(kConnectTimeout);
        timer_.async_wait([self = shared_from_this()](const asio::error_code& e) {
            if (!e)
                self->end(false);
        });
    }

    void close() {
        done_ = true;
        timer_.cancel();
        asio::error_code ignored;
        socket_.close(ignored);
    }

    void end(bool open) {
        if (done_)
            return;
        auto keep = shared_from_this();
        if (open) {
            // Reset rather than close gracefully: the scanner leaves no
            // connection lingering in TIME_WAIT behind.
            asio::error_code ignored;
            socket_.set_option(asio::socket_base::linger(true, 0), ignored);
        }
        close();
        ProbeResult result;
        if (open)
            result.line = openLine(ip_, port_);
        if (auto finish = std::move(finish_))
            finish(std::move(result));
    }

    std::string ip_;
    std::string port_;
    ProbeFinish finish_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    asio::ip::tcp::endpoint endpoint_;
    int openRetries_ = 0;
    bool done_ = false;
};

} // namespace

std::optional<std::uint16_t> endpointPort(const std::string& port) {
    if (port.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 65535)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::string openLine(const std::string& ip, const std::string& port) {
    return ip + ":" + port + "  is open.";
}

std::shared_ptr<Probe> startPortscan(ProbeContext& context, const std::string& ip,
                                     const std::string& port, ProbeFinish finish) {
    auto probe = std::make_shared<Portscan>(context, ip, port, std::move(finish));
    probe->start();
    return probe;
}

} // namespace vardolin::scan
