/*
 * Keeps typed settings in memory and stores them as one JSON object in a file. The constructor
 * with a path loads the file through EntryReader; the getters and setters then touch only the map,
 * and save() writes all of it. A save fills a temporary file beside the target and renames it
 * over, so the target holds either the old or the new content. A file that cannot be read or
 * parsed is renamed aside, and while that fails keepOldFile_ makes save() refuse to replace it.
 * With an empty path save() writes nothing and reports success.
 */
#include "PrefStore.h"

#include "Log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Temporary files of a save are "<file><kTempTag><6 random characters>".
constexpr std::string_view kTempTag = ".tmp-";
constexpr std::string_view kCorruptTag = ".corrupt-";
constexpr std::string_view kLogPrefix = "prefs: ";
// Bounds the search for a free aside name: the plain name first, then the suffixes -1 to -999.
constexpr int kMaxAsideNames = 1000;

std::string describe(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Collects the top-level entries of a prefs document. Entries that are not an int, float or
// string are left out with a note; the notes are logged only once the whole document parsed.
class EntryReader final : public Json::json_sax_t {
  public:
    std::map<std::string, PrefStore::Value> values;
    std::vector<std::string> notes;
    std::string error;
    bool notObject = false;
    // Set when parsing stopped at a number beyond double range: its end offset and text.
    std::size_t overflowEnd = 0;
    std::string overflowToken;

    bool null() override { return drop("null is not an int, float or string"); }
    bool boolean(bool) override { return drop("a boolean is not an int, float or string"); }
    bool binary(binary_t&) override { return drop("binary data is not an int, float or string"); }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Compared before the cast, which would turn 18446744073709551615 into -1 and let it pass
        // as a valid entry.
        return value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())
                   ? drop(kIntRange)
                   : integer(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // The text decides the type; integers beyond 64 bits also arrive here.
        if (text.find_first_of(".eE") == std::string::npos) return drop(kIntRange);
        if (depth_ != 1) return topLevel();
        float value = 0.0f;
        // Parsed from the text straight into a float, so the value is not rounded twice by way of
        // a double. 1e300 fits a double but not a float, and is dropped.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            return drop("float out of range");
        // A repeated key keeps its last storable value; a later duplicate that is dropped leaves
        // the earlier value in place.
        values.insert_or_assign(key_, value);
        return true;
    }
    bool string(string_t& value) override {
        if (depth_ != 1) return topLevel();
        values.insert_or_assign(key_, std::move(value));
        return true;
    }
    bool start_object(std::size_t) override { return open("an object"); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return notAnObject();
        return open("an array");
    }
    bool key(string_t& name) override {
        // Keys of nested objects are ignored, so key_ stays the name of the top-level entry.
        if (depth_ == 1) key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        error = ex.what();
        // Only this error leaves a token behind, and replaceOverflow refuses to act without one.
        if (ex.id == kNumberOverflow) {
            overflowEnd = position;
            overflowToken = token;
        }
        return false;
    }

  private:
    static constexpr const char* kIntRange = "integer out of 32-bit range";
    static constexpr int kNumberOverflow = 406;

    bool integer(number_integer_t value) {
        if (depth_ != 1) return topLevel();
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return drop(kIntRange);
        values.insert_or_assign(key_, static_cast<std::int32_t>(value));
        return true;
    }
    // Values nested inside a dropped entry are skipped; a bare value at the top is no store.
    bool topLevel() { return depth_ == 0 ? notAnObject() : true; }
    // Returning false stops the parser without an error text, so the flag is what tells load() the
    // reason.
    bool notAnObject() {
        notObject = true;
        return false;
    }
    bool drop(const std::string& why) {
        if (depth_ != 1) return topLevel();
        notes.push_back(std::string(kLogPrefix) + "dropped \"" + key_ + "\": " + why);
        return true;
    }
    bool open(const char* what) {
        // The note comes before depth_ grows, because drop() records only at depth 1. The
        // top-level object opens at depth 0 and gets none.
        if (depth_ == 1) drop(std::string(what) + " is not an int, float or string");
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    // 0 before the top-level object opens, 1 among its entries, 2 or more inside a dropped entry.
    int depth_ = 0;
    std::string key_;
};

// nlohmann rejects the whole text at a number beyond double range. Put a number of the same
// kind in its place that parses but is out of our range, so only that entry is dropped.
bool replaceOverflow(std::string& text, const EntryReader& reader) {
    const std::string& token = reader.overflowToken;
    if (token.empty() || reader.overflowEnd < token.size()) return false;
    // The parser reports where the number ends, so the start follows from its length: end 12 and
    // the 5 characters of 1e999 give 7. The comparison below confirms the spot before anything is
    // changed.
    const std::size_t start = reader.overflowEnd - token.size();
    if (text.compare(start, token.size(), token) != 0) return false;
    const bool integral = token.find_first_of(".eE") == std::string::npos;
    std::string stand = integral ? "99999999999999999999" : "1e300";
    if (stand.size() > token.size()) return false;
    // Spaces are allowed after a JSON number, so padding keeps the length of the text. 1e999
    // becomes 1e300 with no padding; 400 digits become 20 nines and 380 spaces.
    stand.resize(token.size(), ' ');
    text.replace(start, token.size(), stand);
    return true;
}

// Reads the whole file; 0 or the errno of the failure.
int readFile(const fs::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[16384];
    int result = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            out.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read is simply tried again. Other errors are stored at once, because
            // close may change errno; out may then hold part of the file.
            result = errno;
            break;
        }
    }
    ::close(fd);
    return result;
}

