// config.json as text: merging a file's text into the record, and the text
// that a save writes.
#pragma once

#include "core/config/record.h"

#include <optional>
#include <string>
#include <string_view>

namespace vardolin {

// The outcome of merging a text into the record.
struct MergeResult {
    enum class Kind {
        Merged,    // one JSON value, every value of a known key well typed
        TypeError, // one JSON value; the well-typed values were merged
        Invalid,   // not one JSON value (empty, byte-order mark, trailing text...)
    };
    Kind kind = Kind::Merged;
    // The parser's error text, or the first type error's text.
    std::string error;

    bool ok() const { return kind == Kind::Merged; }
};

// Merges the JSON text into `record`, in file order:
// - keys name a member or field when they equal its key, or equal it apart
//   from ASCII letter case; other keys are skipped with their values;
// - a string replaces the field's text; null changes nothing; what the text
//   does not mention keeps its value, and a later duplicate key wins;
// - a value of the wrong type leaves its field or member as it was, the rest
//   is merged, and the first such error is reported;
// - a text that is not exactly one JSON value changes nothing at all.
MergeResult mergeConfig(Allconfig& record, std::string_view text);

// The JSON key of preset i (1-5), quick-start entry k (1-8) and the fields.
std::string presetKey(std::size_t i);
std::string quickStartKey(std::size_t k);

// A JSON string's content: \" \\ \n \r \t, other controls and < > & U+2028
// U+2029 as \u00xx / \u2028 / \u2029 (lower-case hex), every other character
// as itself, and each byte that does not start a valid UTF-8 sequence as
// \ufffd.
std::string escapeJsonText(std::string_view text);

// The whole file as a save writes it: tab-indented, "key": "value" lines, LF
// line ends, no line feed after the final "}".
std::string formatConfig(const Allconfig& record);

} // namespace vardolin
