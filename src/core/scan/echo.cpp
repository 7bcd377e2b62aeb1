#include "core/scan/echo.h"

namespace vardolin::scan {
namespace {

constexpr std::uint8_t kEchoRequestV4 = 8, kEchoReplyV4 = 0;
constexpr std::uint8_t kEchoRequestV6 = 128, kEchoReplyV6 = 129;
constexpr std::size_t kIcmpHeader = 8;

void putBigEndian(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int k = bytes - 1; k >= 0; --k) {
        out[k] = static_cast<std::uint8_t>(value & 0xff);
        value >>= 8;
    }
}

std::uint64_t getBigEndian(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value = (value << 8) | in[k];
    return value;
}

std::uint16_t internetChecksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        sum += (std::uint32_t{bytes[k]} << 8) | bytes[k + 1];
    if (bytes.size() % 2)
        sum += std::uint32_t{bytes.back()} << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

} // namespace

std::vector<std::uint8_t> echoData(std::int64_t sendTime, std::uint64_t tag) {
    std::vector<std::uint8_t> data(kEchoDataSize, 1);
    putBigEndian(data.data(), static_cast<std::uint64_t>(sendTime), 8);
    putBigEndian(data.data() + 8, tag, 8);
    return data;
}

std::vector<std::uint8_t> echoRequest(bool v6, std::uint16_t identifier, std::uint16_t sequence,
                                      std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> packet(kIcmpHeader + data.size());
    packet[0] = v6 ? kEchoRequestV6 : kEchoRequestV4;
    packet[1] = 0;
    putBigEndian(packet.data() + 4, identifier, 2);
    putBigEndian(packet.data() + 6, sequence, 2);
    std::copy(data.begin(), data.end(), packet.begin() + kIcmpHeader);
    if (!v6)
        putBigEndian(packet.data() + 2, internetChecksum(packet), 2);
    return packet;
}

std::optional<std::int64_t> readEchoData(std::span<const std::uint8_t> data, std::uint64_t tag) {
    if (data.size() < 16 || getBigEndian(data.data() + 8, 8) != tag)
        return std::nullopt;
    return static_cast<std::int64_t>(getBigEndian(data.data(), 8));
}

std::optional<EchoReply> readEchoReply(std::span<const std::uint8_t> datagram,
                                       const ReplyFilter& filter) {
    if (filter.ipHeader) {
        if (datagram.empty() || (datagram[0] >> 4) != 4)
            return std::nullopt;
        const std::size_t headerLength = std::size_t{datagram[0] & 0x0fu} * 4;
        if (headerLength < 20 || datagram.size() < headerLength)
            return std::nullopt;
        datagram = datagram.subspan(headerLength);
    }
    if (datagram.size() < kIcmpHeader)
        return std::nullopt;
    if (datagram[0] != (filter.v6 ? kEchoReplyV6 : kEchoReplyV4) || datagram[1] != 0)
        return std::nullopt;
    if (getBigEndian(datagram.data() + 4, 2) != filter.identifier)
        return std::nullopt;
    const auto sendTime = readEchoData(datagram.subspan(kIcmpHeader), filter.tag);
    if (!sendTime)
        return std::nullopt;
    return EchoReply{static_cast<std::uint16_t>(getBigEndian(datagram.data() + 6, 2)), *sendTime};
}

bool EchoTally::reply(std::uint16_t sequence, std::int64_t roundTrip) {
    if (sequence >= sent_ || sequence >= kEchoCount || answered_[sequence])
        return false;
    answered_[sequence] = true;
    ++received_;
    // Integer division truncates toward zero, as the running mean wants.
    mean_ += (roundTrip - mean_) / received_;
    return true;
}

} // namespace vardolin::scan
