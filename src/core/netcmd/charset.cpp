#include "core/netcmd/charset.h"

#include <algorithm>
#include <cstdint>

namespace vardolin {
namespace {

struct GbRun {
    std::uint32_t first; // linear index of the run's first four-byte code
    std::uint32_t count;
    std::uint32_t codePoint; // of the first code
};

#include "core/netcmd/gb18030_table.inc"

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isLead(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isTwoByteTrail(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}
bool isDigit(std::uint8_t b) {
    return b >= 0x30 && b <= 0x39;
}

char32_t twoByte(std::uint8_t lead, std::uint8_t trail) {
    const unsigned column = trail < 0x7F ? trail - 0x40u : trail - 0x41u;
    return kGbTwoByte[(lead - 0x81u) * 190u + column];
}

// 0 when the code has no mapping.
char32_t fourByte(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    const std::uint32_t linear =
        ((b1 - 0x81u) * 10u + (b2 - 0x30u)) * 1260u + (b3 - 0x81u) * 10u + (b4 - 0x30u);
    const GbRun* end = std::end(kGbFourByteRuns);
    const GbRun* run =
        std::upper_bound(std::begin(kGbFourByteRuns), end, linear,
                         [](std::uint32_t v, const GbRun& r) { return v < r.first; });
    if (run == std::begin(kGbFourByteRuns))
        return 0;
    --run;
    if (linear - run->first >= run->count)
        return 0;
    return run->codePoint + (linear - run->first);
}

} // namespace

std::string decodeGb18030(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::size_t n = bytes.size();
    // One U+FFFD for each of `count` bytes.
    const auto replace = [&](std::size_t count) {
        for (std::size_t k = 0; k < count; ++k)
            appendUtf8(out, kReplacement);
    };
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b1 = at(i);
        if (b1 < 0x80) {
            out += static_cast<char>(b1);
            ++i;
            continue;
        }
        if (!isLead(b1) || i + 1 == n) {
            // 0x80, 0xFF, or a lead byte with nothing after it.
            replace(1);
            ++i;
            continue;
        }
        const std::uint8_t b2 = at(i + 1);
        if (isTwoByteTrail(b2)) {
            const char32_t cp = twoByte(b1, b2);
            if (cp)
                appendUtf8(out, cp);
            else
                replace(2);
            i += 2;
            continue;
        }
        if (!isDigit(b2)) {
            replace(1);
            ++i;
            continue;
        }
        // A four-byte shape: lead, digit, lead, digit. When the input ends
        // inside it, every byte left is replaced.
        if (i + 2 == n) {
            replace(2);
            break;
        }
        const std::uint8_t b3 = at(i + 2);
        if (!isLead(b3)) {
            replace(1);
            ++i;
            continue;
        }
        if (i + 3 == n) {
            replace(3);
            break;
        }
        const std::uint8_t b4 = at(i + 3);
        if (!isDigit(b4)) {
            replace(1);
            ++i;
            continue;
        }
        const char32_t cp = fourByte(b1, b2, b3, b4);
        if (cp)
            appendUtf8(out, cp);
        else
            replace(4);
        i += 4;
    }
    return out;
}

std::string ConvertByte2String(std::string_view bytes, Charset charset) {
    if (charset == kGB18030)
        return decodeGb18030(bytes);
    return std::string(bytes);
}

} // namespace vardolin
