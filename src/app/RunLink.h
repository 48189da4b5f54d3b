#pragma once
// A run as a link: the address of the page that played it, and in its fragment the run's
// replay, deflated (a zlib stream) and base64url-encoded without padding:
//
//   https://example.org/longshot/#run=eJzt...
//
// Whoever opens it plays the replay, so what the link shows of the run is what the replay
// produces, never what the link says. A link is untrusted input: its length and what it
// inflates to are bounded, and every fault is one line.

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// Where a link's replay starts.
inline constexpr const char* kRunLinkMark = "#run=";
/// The longest link read, characters (a browser's address bar keeps about 2 MB).
inline constexpr std::size_t kRunLinkMaxChars = std::size_t{1} << 20;
/// The most a link's replay inflates to, bytes (hours of play).
inline constexpr std::size_t kRunLinkMaxReplayBytes = std::size_t{16} << 20;

/// Base64url of `bytes`, without padding.
std::string base64UrlEncode(std::string_view bytes);
/// The bytes of base64url `text` (padding allowed); nothing on a character outside the
/// alphabet. A last group of one character (a cut) is dropped.
std::optional<std::string> base64UrlDecode(std::string_view text);

#ifndef __EMSCRIPTEN__
/// The link to `page` (its fragment dropped) that carries `replay` (zlib, best compression).
std::string makeRunLink(std::string_view page, std::string_view replay);
#endif

/// The replay file a link carries; nothing on a fault, with its line in `error` (not a run
/// link, too long, damaged, cut short). The replay itself is checked by parseReplay.
std::optional<std::string> runLinkReplay(std::string_view link, std::string& error);

} // namespace app
