#include "PrefCodec.h"

#include "platform/core/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace eng {
namespace {

constexpr const char* kIntRange = "integer out of 32-bit range";
constexpr const char* kNotAValue = " is not an int, float or string";
// Nothing the game writes nests; deeper documents are hostile and fail rather than recurse on.
constexpr int kMaxDepth = 512;

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const auto tail = [&](std::size_t k) {
        return i + k < text.size() && (byte(k) & 0xC0) == 0x80;
    };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!tail(1) || !tail(2)) return 0;
        if (c == 0xE0 && byte(1) < 0xA0) return 0; // overlong
        if (c == 0xED && byte(1) > 0x9F) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!tail(1) || !tail(2) || !tail(3)) return 0;
        if (c == 0xF0 && byte(1) < 0x90) return 0; // overlong
        if (c == 0xF4 && byte(1) > 0x8F) return 0; // past U+10FFFF
        return 4;
    }
    return 0;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A strict reader of one JSON document. Numbers stay text until their entry decides their type,
// so that a number beyond any range drops its entry instead of failing the document.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    PrefDecoded document() {
        PrefDecoded out;
        skipSpace();
        if (!peek('{')) {
            // A bare value, however well-formed, is no store.
            out.error =
                pos_ < text_.size() ? "the top level is not an object" : "the file is empty";
            return out;
        }
        if (!object(out) || !fail_.empty()) {
            out.error = fail_.empty() ? "malformed" : fail_;
            return out;
        }
        skipSpace();
        if (pos_ != text_.size()) {
            out.error = at("text after the object");
            return out;
        }
        out.ok = true;
        return out;
    }

  private:
    enum class Kind { String, Number, Other };

    // The top-level object: each member's value becomes an entry or a dropped line.
    bool object(PrefDecoded& out) {
        ++pos_; // '{'
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            std::string key;
            if (!peek('"')) return error("a key");
            if (!string(&key)) return false;
            skipSpace();
            if (!take(':')) return error("':'");
            skipSpace();
            if (!member(key, out)) return false;
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return error("',' or '}'");
            skipSpace();
        }
    }

    bool member(const std::string& key, PrefDecoded& out) {
        const auto drop = [&](const std::string& why) {
            out.dropped.push_back("dropped \"" + key + "\": " + why);
            return true;
        };
        if (peek('"')) {
            std::string value;
            if (!string(&value)) return false;
            out.entries.insert_or_assign(key, std::move(value));
            return true;
        }
        if (peek('-') || (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')) {
            const std::size_t start = pos_;
            if (!number()) return false;
            const std::string_view digits = text_.substr(start, pos_ - start);
            if (digits.find_first_of(".eE") == std::string_view::npos) {
                std::int32_t value = 0;
                auto [end, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), value);
                if (ec != std::errc() || end != digits.data() + digits.size())
                    return drop(kIntRange);
                out.entries.insert_or_assign(key, value);
                return true;
            }
            float value = 0.0f;
            auto [end, ec] = floatFromChars(digits.data(), digits.data() + digits.size(), value);
            if (ec != std::errc() || end != digits.data() + digits.size())
                return drop("float out of range");
            out.entries.insert_or_assign(key, value);
            return true;
        }
        const char* what = peek('{')   ? "an object"
                           : peek('[') ? "an array"
                           : peek('n') ? "null"
                                       : "a boolean";
        if (!value(1)) return false;
        return drop(std::string(what) + kNotAValue);
    }

    // Any value below the top level, checked and thrown away.
    bool value(int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (pos_ >= text_.size()) return error("a value");
        switch (text_[pos_]) {
        case '"':
            return string(nullptr);
        case '{':
        case '[': {
            const char close = text_[pos_] == '{' ? '}' : ']';
            const bool isObject = close == '}';
            ++pos_;
            skipSpace();
            if (take(close)) return true;
            for (;;) {
                if (isObject) {
                    if (!peek('"')) return error("a key");
                    if (!string(nullptr)) return false;
                    skipSpace();
                    if (!take(':')) return error("':'");
                    skipSpace();
                }
                if (!value(depth + 1)) return false;
                skipSpace();
                if (take(close)) return true;
                if (!take(',')) return error(isObject ? "',' or '}'" : "',' or ']'");
                skipSpace();
            }
        }
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return error("a value");
        pos_ += w.size();
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number() {
        take('-');
        if (take('0')) {
        } else if (!digits()) {
            return error("a value");
        }
        if (take('.') && !digits()) return error("a digit");
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return error("a digit");
        }
        return true;
    }

    bool digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > start;
    }

    // A string at pos_ (on its opening quote); its decoded text goes to out when given.
    bool string(std::string* out) {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) return error("'\"'");
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return fail(at("a control character in a string"));
            if (c == '\\') {
                if (!escape(out)) return false;
                continue;
            }
            const std::size_t n = utf8Length(text_, pos_);
            if (n == 0) return fail(at("text that is not UTF-8"));
            if (out != nullptr) out->append(text_.substr(pos_, n));
            pos_ += n;
        }
    }

    bool escape(std::string* out) {
        if (++pos_ >= text_.size()) return error("an escape");
        const char c = text_[pos_++];
        char plain = 0;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            plain = c;
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            return unicodeEscape(out);
        default:
            --pos_;
            return error("an escape");
        }
        if (out != nullptr) *out += plain;
        return true;
    }

    bool unicodeEscape(std::string* out) {
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return fail(at("a lone surrogate"));
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return fail(at("a lone surrogate"));
            pos_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail(at("a lone surrogate"));
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out != nullptr) appendUtf8(*out, code);
        return true;
    }

    bool hex4(std::uint32_t& code) {
        if (pos_ + 4 > text_.size()) return error("four hex digits");
        for (int k = 0; k < 4; ++k) {
            const char h = text_[pos_++];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                --pos_;
                return error("four hex digits");
            }
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++pos_;
        return true;
    }
    std::string at(const std::string& what) const {
        return what + " at byte " + std::to_string(pos_);
    }
    bool error(const std::string& expected) {
        if (pos_ >= text_.size()) return fail("the text ends early, expected " + expected);
        return fail(at("expected " + expected));
    }
    bool fail(const std::string& why) {
        if (fail_.empty()) fail_ = why;
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string fail_;
};

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        }
        }
    }
    out.append(text.substr(plain));
    out += '"';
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
    return Reader(text).document();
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
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

} // namespace eng
