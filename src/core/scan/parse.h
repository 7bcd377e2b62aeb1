// Turning the scanner's entries into lists: address ranges into address
// texts, port-list texts into port texts.
#pragma once

#include "core/shell/ipcheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vardolin::scan {

// The most addresses, and the most port texts, one scan may list.
inline constexpr std::uint64_t kMaxAddresses = 65536;
inline constexpr std::uint64_t kMaxPorts = 65536;
inline constexpr std::string_view kTooManyAddresses = "扫描地址过多:最多65536个";
inline constexpr std::string_view kTooManyPorts = "端口数量过多:最多65536个";

// The address as probes reach it: an IPv4-mapped IPv6 address (::ffff:a.b.c.d)
// becomes its IPv4 address, any other is kept.
AddressBytes unmapped(const AddressBytes& address);

// The address text of an address: dotted decimal, RFC 5952 for IPv6, the
// IPv4-mapped form as its IPv4 address.
std::string plainAddressText(const AddressBytes& address);

// The address number of an address text (first number most significant); the
// IPv4-mapped IPv6 form gives its IPv4 address, anything else 0.
std::uint32_t Ip2long(std::string_view ip);

// The dotted-decimal text of the low 32 bits.
std::string Backtoip4(std::int64_t ipint);

// How many addresses MakeIpTable lists for the range (0 when reversed).
std::uint64_t ipTableSize(std::string_view ipstart, std::string_view ipend);

// Every address from the start number up to and including the end number, in
// plain dotted decimal; empty when the start lies above the end. The caller
// bounds the size (ipTableSize) before asking for a large range.
std::vector<std::string> MakeIpTable(std::string_view ipstart, std::string_view ipend);

// An integer of the port list: an optional plus sign and one or more decimal
// digits that fit in a signed 64-bit integer. On failure the error text quotes
// the piece and ends in "invalid syntax" or "value out of range".
struct IntegerParse {
    std::optional<std::int64_t> value;
    std::string error;
};
IntegerParse parsePortInteger(std::string_view piece);

// A port list that does not parse, or lists too many ports: the message for
// the output box.
struct PortListFailure {
    std::string message;
};

// Comma-separated tokens, each a single port (kept as typed) or a range
// "low-high" (listed in plain decimal); duplicates dropped, first occurrence
// kept. Fails at the first bad token, or when more than kMaxPorts texts would
// be listed.
std::variant<std::vector<std::string>, PortListFailure> Makeportslist(std::string_view ports);

// The texts in their order, each kept the first time it occurs.
std::vector<std::string> arrayunique(const std::vector<std::string>& arr);

} // namespace vardolin::scan
