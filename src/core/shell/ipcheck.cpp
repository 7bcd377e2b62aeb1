#include "core/shell/ipcheck.h"

#include <cstdio>
#include <vector>

namespace vardolin {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Four decimal numbers separated by single dots, each 0-255.
bool parseDottedQuad(std::string_view text, std::uint8_t* out) {
    int part = 0;
    std::size_t i = 0;
    while (true) {
        if (i >= text.size() || !isDigit(text[i]))
            return false;
        unsigned value = 0;
        while (i < text.size() && isDigit(text[i])) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            if (value > 255)
                return false;
            ++i;
        }
        out[part++] = static_cast<std::uint8_t>(value);
        if (part == 4)
            return i == text.size();
        if (i >= text.size() || text[i] != '.')
            return false;
        ++i;
    }
}

bool parseIpv6(std::string_view text, std::array<std::uint8_t, 16>& out) {
    std::vector<std::uint16_t> head, tail;
    bool seenDoubleColon = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (n == 0)
        return false;
    if (text[0] == ':') {
        if (n < 2 || text[1] != ':')
            return false;
        seenDoubleColon = true;
        i = 2;
    }
    bool ipv4Tail = false;
    std::uint8_t quad[4] = {};
    while (i < n) {
        auto& groups = seenDoubleColon ? tail : head;
        // A group, or a trailing dotted quad.
        std::size_t j = i;
        while (j < n && hexValue(text[j]) >= 0)
            ++j;
        if (j < n && text[j] == '.') {
            if (!parseDottedQuad(text.substr(i), quad))
                return false;
            ipv4Tail = true;
            i = n;
            break;
        }
        const std::size_t len = j - i;
        if (len == 0 || len > 4)
            return false;
        std::uint16_t value = 0;
        for (std::size_t k = i; k < j; ++k)
            value = static_cast<std::uint16_t>(value * 16 + hexValue(text[k]));
        groups.push_back(value);
        i = j;
        if (i == n)
            break;
        if (text[i] != ':')
            return false;
        ++i;
        if (i < n && text[i] == ':') {
            if (seenDoubleColon)
                return false;
            seenDoubleColon = true;
            ++i;
        } else if (i == n) {
            return false; // a single trailing colon
        }
    }
    const std::size_t groupCount = head.size() + tail.size() + (ipv4Tail ? 2 : 0);
    if (seenDoubleColon ? groupCount > 7 : groupCount != 8)
        return false;
    std::array<std::uint16_t, 8> words{};
    for (std::size_t k = 0; k < head.size(); ++k)
        words[k] = head[k];
    std::size_t pos = 8 - tail.size() - (ipv4Tail ? 2 : 0);
    for (std::size_t k = 0; k < tail.size(); ++k)
        words[pos + k] = tail[k];
    for (int k = 0; k < 8; ++k) {
        out[2 * k] = static_cast<std::uint8_t>(words[k] >> 8);
        out[2 * k + 1] = static_cast<std::uint8_t>(words[k] & 0xff);
    }
    if (ipv4Tail)
        for (int k = 0; k < 4; ++k)
            out[12 + k] = quad[k];
    return true;
}

} // namespace

std::optional<AddressBytes> parseAddressText(std::string_view text) {
    const auto dot = text.find('.');
    const auto colon = text.find(':');
    AddressBytes result;
    if (dot == std::string_view::npos && colon == std::string_view::npos)
        return std::nullopt;
    if (dot < colon) {
        if (!parseDottedQuad(text, result.bytes.data()))
            return std::nullopt;
        return result;
    }
    result.v6 = true;
    if (!parseIpv6(text, result.bytes))
        return std::nullopt;
    return result;
}

bool IPcheck(std::string_view ip) { return parseAddressText(ip).has_value(); }

std::string formatIpv4(const std::uint8_t* b) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return buf;
}

std::string formatIpv6(const std::array<std::uint8_t, 16>& b) {
    std::array<unsigned, 8> w{};
    for (int k = 0; k < 8; ++k)
        w[k] = (unsigned{b[2 * k]} << 8) | b[2 * k + 1];
    const bool mapped = w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0 && w[4] == 0 &&
                        w[5] == 0xffff;
    if (mapped)
        return "::ffff:" + formatIpv4(b.data() + 12);
    int bestStart = -1, bestLen = 0;
    for (int k = 0; k < 8;) {
        if (w[k] != 0) {
            ++k;
            continue;
        }
        int start = k;
        while (k < 8 && w[k] == 0)
            ++k;
        if (k - start > bestLen) {
            bestLen = k - start;
            bestStart = start;
        }
    }
    if (bestLen < 2)
        bestStart = -1;
    std::string out;
    char buf[8];
    for (int k = 0; k < 8; ++k) {
        if (k == bestStart) {
            out += "::";
            k += bestLen - 1;
            continue;
        }
        if (!out.empty() && out.back() != ':')
            out += ':';
        std::snprintf(buf, sizeof buf, "%x", w[k]);
        out += buf;
    }
    return out;
}

std::string formatAddress(const AddressBytes& address) {
    return address.v6 ? formatIpv6(address.bytes) : formatIpv4(address.bytes.data());
}

} // namespace vardolin
