#include "InputScript.h"

#include "platform/input/InputTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

// The tokens of one line; when `error` is set the items are incomplete and must not be used.
struct Tokens {
    std::vector<std::string> items;
    std::string error;
};

// Splits on blanks; double quotes group a name with spaces; '#' outside quotes ends the line.
Tokens tokenize(const std::string& line) {
    Tokens t;
    std::string cur;
    // `have` records that a token has begun even if it holds no characters, so "" in quotes gives
    // an empty token while a run of blanks gives none.
    bool inQuotes = false, have = false;
    for (char ch : line) {
        if (inQuotes) {
            if (ch == '"')
                inQuotes = false;
            else
                cur += ch;
            continue;
        }
        if (ch == '#') break;
        if (ch == '"') {
            // A quote doesn't end the current token: a"b c"d becomes the single token ab cd.
            inQuotes = true;
            have = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) t.items.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    // The last token has no blank after it, so it is added here.
    if (inQuotes)
        t.error = "unterminated quote";
    else if (have)
        t.items.push_back(cur);
    return t;
}

bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Infinity and NaN are refused as well; a NaN time would break the ordering that the sort
    // relies on.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Parses the tokens of one line after its time; returns an error text or empty.
std::string parseAction(const std::vector<std::string>& tk, ScriptAction& a) {
    using K = ScriptAction::Kind;
    const std::string& verb = tk[1];
    auto argc = tk.size() - 2;
    auto need = [&](std::size_t n) { return argc == n; };
    double num = 0.0;
    if (verb == "hold" || verb == "tap") {
        a.kind = verb == "hold" ? K::Hold : K::Tap;
        if (!need(verb == "hold" ? 2 : 1))
            return verb + " takes a control" + (verb == "hold" ? " and seconds" : "");
        a.name = tk[2];
        if (!eng::holdableFromName(a.name)) return "unknown control '" + a.name + "'";
        if (a.kind == K::Hold) {
            if (!toNumber(tk[3], num) || num <= 0) return "hold needs seconds above 0";
            a.seconds = num;
        }
    } else if (verb == "axis") {
        a.kind = K::Axis;
        if (!need(3)) return "axis takes an axis, a value and seconds";
        a.name = tk[2];
        if (!eng::axisFromName(a.name)) return "unknown axis '" + a.name + "'";
        if (!toNumber(tk[3], num)) return "axis value is not a number";
        a.value = static_cast<float>(num);
        if (!toNumber(tk[4], num) || num <= 0) return "axis needs seconds above 0";
        a.seconds = num;
    } else if (verb == "click") {
        a.kind = K::Click;
        if (!need(1) || tk[2].empty()) return "click takes an object name";
        a.name = tk[2];
    } else if (verb == "slider") {
        a.kind = K::Slider;
        if (!need(2) || tk[2].empty()) return "slider takes an object name and a value";
        a.name = tk[2];
        if (!toNumber(tk[3], num)) return "slider value is not a number";
        a.value = static_cast<float>(num);
    } else if (verb == "call") {
        a.kind = K::Call;
        if (argc < 1 || argc > 2) return "call takes Class.Operation and at most one argument";
        auto dot = tk[2].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == tk[2].size())
            return "call needs Class.Operation";
        a.name = tk[2].substr(0, dot);
        a.operation = tk[2].substr(dot + 1);
        if (argc == 2) {
            const std::string& s = tk[3];
            bool integral = !s.empty() && s.find_first_not_of("-0123456789") == std::string::npos;
            if (integral && toNumber(s, num) && std::abs(num) < 2147483648.0)
                a.arg = static_cast<int>(num);
            else if (toNumber(s, num))
                a.arg = static_cast<float>(num);
            else
                a.arg = s;
        }
    } else if (verb == "pause" || verb == "resume" || verb == "quit") {
        a.kind = verb == "pause" ? K::Pause : verb == "resume" ? K::Resume : K::Quit;
        if (!need(0)) return verb + " takes nothing";
    } else {
        return "unknown action '" + verb + "'";
    }
    return {};
}

} // namespace

ScriptParseResult parseInputScript(const std::string& text) {
    ScriptParseResult r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches what a text editor
        // shows.
        ++number;
        Tokens tk = tokenize(line);
        auto fail = [&](const std::string& what) {
            r.error = "line " + std::to_string(number) + ": " + what;
            r.actions.clear();
            return r;
        };
        if (!tk.error.empty()) return fail(tk.error);
        if (tk.items.empty()) continue;
        if (tk.items.size() < 2) return fail("a time and an action are needed");
        ScriptAction a;
        a.line = number;
        double t = 0.0;
        if (!toNumber(tk.items[0], t) || t < 0) return fail("the time is not a number of seconds");
        a.at = t;
        if (std::string e = parseAction(tk.items, a); !e.empty()) return fail(e);
        r.actions.push_back(std::move(a));
    }
    // A stable sort keeps actions with equal times in the order they were written: lines at 2, 1
    // and 2 seconds come out as the second, the first and the third.
    std::stable_sort(r.actions.begin(), r.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return r;
}

} // namespace app