// write may accept only part of the bytes, so the remainder is offered again until nothing is
// left.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Flushes the folder's own entries, which is what makes a rename inside it last through a crash.
// The errno of fsync is put back after close so that the caller can report it.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// A bare file name has an empty parent path, which cannot be opened as a folder, so the current
// folder is used.
fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Copies stretches without escapes whole, with plain marking where the current one starts. For a"b
// the quote at index 1 flushes a, moves plain to 2 and adds its escape, and the last append adds
// b. Bytes from 0x80 up pass unchanged, so the text must already be UTF-8.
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
            // The escape is 6 characters, 7 bytes with the ending zero.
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
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // Without an exponent find returns npos, which min turns into the full length, so the whole
    // text counts as mantissa. For 1e+20 the mantissa is 1, and .0 goes in before the e.
    const std::size_t exponent = std::min(text.find('e'), text.size());
    const std::string_view mantissa = text.substr(0, exponent);
    out += mantissa;
    if (mantissa.find('.') == std::string_view::npos) out += ".0";
    out += text.substr(exponent);
}

template <typename Number> void appendNumber(std::string& out, Number value) {
    // Room for the 11 characters of -2147483648; a 64-bit type would need a larger buffer.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

std::string toJson(const std::map<std::string, PrefStore::Value>& values) {
    std::string out;
    out.reserve(32 + values.size() * 48);
    out += '{';
    // The first entry gets no comma, the later ones do. The map is sorted by key, so equal
    // contents give equal text.
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        out += separator;
        separator = ",\n  ";
        appendQuoted(out, key);
        out += ": ";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            appendNumber(out, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            appendFloat(out, *f);
        } else {
            appendQuoted(out, std::get<std::string>(value));
        }
    }
    out += values.empty() ? "}\n" : "\n}\n";
    return out;
}

bool validUtf8(const std::string& text) {
    // Plain ASCII is valid UTF-8 and needs no trial dump.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) return true;
    try {
        // The library's strict dump checks every sequence as its parser would.
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// Returns false so that save() can log and fail in one statement. The error is a parameter because
// errno may change before the message is built.
bool saveFailed(const fs::path& file, const std::string& what, int error) {
    Log::warning(std::string(kLogPrefix) + "could not save " + describe(file) + ": " + what + ": " +
                 std::strerror(error));
    return false;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

PrefStore::PrefStore() = default;

std::filesystem::path PrefStore::defaultDataDir() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "longshot";
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr) home = env;
    if (home.empty()) {
        // The account database is asked only when HOME is unset or empty. If it has no folder
        // either, the result is a path relative to the current folder.
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return fs::path(home) / ".local" / "share" / "longshot";
}

// Types are not converted: a key that holds the float 7.0 gives the fallback here, just as a
// missing key does. The other getters follow the same rule.
std::int32_t PrefStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : fallback;
}

void PrefStore::setInt(const std::string& key, std::int32_t value) {
    // Replaces whatever the key held, even a value of another type.
    if (storable(key, nullptr)) values_.insert_or_assign(key, value);
}

void PrefStore::setFloat(const std::string& key, float value) {
    if (!storable(key, nullptr)) return;
    // JSON has no form for infinity or NaN. appendFloat would write inf.0, and the next load would
    // reject the whole file.
    if (!std::isfinite(value)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write of a non-finite float to \"" + key +
                     "\"");
        return;
    }
    values_.insert_or_assign(key, value);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    if (storable(key, &value)) values_.insert_or_assign(key, value);
}

bool PrefStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PrefStore::deleteKey(const std::string& key) {
    values_.erase(key);
}

