#include "RunLink.h"

#include "Inflate.h"

#include <array>

#ifndef __EMSCRIPTEN__
#include <zlib.h>
#endif

namespace app {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> v{};
    v.fill(kNotInAlphabet);
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return v;
}();

#ifndef __EMSCRIPTEN__
// zlib's inflate, with the same statuses and limit as ours.
InflateStatus inflateWithZlib(std::string_view in, std::size_t limit, std::string& out) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return InflateStatus::Damaged;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::array<char, 1 << 16> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = chunk.size() - z.avail_out;
        if (out.size() + got > limit) {
            inflateEnd(&z);
            out.clear();
            return InflateStatus::TooLarge;
        }
        out.append(chunk.data(), got);
        // No progress with bytes still to come means the input has run out.
        if (rc == Z_BUF_ERROR && got == 0) break;
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    const bool trailing = rc == Z_STREAM_END && z.avail_in != 0;
    inflateEnd(&z);
    if (rc == Z_STREAM_END && !trailing) return InflateStatus::Ok;
    out.clear();
    return rc == Z_BUF_ERROR ? InflateStatus::CutShort : InflateStatus::Damaged;
}
#endif

InflateStatus inflateLink(std::string_view in, std::string& out) {
#ifdef __EMSCRIPTEN__
    return inflateZlib(in, kRunLinkMaxReplayBytes, out);
#else
    return inflateWithZlib(in, kRunLinkMaxReplayBytes, out);
#endif
}

} // namespace

std::string base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        for (int s = 18; s >= 0; s -= 6)
            out.push_back(kAlphabet[(v >> s) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t v = (at(i) << 16) | (rest == 2 ? at(i + 1) << 8 : 0);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        if (rest == 2) out.push_back(kAlphabet[(v >> 6) & 63]);
    }
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t v = 0;
    int held = 0;
    for (char c : text) {
        const std::int8_t d = kValues[static_cast<unsigned char>(c)];
        if (d == kNotInAlphabet) return std::nullopt;
        v = (v << 6) | static_cast<std::uint32_t>(d);
        if (++held == 4) {
            out.push_back(static_cast<char>(v >> 16));
            out.push_back(static_cast<char>(v >> 8));
            out.push_back(static_cast<char>(v));
            v = 0;
            held = 0;
        }
    }
    if (held == 2) out.push_back(static_cast<char>(v >> 4));
    if (held == 3) {
        out.push_back(static_cast<char>(v >> 10));
        out.push_back(static_cast<char>(v >> 2));
    }
    return out;
}

#ifndef __EMSCRIPTEN__
std::string makeRunLink(std::string_view page, std::string_view replay) {
    uLongf size = compressBound(static_cast<uLong>(replay.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(replay.data()), static_cast<uLong>(replay.size()),
              Z_BEST_COMPRESSION);
    packed.resize(size);
    return std::string(page.substr(0, page.find('#'))) + kRunLinkMark + base64UrlEncode(packed);
}
#endif

std::optional<std::string> runLinkReplay(std::string_view link, std::string& error) {
    const std::size_t mark = link.find(kRunLinkMark);
    if (mark == std::string_view::npos) {
        error = "this is not a run link (it has no " + std::string(kRunLinkMark) + ")";
        return std::nullopt;
    }
    if (link.size() > kRunLinkMaxChars) {
        error = "the run link is too long to be one (over " + std::to_string(kRunLinkMaxChars) +
                " characters)";
        return std::nullopt;
    }
    const std::optional<std::string> packed =
        base64UrlDecode(link.substr(mark + std::char_traits<char>::length(kRunLinkMark)));
    if (!packed) {
        error = "the run link is damaged (it holds characters a run link never has)";
        return std::nullopt;
    }
    std::string replay;
    switch (inflateLink(*packed, replay)) {
    case InflateStatus::Ok:
        return replay;
    case InflateStatus::CutShort:
        error = "the run link is cut short (copy the whole link)";
        break;
    case InflateStatus::Damaged:
        error = "the run link is damaged";
        break;
    case InflateStatus::TooLarge:
        error = "the run link holds more than a run link may (over " +
                std::to_string(kRunLinkMaxReplayBytes >> 20) + " MiB)";
        break;
    }
    return std::nullopt;
}

} // namespace app
