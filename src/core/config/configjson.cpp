#include "core/config/configjson.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace vardolin {
namespace {

constexpr std::size_t kMemberCount = kPresetCount + kQuickStartCount;

constexpr std::array<const char*, 6> kPresetFieldKeys = {"name",    "ip",    "mask",
                                                         "gateway", "dns_1", "dns_2"};
constexpr std::array<std::string Configip::*, 6> kPresetFields = {
    &Configip::Name,    &Configip::Ip,   &Configip::Mask,
    &Configip::Gateway, &Configip::Dns1, &Configip::Dns2};

constexpr std::array<const char*, 4> kQuickStartFieldKeys = {"name", "path", "icon", "cmmd"};
constexpr std::array<std::string Qsconfig::*, 4> kQuickStartFields = {
    &Qsconfig::Name, &Qsconfig::Path, &Qsconfig::Icon, &Qsconfig::Cmmd};

// Members are numbered 0-12 here: the five presets, then the eight entries.
std::string memberKey(std::size_t m) {
    return m < kPresetCount ? presetKey(m + 1) : quickStartKey(m - kPresetCount + 1);
}

std::size_t fieldCount(std::size_t m) {
    return m < kPresetCount ? kPresetFields.size() : kQuickStartFields.size();
}

const char* fieldKey(std::size_t m, std::size_t f) {
    return m < kPresetCount ? kPresetFieldKeys[f] : kQuickStartFieldKeys[f];
}

template <class Record> auto& field(Record& record, std::size_t m, std::size_t f) {
    if (m < kPresetCount)
        return record.presets[m].*kPresetFields[f];
    return record.quickstarts[m - kPresetCount].*kQuickStartFields[f];
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// What a SAX event carries, as far as merging cares.
enum class Value { Null, String, Number, Boolean, Object, Array };

const char* describe(Value v) {
    switch (v) {
    case Value::Null:
        return "null";
    case Value::String:
        return "a string";
    case Value::Number:
        return "a number";
    case Value::Boolean:
        return "a boolean";
    case Value::Object:
        return "an object";
    case Value::Array:
        return "an array";
    }
    return "a value";
}

bool isContainer(Value v) {
    return v == Value::Object || v == Value::Array;
}

// Applies the parser's events, in file order, to the record.
class MergeEvents {
public:
    explicit MergeEvents(Allconfig& record) : record_(record) {}

    const std::string& firstTypeError() const { return typeError_; }
    const std::string& parseError() const { return parseError_; }

    bool null() { return value(Value::Null); }
    bool boolean(bool) { return value(Value::Boolean); }
    bool number_integer(std::int64_t) { return value(Value::Number); }
    bool number_unsigned(std::uint64_t) { return value(Value::Number); }
    bool number_float(double, const std::string&) { return value(Value::Number); }
    bool string(std::string& text) { return value(Value::String, &text); }
    bool binary(nlohmann::json::binary_t&) { return value(Value::Array); }
    bool start_object(std::size_t) { return value(Value::Object); }
    bool start_array(std::size_t) { return value(Value::Array); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }

    bool key(std::string& key) {
        if (skipping_ > 0)
            return true;
        target_.reset();
        if (depth_ == 1) {
            memberText_ = key;
            for (std::size_t m = 0; m < kMemberCount; ++m)
                if (equalIgnoringAsciiCase(key, memberKey(m)))
                    target_ = m;
        } else {
            fieldText_ = key;
            for (std::size_t f = 0; f < fieldCount(member_); ++f)
                if (equalIgnoringAsciiCase(key, fieldKey(member_, f)))
                    target_ = f;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        parseError_ = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (!parseError_.empty() && parseError_.front() == '[') {
            const auto close = parseError_.find("] ");
            if (close != std::string::npos)
                parseError_.erase(0, close + 2);
        }
        return false;
    }

private:
    bool value(Value v, std::string* text = nullptr) {
        if (skipping_ > 0) {
            if (isContainer(v))
                ++skipping_;
            return true;
        }
        switch (depth_) {
        case 0: // the top-level value
            if (v == Value::Object)
                depth_ = 1;
            else
                mistyped(v, "the top level", "an object");
            break;
        case 1: // a member's value
            if (!target_)
                skip(v);
            else if (v == Value::Object) {
                member_ = *target_;
                depth_ = 2;
            } else
                mistyped(v, memberText_, "an object");
            break;
        default: // a field's value
            if (!target_)
                skip(v);
            else if (v == Value::String)
                field(record_, member_, *target_) = std::move(*text);
            else
                mistyped(v, memberText_ + "." + fieldText_, "a string");
            break;
        }
        return true;
    }

    bool end() {
        if (skipping_ > 0)
            --skipping_;
        else
            --depth_;
        return true;
    }

    void skip(Value v) {
        if (isContainer(v))
            skipping_ = 1;
    }

    // Null keeps the old value and is no error; any other wrong type is.
    void mistyped(Value v, const std::string& where, const char* wanted) {
        skip(v);
        if (v == Value::Null || !typeError_.empty())
            return;
        typeError_ = where + ": expected " + wanted + ", found " + describe(v);
    }

    Allconfig& record_;
    int depth_ = 0;                     // 0 outside everything, 1 in the top object, 2 in a member
    std::size_t member_ = 0;            // the member being filled at depth 2
    std::optional<std::size_t> target_; // what the last key named, if anything
    std::string memberText_, fieldText_;
    std::size_t skipping_ = 0; // depth inside a value that is passed over
    std::string typeError_, parseError_;
};

void appendUnicodeEscape(std::string& out, unsigned code) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(code >> shift) & 0xF];
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t validSequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF)
        length = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0; // no overlong forms
        else if (b == 0xED)
            high = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else
        return 0;
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 0;
    return length;
}

} // namespace

