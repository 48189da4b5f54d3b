#include "PrefCodec.h"

#include "platform/core/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace eng {
namespace {

using Json = nlohmann::json;

constexpr const char* kIntRange = "integer out of 32-bit range";
constexpr const char* kFloatRange = "float out of range";
constexpr const char* kNotAValue = " is not an int, float or string";
constexpr const char* kSpace = " \t\n\r";
// Nothing the game writes nests; deeper documents are hostile and fail.
constexpr int kMaxDepth = 512;
// A number beyond a double's range stops the parser: it is blanked and the text read again,
// so that it drops only its entry. The game writes none; a text full of them is no store.
constexpr std::size_t kMaxOverflows = 32;
// The parser's code for such a number.
constexpr int kNumberOverflow = 406;

/// A number that overflowed a double: its place among the text's numbers, and its kind.
struct Overflow {
    std::size_t ordinal = 0;
    bool integer = false;
};

bool integerText(std::string_view number) {
    return number.find_first_of(".eE") == std::string_view::npos;
}

// The parser's events, held to the store's rules: the members of the top-level object become
// entries or dropped lines, whatever else the text holds fails it.
class StoreReader final : public nlohmann::json_sax<Json> {
  public:
    StoreReader(PrefDecoded& out, const std::vector<Overflow>& blanked)
        : out_(out), blanked_(blanked) {}

