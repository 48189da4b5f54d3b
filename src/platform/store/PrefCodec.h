#pragma once
// The preference store's text form: one JSON object of 32-bit ints, 32-bit floats and UTF-8
// strings. Bytes in, entries out, and back; no file, no log, so that any backend (a file, a
// browser's database) keeps the same format.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

/// One stored value.
using PrefValue = std::variant<std::int32_t, float, std::string>;
/// Every stored entry, ordered by key.
using PrefEntries = std::map<std::string, PrefValue>;

/// What decoding a document gave.
struct PrefDecoded {
    bool ok = false;                  ///< false: the document as a whole is not a store
    std::string error;                ///< why not, when !ok
    PrefEntries entries;              ///< the entries kept, when ok
    std::vector<std::string> dropped; ///< one line per entry left out (key and reason), when ok
};

/// Reads a document. Entries that are not an int, float or string, or out of their type's range,
/// are left out one by one; anything that is not one whole JSON object (trailing text, a NUL,
/// bad UTF-8, malformed JSON) fails the whole document.
PrefDecoded decodePrefs(std::string_view text);
/// Writes entries as a document that decodePrefs reads back bit for bit; floats always carry a
/// decimal point so that their type survives.
std::string encodePrefs(const PrefEntries& entries);
/// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points past
/// U+10FFFF).
bool validUtf8(std::string_view text);

} // namespace eng
