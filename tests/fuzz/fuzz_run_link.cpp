// Reads arbitrary bytes as a run link and as a zlib stream: the link decoder answers every one
// with a replay or a line, and our inflater agrees with zlib on every stream that either of
// them takes (the browser reads links with ours, the desktop with zlib).

#include "app/Inflate.h"
#include "app/RunLink.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <zlib.h>

namespace {

constexpr std::size_t kLimit = 1 << 20;

// zlib's verdict on a whole stream: its bytes, or nothing.
bool zlibInflate(std::string_view in, std::string& out) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char chunk[4096];
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= kLimit) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && out.size() <= kLimit;
    inflateEnd(&z);
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string error;
    const std::string link = std::string("https://example.org/#run=") + std::string(bytes);
    if (!app::runLinkReplay(link, error) && error.empty()) std::abort(); // a refusal says why

    std::string ours, theirs;
    const bool oursOk = app::inflateZlib(bytes, kLimit, ours) == app::InflateStatus::Ok;
    const bool theirsOk = zlibInflate(bytes, theirs);
    if (oursOk != theirsOk || (oursOk && ours != theirs)) std::abort();

    // A whole link of any bytes reads back as those bytes.
    const std::optional<std::string> back = app::base64UrlDecode(app::base64UrlEncode(bytes));
    if (!back || *back != bytes) std::abort();
    return 0;
}
