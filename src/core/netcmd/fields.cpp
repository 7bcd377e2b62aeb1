#include "core/netcmd/fields.h"

#include <cstdint>

namespace vardolin {
namespace {

// The code point at text[i] and its length in bytes; length 1 and no code
// point (U+FFFFFFFF) for a byte that starts no valid sequence.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t i) {
    constexpr char32_t kInvalid = 0xFFFFFFFF;
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b = byte(i);
    if (b < 0x80)
        return {b, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, cp = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, cp = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, cp = b & 0x07, minimum = 0x10000;
    } else {
        return {kInvalid, 1};
    }
    if (i + length > text.size())
        return {kInvalid, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t c = byte(i + k);
        if ((c & 0xC0) != 0x80)
            return {kInvalid, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {kInvalid, 1};
    return {cp, length};
}

} // namespace

bool isUnicodeSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

std::vector<std::string> splitFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = std::string_view::npos;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto [cp, length] = decodeAt(text, i);
        if (isUnicodeSpace(cp)) {
            if (start != std::string_view::npos)
                fields.emplace_back(text.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i += length;
    }
    if (start != std::string_view::npos)
        fields.emplace_back(text.substr(start));
    return fields;
}

} // namespace vardolin
