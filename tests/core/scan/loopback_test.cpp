// Real probes against loopback: TCP ports open, closed and never accepting,
// echoes to 127.0.0.1 and ::1, and name lookups that need no network.
#include "core/scan/echo.h"
#include "platform/netprobe.h"
#include "scanrun.h"

#include <asio/connect.hpp>
#include <asio/generic/datagram_protocol.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <gtest/gtest.h>

namespace vardolin::scan {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Texts = std::vector<std::string>;

// A listening socket on a free loopback port, never accepting.
struct Listener {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::string port;

    bool open(const asio::ip::address& address,
              int backlog = asio::socket_base::max_listen_connections) {
        asio::error_code ec;
        const asio::ip::tcp::endpoint endpoint(address, 0);
        acceptor.open(endpoint.protocol(), ec);
        if (!ec)
            acceptor.bind(endpoint, ec);
        if (!ec)
            acceptor.listen(backlog, ec);
        if (ec)
            return false;
        port = std::to_string(acceptor.local_endpoint().port());
        return true;
    }
};

// A port on which nothing listens: bound once, then given up.
std::string closedPort() {
    Listener l;
    EXPECT_TRUE(l.open(asio::ip::make_address("127.0.0.1")));
    return l.port;
}

TEST(LoopbackTcpTest, ReportsOpenPortsAsListedAndNothingElse) {
    Listener listener;
    ASSERT_TRUE(listener.open(asio::ip::make_address("127.0.0.1")));
    const std::string& open = listener.port;
    const auto outcome = scanWith(plan(Mode::CustomPorts, {"127.0.0.1", "127.000.000.001"},
                                       {open, "0" + open, closedPort(), "+" + open, "99999", "0"}));
    Texts expected{"127.000.000.001:" + open + "  is open.",
                   "127.000.000.001:0" + open + "  is open.", "127.0.0.1:" + open + "  is open.",
                   "127.0.0.1:0" + open + "  is open."};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outcome.sorted(), expected);
    // Open and refused connections end at once, so does the scan.
    EXPECT_LT(outcome.took, 900ms);
}

TEST(LoopbackTcpTest, ConnectsToIpv6AndIpv4MappedAddresses) {
    Listener v6;
    if (!v6.open(asio::ip::make_address("::1")))
        GTEST_SKIP() << "no IPv6 loopback here";
    Listener v4;
    ASSERT_TRUE(v4.open(asio::ip::make_address("127.0.0.1")));
    EXPECT_EQ(scanWith(plan(Mode::CustomPorts, {"::1"}, {v6.port})).lines,
              (Texts{"::1:" + v6.port + "  is open."}));
    EXPECT_EQ(scanWith(plan(Mode::CustomPorts, {"::ffff:127.0.0.1"}, {v4.port})).lines,
              (Texts{"::ffff:127.0.0.1:" + v4.port + "  is open."}));
}

TEST(LoopbackTcpTest, ListenerThatNeverAcceptsTimesOutAfterOneSecond) {
    Listener listener;
    ASSERT_TRUE(listener.open(asio::ip::make_address("127.0.0.1"), 0));
    // Fill the accept queue; further connection requests are dropped unanswered.
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
    for (int k = 0; k < 2; ++k) {
        auto socket = std::make_unique<asio::ip::tcp::socket>(listener.io);
        socket->async_connect({asio::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(std::stoi(listener.port))},
                              [](const asio::error_code&) {});
        fillers.push_back(std::move(socket));
    }
    listener.io.run_for(200ms);
    const auto outcome = scanWith(plan(Mode::CustomPorts, {"127.0.0.1"}, {listener.port}));
    if (!outcome.lines.empty())
        GTEST_SKIP() << "this system accepts beyond a full backlog";
    EXPECT_GE(outcome.took, 950ms);
    EXPECT_LT(outcome.took, 1800ms);
}

class LoopbackPingTest : public ::testing::TestWithParam<const char*> {};

// Each echo is answered once and counted once, whatever else the socket sees
// (on some systems a raw socket also receives its own requests on loopback).
TEST_P(LoopbackPingTest, AnswersThreeEchoesAndEndsWithTheThird) {
    const std::string ip = GetParam();
    const auto outcome = scanWith(plan(Mode::Ping, {ip}));
    if (outcome.lines == Texts{std::string(kPingNeedsAdmin)})
        GTEST_SKIP() << "this system offers this process no echo to " << ip;
    ASSERT_EQ(outcome.lines.size(), 1u);
    EXPECT_TRUE(isPingLine(outcome.lines[0], ip)) << outcome.lines[0];
    // Three echoes a second apart: the probe ends with the third reply.
    EXPECT_GE(outcome.took, 1900ms);
    EXPECT_LT(outcome.took, 2800ms);
}

