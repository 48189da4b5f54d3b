#pragma once
// A small inflater of zlib streams (a two-byte header, deflate blocks, an Adler-32 of what they
// hold), for builds without zlib: the browser's reads run links with it. It reads untrusted
// bytes: every fault is a status, and what it writes stops at a limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

/// How an inflate ended.
enum class InflateStatus {
    Ok,       // the stream was whole and its check matched
    CutShort, // the bytes ended before the stream did
    Damaged,  // a header, a code, a distance or the check is wrong, or bytes follow the end
    TooLarge, // the stream holds more than the limit
};

/// Inflates the zlib stream `in` into `out`, at most `limit` bytes of it.
InflateStatus inflateZlib(std::string_view in, std::size_t limit, std::string& out);

} // namespace app
