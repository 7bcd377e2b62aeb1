// Address texts: the one test of what counts as an IP address in the program,
// and the text forms in which addresses are shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardolin {

struct AddressBytes {
    bool v6 = false;
    // IPv4 uses the first four bytes, in network order.
    std::array<std::uint8_t, 16> bytes{};
};

// Parses an address text. Whichever comes first, a dot or a colon, decides the
// kind: a dotted quad (four decimal numbers 0-255, leading zeros allowed and read
// as decimal) or an IPv6 text (RFC 4291, optional trailing dotted quad, no
// zone). Nothing may stand before or after the address.
std::optional<AddressBytes> parseAddressText(std::string_view text);

// True when the text is an address text.
bool IPcheck(std::string_view ip);

// Dotted decimal without leading zeros.
std::string formatIpv4(const std::uint8_t* bytes);

// The RFC 5952 text form: lower case, leading zeros dropped, the longest run of
// two or more zero groups (the first of equal runs) as "::", and an
// IPv4-mapped address as ::ffff: followed by a dotted quad.
std::string formatIpv6(const std::array<std::uint8_t, 16>& bytes);

// formatIpv4 or formatIpv6 by the kind of address.
std::string formatAddress(const AddressBytes& address);

} // namespace vardolin
