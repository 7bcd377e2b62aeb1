// Turning captured console output into text.
#pragma once

#include <string>
#include <string_view>

namespace vardolin {

// The code page of captured console output: "GB18030" is decoded, any other
// name ("UTF-8" among them) takes the bytes as they are.
using Charset = std::string_view;
inline constexpr Charset kGB18030 = "GB18030";
inline constexpr Charset kUTF8 = "UTF-8";

// GB18030 bytes to UTF-8. The input is cut into one-, two- and four-byte
// sequences by the standard's byte ranges; a sequence of the right shape that
// has no mapping, or a shape cut off by the end of the input, gives one U+FFFD
// per byte, and a lead byte that starts no sequence one U+FFFD; decoding goes
// on after it. The same on every system.
std::string decodeGb18030(std::string_view bytes);

// Decodes `bytes` as `charset` says: exactly "GB18030" decodes, anything else
// returns the bytes unchanged, without any check.
std::string ConvertByte2String(std::string_view bytes, Charset charset);

} // namespace vardolin
