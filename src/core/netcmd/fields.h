// Cutting console text into fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardolin {

// True for the code points that Unicode gives the White_Space property:
// tab to carriage return, space, U+0085, U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F and the ideographic space U+3000.
bool isUnicodeSpace(char32_t cp);

// The fields of a UTF-8 text between runs of white space. Bytes that are not
// valid UTF-8 are no white space; they stay in their field as they are.
std::vector<std::string> splitFields(std::string_view text);

} // namespace vardolin
