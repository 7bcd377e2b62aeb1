#include "core/scan/echo.h"

#include <gtest/gtest.h>

namespace vardolin::scan {
namespace {

constexpr std::uint64_t kTag = 0x0123456789abcdefull;
constexpr std::int64_t kSent = 1'700'000'000'123'456'789;

TEST(EchoRequestTest, CarriesTimeTagAndFillerAfterTheHeader) {
    const auto packet = echoRequest(false, 0xbeef, 2, echoData(kSent, kTag));
    ASSERT_EQ(packet.size(), 8 + kEchoDataSize);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ((packet[4] << 8) | packet[5], 0xbeef);
    EXPECT_EQ((packet[6] << 8) | packet[7], 2);
    const std::uint8_t time[8] = {0x17, 0x97, 0x9c, 0xfe, 0x3d, 0x85, 0xcd, 0x15};
    EXPECT_TRUE(std::equal(time, time + 8, packet.begin() + 8));
    EXPECT_EQ(packet[16], 0x01);
    EXPECT_EQ(packet[23], 0xef);
    EXPECT_TRUE(std::all_of(packet.begin() + 24, packet.end(), [](auto b) { return b == 1; }));
    // A correct checksum makes the ones' complement sum of the packet 0xffff.
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < packet.size(); k += 2)
        sum += (packet[k] << 8) | (k + 1 < packet.size() ? packet[k + 1] : 0);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    EXPECT_EQ(sum, 0xffffu);
    EXPECT_EQ(echoRequest(true, 1, 0, echoData(kSent, kTag))[0], 128);
}

// An echo reply as it arrives, optionally behind an IPv4 header.
std::vector<std::uint8_t> reply(bool v6, bool ipHeader, std::uint8_t type, std::uint16_t id,
                                std::uint16_t seq, std::uint64_t tag) {
    auto packet = echoRequest(v6, id, seq, echoData(kSent, tag));
    packet[0] = type;
    if (ipHeader) {
        std::vector<std::uint8_t> header(24, 0);
        header[0] = 0x46; // version 4, 24-byte header with options
        packet.insert(packet.begin(), header.begin(), header.end());
    }
    return packet;
}

struct ReplyCase {
    const char* what;
    std::vector<std::uint8_t> datagram;
    ReplyFilter filter;
    bool accepted;
};

class ReadEchoReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadEchoReplyTest, AcceptsOnlyThisProbesReplies) {
    const auto& c = GetParam();
    const auto got = readEchoReply(c.datagram, c.filter);
    EXPECT_EQ(got.has_value(), c.accepted) << c.what;
    if (got && c.accepted) {
        EXPECT_EQ(got->sequence, 1);
        EXPECT_EQ(got->sendTime, kSent);
    }
}

const ReplyFilter kV4Raw{false, true, 77, kTag}, kV4Dgram{false, false, 77, kTag},
    kV6{true, false, 77, kTag};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEchoReplyTest,
    ::testing::Values(
        ReplyCase{"raw IPv4 reply", reply(false, true, 0, 77, 1, kTag), kV4Raw, true},
        ReplyCase{"datagram IPv4 reply", reply(false, false, 0, 77, 1, kTag), kV4Dgram, true},
        ReplyCase{"ICMPv6 reply", reply(true, false, 129, 77, 1, kTag), kV6, true},
        ReplyCase{"own request seen on loopback", reply(false, true, 8, 77, 1, kTag), kV4Raw,
                  false},
        ReplyCase{"own ICMPv6 request", reply(true, false, 128, 77, 1, kTag), kV6, false},
        ReplyCase{"IPv4 type on ICMPv6", reply(true, false, 0, 77, 1, kTag), kV6, false},
        ReplyCase{"other identifier", reply(false, true, 0, 78, 1, kTag), kV4Raw, false},
        ReplyCase{"other tag", reply(false, true, 0, 77, 1, kTag + 1), kV4Raw, false},
        ReplyCase{"destination unreachable", reply(false, true, 3, 77, 1, kTag), kV4Raw, false},
        ReplyCase{"header only", {0x45, 0, 0, 0}, kV4Raw, false},
        ReplyCase{"not IPv4", reply(false, false, 0, 77, 1, kTag), kV4Raw, false},
        ReplyCase{"truncated data", std::vector<std::uint8_t>{0, 0, 0, 0, 0, 77, 0, 1, 1, 2, 3},
                  kV4Dgram, false}));

TEST(EchoTallyTest, CountsEachSentEchoOnceWithATruncatedRunningMean) {
    EchoTally tally;
    EXPECT_FALSE(tally.reply(0, 5)); // nothing sent yet
    tally.sent();
    tally.sent();
    EXPECT_TRUE(tally.reply(1, 10));
    EXPECT_FALSE(tally.reply(1, 10)); // a duplicate
    EXPECT_FALSE(tally.reply(2, 10)); // not sent
    EXPECT_TRUE(tally.reply(0, 3));
    EXPECT_EQ(tally.mean(), 7); // 10 + (3 - 10) / 2, truncated toward zero
    tally.sent();
    EXPECT_TRUE(tally.reply(2, 9));
    EXPECT_EQ(tally.mean(), 7); // 7 + 2 / 3
    EXPECT_EQ(tally.received(), 3);
    EXPECT_EQ(tally.sentCount(), 3);
    EXPECT_FALSE(tally.reply(3, 1));
}

} // namespace
} // namespace vardolin::scan
