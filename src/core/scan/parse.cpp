#include "core/scan/parse.h"

#include "core/shell/ipcheck.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace vardolin::scan {
namespace {

std::string quoted(std::string_view piece) {
    std::string out = "parsing \"";
    out += piece;
    out += '"';
    return out;
}

// Texts in the order first seen, each kept once; texts compare exactly.
class UniqueTexts {
public:
    bool contains(const std::string& text) const { return seen_.count(text) != 0; }
    std::size_t size() const { return list_.size(); }
    void add(const std::string& text) {
        if (seen_.insert(text).second)
            list_.push_back(text);
    }
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> list_;
};

// Collects port texts without repeats, refusing more than kMaxPorts
// different ones; repeats are dropped as they come, so they never count.
class PortCollector {
public:
    bool add(const std::string& text) {
        if (!unique_.contains(text) && unique_.size() == kMaxPorts)
            return false;
        unique_.add(text);
        return true;
    }
    std::vector<std::string> take() { return unique_.take(); }

private:
    UniqueTexts unique_;
};

} // namespace

AddressBytes unmapped(const AddressBytes& address) {
    const auto& b = address.bytes;
    const bool mapped =
        address.v6 &&
        std::all_of(b.begin(), b.begin() + 10, [](std::uint8_t x) { return x == 0; }) &&
        b[10] == 0xff && b[11] == 0xff;
    if (!mapped)
        return address;
    AddressBytes v4;
    std::copy(b.begin() + 12, b.end(), v4.bytes.begin());
    return v4;
}

std::string plainAddressText(const AddressBytes& address) {
    return formatAddress(unmapped(address));
}

std::uint32_t Ip2long(std::string_view ip) {
    const auto parsed = parseAddressText(ip);
    if (!parsed)
        return 0;
    const AddressBytes v4 = unmapped(*parsed);
    if (v4.v6)
        return 0;
    const std::uint8_t* b = v4.bytes.data();
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

std::string Backtoip4(std::int64_t ipint) {
    const auto v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ipint) & 0xffffffffu);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff,
                  v & 0xff);
    return buf;
}

std::uint64_t ipTableSize(std::string_view ipstart, std::string_view ipend) {
    const std::uint32_t first = Ip2long(ipstart);
    const std::uint32_t last = Ip2long(ipend);
    return first > last ? 0 : std::uint64_t{last} - first + 1;
}

std::vector<std::string> MakeIpTable(std::string_view ipstart, std::string_view ipend) {
    std::vector<std::string> table;
    const std::uint64_t first = Ip2long(ipstart);
    const std::uint64_t last = Ip2long(ipend);
    if (first > last)
        return table;
    table.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::uint64_t n = first; n <= last; ++n)
        table.push_back(Backtoip4(static_cast<std::int64_t>(n)));
    return table;
}

IntegerParse parsePortInteger(std::string_view piece) {
    std::string_view digits = piece;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return {std::nullopt, quoted(piece) + ": invalid syntax"};
    for (char c : digits)
        if (c < '0' || c > '9')
            return {std::nullopt, quoted(piece) + ": invalid syntax"};
    constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (value > (kMax - d) / 10)
            return {std::nullopt, quoted(piece) + ": value out of range"};
        value = value * 10 + d;
    }
    return {static_cast<std::int64_t>(value), {}};
}

std::variant<std::vector<std::string>, PortListFailure> Makeportslist(std::string_view ports) {
    PortCollector collected;
    const PortListFailure tooMany{std::string(kTooManyPorts)};
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = ports.find(',', begin);
        const std::string_view token = ports.substr(
            begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
        const std::size_t hyphen = token.find('-');
        if (hyphen == std::string_view::npos) {
            const IntegerParse single = parsePortInteger(token);
            if (!single.value)
                return PortListFailure{"端口输入错误:" + single.error};
            if (!collected.add(std::string(token)))
                return tooMany;
        } else {
            const std::string_view rest = token.substr(hyphen + 1);
            const IntegerParse low = parsePortInteger(token.substr(0, hyphen));
            const IntegerParse high = parsePortInteger(rest.substr(0, rest.find('-')));
            if (!low.value || !high.value)
                return PortListFailure{"端口输入错误:" + low.error + "," + high.error};
            // Every number of a range has its own text, so a range wider than the
            // bound fails before any of it is listed.
            if (*low.value <= *high.value) {
                const auto width = static_cast<std::uint64_t>(*high.value) -
                                   static_cast<std::uint64_t>(*low.value);
                if (width >= kMaxPorts)
                    return tooMany;
                for (std::int64_t n = *low.value;; ++n) {
                    if (!collected.add(std::to_string(n)))
                        return tooMany;
                    if (n == *high.value)
                        break;
                }
            }
        }
        if (comma == std::string_view::npos)
            break;
        begin = comma + 1;
    }
    return collected.take();
}

std::vector<std::string> arrayunique(const std::vector<std::string>& arr) {
    UniqueTexts kept;
    for (const auto& text : arr)
        kept.add(text);
    return kept.take();
}

} // namespace vardolin::scan
