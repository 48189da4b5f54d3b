#include "WebQuery.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace app {
namespace {

constexpr std::array<std::string_view, 7> kValueOptions = {"scene",   "seed", "fps",      "frames",
                                                           "seconds", "ads",  "safe-area"};
constexpr std::array<std::string_view, 2> kFlagOptions = {"bot", "headless"};
constexpr std::size_t kMaxStoreName = 64;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool contains(const auto& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool goodStoreName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxStoreName &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

} // namespace

bool decodeQueryPart(std::string_view part, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= part.size()) return false;
            int hi = hexDigit(part[i + 1]), lo = hexDigit(part[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

WebQuery parseWebQuery(std::string_view query) {
    WebQuery q;
    q.arguments.emplace_back("longshot");
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (item.empty()) continue;
        std::size_t eq = item.find('=');
        std::string key, value;
        if (!decodeQueryPart(item.substr(0, eq), key) ||
            (eq != std::string_view::npos && !decodeQueryPart(item.substr(eq + 1), value))) {
            q.error = "malformed escape in ?" + std::string(item);
            return q;
        }
        const bool hasValue = eq != std::string_view::npos;
        if (contains(kFlagOptions, key) && !hasValue) {
            q.arguments.push_back("--" + key);
        } else if (contains(kValueOptions, key) || key == "at") {
            // A missing value reaches the parser as a missing argument and gets its words.
            q.arguments.push_back("--" + key);
            if (hasValue) q.arguments.push_back(value);
        } else if (key == "screenshot" && !hasValue) {
            q.screenshot = true;
        } else if (key == "input" || key == "prefs" || key == "replay") {
            if (value.empty()) {
                q.error = key + " needs an address on this page's own site";
                return q;
            }
            (key == "input" ? q.inputUrl : key == "prefs" ? q.prefsUrl : q.replayUrl) = value;
            if (key == "replay")
                q.arguments.insert(q.arguments.end(), {"--replay", kWebReplayFile});
        } else if (key == "record" && (!hasValue || value == "1" || value == "0")) {
            q.keepNoReplay = value == "0";
            if (!q.keepNoReplay)
                q.arguments.insert(q.arguments.end(), {"--record", kWebRecordTarget});
        } else if (key == "store" && hasValue) {
            if (!goodStoreName(value)) {
                q.error = "store needs a name of up to 64 letters, digits, '-' and '_'";
                return q;
            }
            q.store = value;
        } else {
            q.error = "unknown option ?" + std::string(item);
            return q;
        }
    }
    // A replay brings its own store and input, as --replay does on the command line.
    if (!q.replayUrl.empty() && (!q.inputUrl.empty() || !q.prefsUrl.empty()))
        q.error = std::string("replay plays the recorded run; drop ") +
                  (q.inputUrl.empty() ? "prefs" : "input");
    return q;
}

} // namespace app
