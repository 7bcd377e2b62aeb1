// ICMP echo requests and replies as the ping probe writes and reads them,
// and the probe's statistics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vardolin::scan {

inline constexpr int kEchoCount = 3;
inline constexpr std::size_t kEchoDataSize = 547;

// The data of an echo: the send time (signed nanoseconds since 1970, UTC) and
// the probe's tag, both big-endian, then bytes of value 1.
std::vector<std::uint8_t> echoData(std::int64_t sendTime, std::uint64_t tag);

// A whole echo request (ICMP type 8, or ICMPv6 type 128 whose checksum the
// system fills in) carrying `data`.
std::vector<std::uint8_t> echoRequest(bool v6, std::uint16_t identifier, std::uint16_t sequence,
                                      std::span<const std::uint8_t> data);

// How a received datagram is laid out and which echoes it must answer.
struct ReplyFilter {
    bool v6 = false;
    bool ipHeader = false; // an IPv4 header comes first
    std::uint16_t identifier = 0;
    std::uint64_t tag = 0;
};

struct EchoReply {
    std::uint16_t sequence = 0;
    std::int64_t sendTime = 0;
};

// The reply in a received datagram: an echo reply with the probe's identifier
// and tag; nullopt for anything else (other types, our own request seen on
// loopback, other probes' replies, short packets).
std::optional<EchoReply> readEchoReply(std::span<const std::uint8_t> datagram,
                                       const ReplyFilter& filter);

// The send time in an echo's data when its tag is the probe's.
std::optional<std::int64_t> readEchoData(std::span<const std::uint8_t> data, std::uint64_t tag);

// Echoes sent and replies counted, with the running mean of the round-trip
// times in whole nanoseconds.
class EchoTally {
public:
    void sent() { ++sent_; }
    // Counts a reply to echo `sequence` once: false for an echo not sent or
    // already answered.
    bool reply(std::uint16_t sequence, std::int64_t roundTrip);
    int sentCount() const { return sent_; }
    int received() const { return received_; }
    std::int64_t mean() const { return mean_; }

private:
    int sent_ = 0;
    int received_ = 0;
    std::int64_t mean_ = 0;
    std::array<bool, kEchoCount> answered_{};
};

} // namespace vardolin::scan
