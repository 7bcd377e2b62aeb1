#include "standins/console.h"

#include "core/netcmd/charset.h"
#include "core/shell/ipcheck.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace vardolin::standin {
namespace {

// Code point of the first character of a UTF-8 text and its length.
std::pair<char32_t, std::size_t> firstCodePoint(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (length > s.size())
        return {0xFFFD, 1};
    char32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return {cp, length};
}

// The two-byte codes, reversed from the program's own decoder.
const std::map<char32_t, std::string>& twoByteCodes() {
    static const std::map<char32_t, std::string> codes = [] {
        std::map<char32_t, std::string> m;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
                const std::string text = decodeGb18030(code);
                m.emplace(firstCodePoint(text).first, code);
            }
        }
        return m;
    }();
    return codes;
}

} // namespace

std::string toConsole(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const auto [cp, length] = firstCodePoint(utf8);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            const auto it = twoByteCodes().find(cp);
            out += it != twoByteCodes().end() ? it->second : "?";
        }
        utf8.remove_prefix(length);
    }
    return out;
}

void print(std::string_view utf8) {
    const std::string bytes = toConsole(utf8);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool mayChangeNetworkSettings() {
    constexpr int kCapNetAdmin = 12;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("CapEff:", 0) != 0)
            continue;
        try {
            return (std::stoull(line.substr(7), nullptr, 16) >> kCapNetAdmin) & 1;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::vector<platform::NetworkInterface> interfaces() {
    std::string error;
    return platform::listInterfaces(error).value_or(std::vector<platform::NetworkInterface>{});
}

std::optional<platform::NetworkInterface> findInterface(std::string_view argument) {
    for (const auto& i : interfaces()) {
        if (std::to_string(i.index) == argument || i.name == argument)
            return i;
    }
    return std::nullopt;
}

std::string firstIpv4(const platform::NetworkInterface& i) {
    for (const auto& a : i.addresses) {
        if (!a.v6)
            return formatIpv4(a.address.data());
    }
    return "0.0.0.0";
}

} // namespace vardolin::standin