// An IPv4-mapped address goes over IPv4.
INSTANTIATE_TEST_SUITE_P(Addresses, LoopbackPingTest,
                         ::testing::Values("127.0.0.1", "::1", "::ffff:127.0.0.1"));

TEST(LoopbackFallbackTest, WithoutRawSocketsUsesTheUnprivilegedFacilityOrSaysSo) {
    EngineOptions options;
    options.allowRawPing = false;
    const auto outcome = scanWith(plan(Mode::Ping, {"127.0.0.1", "127.0.0.2"}), options);
    if (!outcome.lines.empty() && outcome.lines[0] == kPingNeedsAdmin) {
        // No echo facility at all: one line for the whole scan.
        EXPECT_EQ(outcome.lines.size(), 1u);
        return;
    }
    ASSERT_EQ(outcome.lines.size(), 2u);
    EXPECT_TRUE(isPingLine(outcome.sorted()[0], "127.0.0.1")) << outcome.sorted()[0];
    EXPECT_TRUE(isPingLine(outcome.sorted()[1], "127.0.0.2")) << outcome.sorted()[1];
}

// Two probes' raw sockets on loopback see each other's replies, and on some
// systems their own requests too; each accepts only the reply to its own echo.
TEST(RawEchoSocketTest, AcceptsOnlyTheReplyToItsOwnEcho) {
    platform::IpBytes loopback;
    loopback.bytes = {127, 0, 0, 1};
    asio::io_context io;
    struct Side {
        ReplyFilter filter;
        std::optional<asio::generic::datagram_protocol::socket> socket;
        std::array<std::uint8_t, 1024> buffer{};
        int accepted = 0;
        int rejected = 0;
    };
    std::array<Side, 2> sides;
    for (std::size_t k = 0; k < sides.size(); ++k) {
        const auto opened =
            platform::openEchoSocket(loopback, static_cast<std::uint16_t>(4000 + k), true);
        if (opened.status != platform::EchoOpen::Opened || !opened.socket.raw) {
            if (opened.status == platform::EchoOpen::Opened)
                platform::closeNativeSocket(opened.socket.handle);
            GTEST_SKIP() << "no raw ICMP socket for this process";
        }
        Side& side = sides[k];
        side.filter = ReplyFilter{false, true, static_cast<std::uint16_t>(4000 + k),
                                  0x5a5a000000000000ull + k};
        side.socket.emplace(io);
        side.socket->assign(
            asio::generic::datagram_protocol(opened.socket.family, opened.socket.protocol),
            static_cast<asio::generic::datagram_protocol::socket::native_handle_type>(
                opened.socket.handle));
    }
    std::function<void(Side&)> receive = [&](Side& side) {
        side.socket->async_receive(
            asio::buffer(side.buffer), [&](const asio::error_code& ec, std::size_t n) {
                if (ec)
                    return;
                const auto reply = readEchoReply(std::span(side.buffer.data(), n), side.filter);
                ++(reply ? side.accepted : side.rejected);
                receive(side);
            });
    };
    for (Side& side : sides) {
        receive(side);
        side.socket->send(asio::buffer(
            echoRequest(false, side.filter.identifier, 0, echoData(1, side.filter.tag))));
    }
    io.run_for(500ms);
    for (const Side& side : sides) {
        EXPECT_EQ(side.accepted, 1);
        // At least the other probe's reply reached this socket and was turned away.
        EXPECT_GE(side.rejected, 1);
    }
}

struct LookupCase {
    const char* name;
    Texts addresses;
};

class AddressLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AddressLookupTest, AddressTextsPassWithoutAQuery) {
    const LookupResult result = resolveHost(GetParam().name);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.addresses, GetParam().addresses);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressLookupTest,
                         ::testing::Values(LookupCase{"10.0.0.1", {"10.0.0.1"}},
                                           LookupCase{"010.000.000.001", {"10.0.0.1"}},
                                           LookupCase{"::ffff:10.0.0.1", {"10.0.0.1"}},
                                           LookupCase{"2001:DB8:0:0:0::1", {"2001:db8::1"}},
                                           LookupCase{"::1", {"::1"}}));

TEST(HostLookupTest, LocalhostResolvesToLoopback) {
    const LookupResult result = resolveHost("localhost");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_FALSE(result.addresses.empty());
    for (const auto& address : result.addresses)
        EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;
}

TEST(HostLookupTest, EmptyNameFailsNamingTheHostAndReason) {
    const LookupResult result = resolveHost("");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "lookup : no host name given");
}

TEST(HostLookupTest, StoppedLookupReturnsAtOnce) {
    std::stop_source stop;
    stop.request_stop();
    const LookupResult result = resolveHost("localhost", stop.get_token());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "lookup localhost: lookup cancelled");
}

} // namespace
} // namespace vardolin::scan