void PrefStore::deleteAll() {
    values_.clear();
}

// Gate for every setter; text is null for numbers, where only the key can hold bad bytes.
bool PrefStore::storable(const std::string& key, const std::string* text) {
    // JSON text is UTF-8; anything else would make the whole file unreadable.
    if (!validUtf8(key)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write to a key that is not UTF-8");
        return false;
    }
    if (text != nullptr && !validUtf8(*text)) {
        Log::warning(std::string(kLogPrefix) + "ignored a write to \"" + key +
                     "\": the text is not UTF-8");
        return false;
    }
    return true;
}

bool PrefStore::save() {
    if (file_.empty()) return true;
    // The file that failed to load is still in place, so moving it is tried again before anything
    // is written. A second failure ends the save.
    if (keepOldFile_ && !moveAside("kept from an earlier start")) return false;
    const std::string text = toJson(values_);
    const std::string pattern = file_.string() + std::string(kTempTag) + "XXXXXX";
    std::string temp = pattern;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // The folder is made only when it turns out to be missing. Its error is not checked
        // because the second mkostemp fails and reports one. The pattern is copied afresh, since a
        // failed call may have altered the name.
        std::error_code ec;
        fs::create_directories(folderOf(file_), ec);
        temp = pattern;
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd < 0) return saveFailed(file_, "no temporary file", errno);

    // Flushed before the rename, so that after a crash the real name does not point at content
    // that never reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    // close can report a late write error, which counts only if nothing failed before it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return saveFailed(file_, "write failed", error);
    }
    // The new file is already in place here; failure means that the rename may not survive a
    // crash.
    if (!syncFolder(folderOf(file_))) return saveFailed(file_, "folder not flushed", errno);
    return true;
}

void PrefStore::load() {
    removeStaleTemps();
    std::string text;
    if (const int error = readFile(file_, text); error != 0) {
        // Missing is a first run; anything else keeps its bytes aside like a corrupt file.
        if (error != ENOENT && error != ENOTDIR) moveAside(std::strerror(error));
        return;
    }
    for (;;) {
        // Each pass starts with an empty reader, so values and notes of a stopped pass are not
        // carried over.
        EntryReader reader;
        bool parsed = false;
        try {
            parsed = Json::sax_parse(text, &reader);
        } catch (const std::exception& ex) {
            reader.error = ex.what();
        }
        if (parsed) {
            // Values are taken over only after the whole text parsed; on the other ways out the
            // map is left as it was.
            values_ = std::move(reader.values);
            for (const auto& note : reader.notes)
                Log::warning(note);
            return;
        }
        // Each pass replaces one oversized number with one that parses, so the loop ends once none
        // is left.
        if (!reader.notObject && replaceOverflow(text, reader)) continue;
        moveAside(reader.notObject ? "the top level is not an object" : reader.error);
        return;
    }
}

// Renames the file that did not load to a free name and clears keepOldFile_. On failure it sets
// the flag, which keeps save() from replacing the file.
bool PrefStore::moveAside(const std::string& reason) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file_.string() + std::string(kCorruptTag) + stamp;
    const std::string head = std::string(kLogPrefix) + describe(file_) + " did not load (" + reason;
    int error = 0;
    for (int n = 0; n < kMaxAsideNames; ++n) {
        const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        // A no-replace rename never overwrites an older aside file.
        int moved = ::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system has no no-replace rename: look first.
            error = EEXIST;
            // error is already EEXIST here, so if every name is taken the final message still
            // gives that reason.
            if (::access(aside.c_str(), F_OK) == 0) continue;
            moved = ::rename(file_.c_str(), aside.c_str());
        }
        if (moved == 0) {
            keepOldFile_ = false;
            Log::warning(head + "); moved it to " + describe(aside) + " and started empty");
            return true;
        }
        error = errno;
        // Only a taken name is worth another try; a failure such as missing permission would not
        // go away with a different suffix.
        if (error != EEXIST) break;
    }
    keepOldFile_ = true;
    Log::warning(head + ") and could not be moved aside (" + std::strerror(error) +
                 "); started empty and will not save over it");
    return false;
}

// Removes temporary files left by saves that did not reach their rename.
void PrefStore::removeStaleTemps() const {
    const std::string prefix = file_.filename().string() + std::string(kTempTag);
    std::error_code ec;
    fs::directory_iterator it(folderOf(file_), ec);
    // increment(ec) reports errors through ec where ++ would throw. A missing folder sets ec in
    // the constructor, and the loop does not run.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be the prefix plus exactly the six characters mkostemp fills in, so longer
        // names that merely start alike are spared.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace eng
