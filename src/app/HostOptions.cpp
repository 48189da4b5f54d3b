#include "HostOptions.h"

#include "platform/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// Every number of the command line has a stated range; a value outside it is an error.
constexpr double kMaxSeconds = 1e6; // --seconds, --at, ad latency and duration
constexpr long kMaxFrames = 1'000'000'000;
constexpr long kMinSide = 64;
constexpr long kMaxSide = 16384;

// Plain decimal digits only: no sign, no spaces, no hex.
template <typename Int> bool parseInt(std::string_view s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && s.front() != '-' && ec == std::errc{} && p == s.data() + s.size();
}

bool parseLong(std::string_view s, long& out) {
    return parseInt(s, out);
}

// A finite decimal number in [0, max]: no "nan", "inf", hex or values beyond double range.
bool parseSeconds(std::string_view s, double& out, double max = kMaxSeconds) {
    auto [p, ec] = eng::floatFromChars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out) &&
           out >= 0.0 && out <= max;
}

// "fill=F,latency=S,duration=S", any subset, any order.
bool parseAds(const std::string& text, AdSettings& ads, std::string& error) {
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        std::size_t eq = item.find('=');
        double v = 0;
        if (eq == std::string_view::npos || !parseSeconds(item.substr(eq + 1), v)) {
            error = "--ads: malformed item '" + std::string(item) +
                    "' (fill 0 to 1, latency and duration 0 to 1e6 seconds)";
            return false;
        }
        std::string_view key = item.substr(0, eq);
        if (key == "fill" && v <= 1.0) {
            ads.fill = static_cast<float>(v);
        } else if (key == "latency") {
            ads.latency = static_cast<float>(v);
        } else if (key == "duration") {
            ads.duration = static_cast<float>(v);
        } else {
            error = "--ads: bad item '" + std::string(item) + "'";
            return false;
        }
    }
    return true;
}

// "L,T,R,B": four whole numbers of pixels, 0 or more.
bool parseSafeArea(std::string_view text, eng::SafeArea& out) {
    long v[4] = {};
    for (int k = 0; k < 4; ++k) {
        std::size_t comma = text.find(',');
        if ((k < 3) == (comma == std::string_view::npos)) return false;
        if (!parseLong(text.substr(0, comma), v[k]) || v[k] < 0 || v[k] > 10000) return false;
        text = k < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
           static_cast<float>(v[3])};
    return true;
}

} // namespace

const char* hostUsage() {
    return "usage: longshot [--headless] [--data-dir DIR] [--scene NAME] [--seed N] [--fps N]\n"
           "                [--frames N | --seconds S] [--input FILE] [--bot[=SKILL]]\n"
           "                [--log FILE] [--summary] [--ads fill=F,latency=S,duration=S]\n"
           "                [--screenshot FILE --at S] [--fullscreen] [--size WxH]\n"
           "                [--record FILE | --replay FILE | --replay-link LINK] [--clip FILE]\n"
           "                [--safe-area L,T,R,B]\n";
}

ParseResult parseHostOptions(int argc, const char* const* argv) {
    ParseResult r;
    HostOptions& o = r.options;
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg.starts_with("--bot=")) {
            const std::optional<BotSkill> skill = botSkillNamed(std::string_view(arg).substr(6));
            if (!skill) return fail("--bot= takes steady, novice, casual or skilled");
            o.bot = true;
            o.botSkill = *skill;
        } else if (arg == "--summary") {
            o.summary = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            r.help = true;
        } else if (arg == "--data-dir" || arg == "--scene" || arg == "--input" || arg == "--log" ||
                   arg == "--screenshot" || arg == "--record" || arg == "--replay" ||
                   arg == "--replay-link" || arg == "--clip") {
            if (!value(v) || v.empty()) return fail(arg + " needs a value");
            if (arg == "--data-dir") o.dataDir = v;
            if (arg == "--scene") o.scene = v;
            if (arg == "--input") o.inputFile = v;
            if (arg == "--log") o.logFile = v;
            if (arg == "--screenshot") o.screenshotFile = v;
            if (arg == "--record") o.recordFile = v;
            if (arg == "--replay") o.replayFile = v;
            if (arg == "--replay-link") o.replayLink = v;
            if (arg == "--clip") o.clipFile = v;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !parseInt(v, n))
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
            o.seed = n;
        } else if (arg == "--fps") {
            long n = 0;
            if (!value(v) || !parseLong(v, n) || n < 1 || n > 1000)
                return fail("--fps needs a whole number from 1 to 1000");
            o.fps = static_cast<int>(n);
            o.fpsGiven = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v) || !parseLong(v, n) || n > kMaxFrames)
                return fail("--frames needs a whole number from 0 to 1000000000");
            o.frames = n;
        } else if (arg == "--seconds" || arg == "--at") {
            double d = 0;
            if (!value(v) || !parseSeconds(v, d))
                return fail(arg + " needs seconds from 0 to 1000000");
            if (arg == "--seconds")
                o.seconds = d;
            else
                o.screenshotAt = d;
        } else if (arg == "--ads") {
            std::string error;
            if (!value(v)) return fail("--ads needs a value");
            if (!parseAds(v, o.ads, error)) return fail(error);
            o.adsGiven = true;
        } else if (arg == "--size") {
            std::size_t x = 0;
            long w = 0, h = 0;
            if (!value(v) || (x = v.find('x')) == std::string::npos ||
                !parseLong(std::string_view(v).substr(0, x), w) ||
                !parseLong(std::string_view(v).substr(x + 1), h) || w < kMinSide || h < kMinSide ||
                w > kMaxSide || h > kMaxSide)
                return fail("--size needs WIDTHxHEIGHT, each from 64 to 16384");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (arg == "--safe-area") {
            if (!value(v) || !parseSafeArea(v, o.safeArea))
                return fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM pixels");
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (o.frames && o.seconds) return fail("--frames and --seconds exclude each other");
    if (!o.clipFile.empty() && (!o.headless || (o.replayFile.empty() && o.replayLink.empty())))
        return fail("--clip makes a clip of a replay: it needs --headless and --replay or "
                    "--replay-link");
    if (!o.replayFile.empty() && !o.replayLink.empty())
        return fail("--replay and --replay-link exclude each other");
    if (!o.replayFile.empty() || !o.replayLink.empty()) {
        const std::string replay = o.replayFile.empty() ? "--replay-link" : "--replay";
        // A replay brings its own run; options that would change it have no place beside it.
        const char* clash = !o.recordFile.empty()  ? "--record"
                            : !o.inputFile.empty() ? "--input"
                            : o.bot                ? "--bot"
                            : !o.scene.empty()     ? "--scene"
                            : o.seed               ? "--seed"
                            : o.adsGiven           ? "--ads"
                            : o.fpsGiven           ? "--fps"
                                                   : nullptr;
        if (clash) return fail(replay + " plays the recorded run; drop " + clash);
    }
    return r;
}

} // namespace app