std::string presetKey(std::size_t i) {
    return "configip_" + std::to_string(i);
}
std::string quickStartKey(std::size_t k) {
    return "qsconfig_" + std::to_string(k);
}

MergeResult mergeConfig(Allconfig& record, std::string_view text) {
    MergeResult result;
    // The parser would pass over a byte-order mark; the file format has none.
    if (text.starts_with("\xEF\xBB\xBF")) {
        result.kind = MergeResult::Kind::Invalid;
        result.error = "parse error at line 1, column 1: the text starts with a UTF-8 byte-order "
                       "mark, which is not JSON";
        return result;
    }
    Allconfig merged = record;
    MergeEvents events(merged);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &events)) {
        result.kind = MergeResult::Kind::Invalid;
        result.error = events.parseError();
        return result;
    }
    record = std::move(merged);
    if (!events.firstTypeError().empty()) {
        result.kind = MergeResult::Kind::TypeError;
        result.error = events.firstTypeError();
    }
    return result;
}

std::string escapeJsonText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        const std::size_t length = validSequence(text);
        if (length == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = text.substr(0, length);
        text.remove_prefix(length);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '<':
        case '>':
        case '&':
            appendUnicodeEscape(out, c);
            continue;
        default:
            break;
        }
        if (c < 0x20)
            appendUnicodeEscape(out, c);
        else if (sequence == "\xE2\x80\xA8")
            out += "\\u2028";
        else if (sequence == "\xE2\x80\xA9")
            out += "\\u2029";
        else
            out += sequence;
    }
    return out;
}

std::string formatConfig(const Allconfig& record) {
    std::string out = "{\n";
    for (std::size_t m = 0; m < kMemberCount; ++m) {
        out += "\t\"" + memberKey(m) + "\": {\n";
        const std::size_t fields = fieldCount(m);
        for (std::size_t f = 0; f < fields; ++f) {
            out += "\t\t\"";
            out += fieldKey(m, f);
            out += "\": \"" + escapeJsonText(field(record, m, f)) + "\"";
            out += f + 1 < fields ? ",\n" : "\n";
        }
        out += m + 1 < kMemberCount ? "\t},\n" : "\t}\n";
    }
    out += "}";
    return out;
}

} // namespace vardolin