    bool null() override { return other("null"); }
    bool boolean(bool) override { return other("a boolean"); }
    bool number_integer(number_integer_t value) override {
        if (blankedNumber()) return true;
        return integer(value >= std::numeric_limits<std::int32_t>::min() &&
                           value <= std::numeric_limits<std::int32_t>::max(),
                       static_cast<std::int32_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (blankedNumber()) return true;
        return integer(value <= std::numeric_limits<std::int32_t>::max(),
                       static_cast<std::int32_t>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (blankedNumber() || !member()) return true;
        // Past a 64-bit integer the parser reads digits as a double; they stay an integer.
        if (integerText(text)) return drop(kIntRange);
        float value = 0.0f;
        auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return drop(kFloatRange);
        out_.entries.insert_or_assign(key_, value);
        return true;
    }
    bool string(string_t& value) override {
        if (member()) out_.entries.insert_or_assign(key_, std::move(value));
        return true;
    }
    bool binary(binary_t&) override { return other("binary"); } // never in JSON text
    bool start_object(std::size_t) override { return open("an object"); }
    bool key(string_t& key) override {
        if (depth_ == 1) key_ = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open("an array"); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == kNumberOverflow) {
            overflow_ = {ordinal_, integerText(token)};
            overflowAt_ = position - std::min(position, token.size());
            overflowLength_ = token.size();
            return false;
        }
        // The parser's own words, without its prefix: where and what it expected.
        std::string_view what = ex.what();
        what.remove_prefix(std::min(what.find(']') + 2, what.size()));
        return fail((closed_ ? "text after the object: " : "") + std::string(what));
    }

    /// Why the text is no store; empty after an overflow (overflow()).
    const std::string& error() const { return error_; }
    /// The overflow that stopped the parser, if one did, and where its text lies.
    const std::optional<Overflow>& overflow() const { return overflow_; }
    std::size_t overflowAt() const { return overflowAt_; }
    std::size_t overflowLength() const { return overflowLength_; }

  private:
    // A member's value of the top-level object (not one nested deeper).
    bool member() const { return depth_ == 1; }
    bool drop(const std::string& why) {
        out_.dropped.push_back("dropped \"" + key_ + "\": " + why);
        return true;
    }
    bool other(const char* what) { return member() ? drop(std::string(what) + kNotAValue) : true; }
    bool integer(bool inRange, std::int32_t value) {
        if (!member()) return true;
        if (!inRange) return drop(kIntRange);
        out_.entries.insert_or_assign(key_, value);
        return true;
    }
    // Counts a number; true for one blanked after an overflow, whose entry it drops.
    bool blankedNumber() {
        const std::size_t ordinal = ordinal_++;
        for (const Overflow& o : blanked_)
            if (o.ordinal == ordinal) {
                if (member()) drop(o.integer ? kIntRange : kFloatRange);
                return true;
            }
        return false;
    }
    bool open(const char* what) {
        if (member()) drop(std::string(what) + kNotAValue);
        if (++depth_ > kMaxDepth) return fail("nested too deeply");
        return true;
    }
    bool close() {
        closed_ = --depth_ == 0;
        return true;
    }
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    PrefDecoded& out_;
    const std::vector<Overflow>& blanked_;
    int depth_ = 0;
    bool closed_ = false; // the top-level object has ended
    std::string key_;
    std::size_t ordinal_ = 0;
    std::string error_;
    std::optional<Overflow> overflow_;
    std::size_t overflowAt_ = 0;
    std::size_t overflowLength_ = 0;
};

// A string as JSON writes it; the store holds only UTF-8, so nothing is ever replaced.
void appendQuoted(std::string& out, std::string_view text) {
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Shortest text that reads back as the same float, always with a decimal point so that the
// type survives: 7.0, 0.1, 1.0e+20.
void appendFloat(std::string& out, float value) {
    char buffer[32];
    const char* end = floatToChars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t exponent = std::min(text.find('e'), text.size());
    const std::string_view mantissa = text.substr(0, exponent);
    out += mantissa;
    if (mantissa.find('.') == std::string_view::npos) out += ".0";
    out += text.substr(exponent);
}

void appendInt(std::string& out, std::int32_t value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

} // namespace

PrefDecoded decodePrefs(std::string_view text) {
    PrefDecoded failed;
    // A bare value, however well-formed, is no store, nor is a byte-order mark.
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos || text[first] != '{') {
        failed.error = first == std::string_view::npos ? "the file is empty"
                                                       : "the top level is not an object";
        return failed;
    }
    // JSON's reader takes a NUL for the end of the text; valid JSON has none outside strings,
    // nor raw inside them, so one anywhere makes the text no store.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        failed.error = "a NUL at byte " + std::to_string(nul);
        return failed;
    }
    std::string blankedText; // the text with its overflowing numbers blanked, once one was
    std::vector<Overflow> blanked;
    for (;;) {
        PrefDecoded out;
        StoreReader reader(out, blanked);
        const std::string_view current = blanked.empty() ? text : std::string_view(blankedText);
        if (Json::sax_parse(current.begin(), current.end(), &reader)) {
            out.ok = true;
            return out;
        }
        if (!reader.overflow()) {
            failed.error = reader.error();
            return failed;
        }
        if (blanked.size() == kMaxOverflows) {
            failed.error = "more than " + std::to_string(kMaxOverflows) + " numbers out of range";
            return failed;
        }
        if (blanked.empty()) blankedText.assign(text);
        const std::size_t at = reader.overflowAt(), length = reader.overflowLength();
        if (length == 0 || blankedText.find_first_not_of("0123456789+-.eE", at) < at + length) {
            failed.error = "a number out of range where none can be";
            return failed;
        }
        // A zero where the number stood, padded to its length.
        blankedText.replace(at, length, "0" + std::string(length - 1, ' '));
        blanked.push_back(*reader.overflow());
    }
}

std::string encodePrefs(const PrefEntries& entries) {
    std::string out;
    out.reserve(32 + entries.size() * 48);
    out += '{';
    const char* separator = "\n  ";
    for (const auto& [key, value] : entries) {
        out += separator;
        separator = ",\n  ";
        appendQuoted(out, key);
        out += ": ";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            appendInt(out, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            appendFloat(out, *f);
        } else {
            appendQuoted(out, std::get<std::string>(value));
        }
    }
    out += entries.empty() ? "}\n" : "\n}\n";
    return out;
}

bool validUtf8(std::string_view text) {
    // JSON's writer drops malformed sequences or replaces them: the two agree on UTF-8 alone.
    const Json quoted(std::string{text});
    return quoted.dump(-1, ' ', false, Json::error_handler_t::ignore) ==
           quoted.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace eng
