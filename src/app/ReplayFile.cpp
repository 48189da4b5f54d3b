#include "ReplayFile.h"

#include "platform/core/FloatChars.h"
#include "platform/store/AtomicFile.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr char kMagic[] = "LSREPLAY";
constexpr std::size_t kMagicSize = 8;
constexpr std::uint8_t kTrailer = 0xFF;
constexpr std::uint8_t kHasDt = 1, kHasEvents = 2, kSuspended = 4, kHasAxes = 8, kHasHolds = 16,
                       kHasWheel = 32, kHasDevice = 64;
constexpr std::uint8_t kKnownFlags = 127;
constexpr std::size_t kHoldBytes = 7;
constexpr std::uint8_t kTouchBit = 4;
// Far more than any real frame has; a larger count is damage, not play.
constexpr std::uint64_t kMaxEventsPerFrame = 4096;
constexpr std::uint64_t kMaxString = 4096;

static_assert(std::endian::native == std::endian::little, "replays are written little-endian");
static_assert(eng::kInputButtonCount + eng::kKeyCount <= kHoldBytes * 8, "holds fit their bytes");

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::array<float, 4> edges(const eng::SafeArea& a) {
    return {a.left, a.top, a.right, a.bottom};
}

eng::SafeArea safeAreaOf(const std::array<float, 4>& e) {
    return {e[0], e[1], e[2], e[3]};
}

// --- Writing ---------------------------------------------------------------------------------

void putU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}

template <typename T> void putRaw(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        putU8(out, static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    putU8(out, static_cast<std::uint8_t>(v));
}

std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

void putString(std::string& out, const std::string& s) {
    putVarint(out, s.size());
    out += s;
}

void putAction(std::string& out, const ScriptAction& a) {
    putU8(out, static_cast<std::uint8_t>(a.kind));
    putString(out, a.name);
    putString(out, a.operation);
    putRaw(out, a.value);
    putRaw(out, a.seconds);
    putU8(out, static_cast<std::uint8_t>(a.arg.index()));
    if (auto* i = std::get_if<int>(&a.arg)) putVarint(out, zigzag(*i));
    if (auto* f = std::get_if<float>(&a.arg)) putRaw(out, *f);
    if (auto* s = std::get_if<std::string>(&a.arg)) putString(out, *s);
    putVarint(out, zigzag(a.line));
}

void putEvent(std::string& out, const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    putU8(out, static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
        putVarint(out, zigzag(e.pointer));
        putRaw(out, e.value.x);
        putRaw(out, e.value.y);
        return;
    case K::PointerCancel:
        putVarint(out, zigzag(e.pointer));
        return;
    case K::AppPause:
        putU8(out, e.paused ? 1 : 0);
        return;
    case K::ScreenSize:
        putRaw(out, e.value.x);
        putRaw(out, e.value.y);
        return;
    case K::Script:
        putAction(out, e.action);
        return;
    case K::SafeArea:
        for (float v : edges(e.safeArea))
            putRaw(out, v);
        return;
    case K::CancelAllPointers:
    case K::AdClosed:
    case K::BannerTapped:
    case K::Quit:
        return;
    }
}

void putEvents(std::string& out, const std::vector<ReplayEvent>& events) {
    putVarint(out, events.size());
    for (const ReplayEvent& e : events)
        putEvent(out, e);
}

std::uint64_t holdBits(const eng::InputFrame& f) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < eng::kInputButtonCount; ++i)
        if (f.buttons[i]) bits |= 1ULL << i;
    for (std::size_t k = 0; k < eng::kKeyCount; ++k)
        if (f.keys[k]) bits |= 1ULL << (eng::kInputButtonCount + k);
    return bits;
}

void setHoldBits(eng::InputFrame& f, std::uint64_t bits) {
    for (std::size_t i = 0; i < eng::kInputButtonCount; ++i)
        f.buttons[i] = (bits >> i) & 1;
    for (std::size_t k = 0; k < eng::kKeyCount; ++k)
        f.keys[k] = (bits >> (eng::kInputButtonCount + k)) & 1;
}

std::uint8_t deviceByte(const eng::InputFrame& f) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(f.lastDevice) |
                                     (f.touchScreen ? kTouchBit : 0));
}

std::string headerJson(const ReplayHeader& h) {
    nlohmann::ordered_json j = {
        {"game", h.game},
        {"seed", h.seed ? nlohmann::ordered_json(*h.seed) : nlohmann::ordered_json(nullptr)},
        {"scene", h.scene},
        {"width", h.width},
        {"height", h.height},
        {"fps", h.fps},
        {"clock", h.clock == ReplayClock::Fixed ? "fixed" : "sum"},
        {"ads", {{"fill", h.adFill}, {"latency", h.adLatency}, {"duration", h.adDuration}}},
        {"store", h.store},
    };
    if (h.safeArea != eng::SafeArea{}) j["safeArea"] = edges(h.safeArea);
    if (h.pointSize > 0.0f) j["pointSize"] = h.pointSize;
    return j.dump();
}

// --- Reading ---------------------------------------------------------------------------------

// Reads the bytes front to back; the first fault stops it and is kept.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
    }

    std::string_view take(std::size_t n) {
        if (!ok()) return {};
        if (bytes_.size() - pos_ < n) {
            fail("the file ends early");
            return {};
        }
        std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::uint8_t u8() {
        std::string_view s = take(1);
        return s.empty() ? 0 : static_cast<std::uint8_t>(s[0]);
    }
    template <typename T> T raw() {
        T v{};
        std::string_view s = take(sizeof(T));
        if (s.size() == sizeof(T)) std::memcpy(&v, s.data(), sizeof(T));
        return v;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && ok(); shift += 7) {
            std::uint8_t b = u8();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        fail("a number runs on too long");
        return 0;
    }
    std::string string() {
        std::uint64_t n = varint();
        if (n > kMaxString) {
            fail("a text is too long");
            return {};
        }
        return std::string(take(static_cast<std::size_t>(n)));
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

ScriptAction readAction(Reader& r) {
    ScriptAction a;
    std::uint8_t kind = r.u8();
    if (kind > static_cast<std::uint8_t>(ScriptAction::Kind::Quit)) r.fail("an unknown action");
    a.kind = static_cast<ScriptAction::Kind>(kind);
    a.name = r.string();
    a.operation = r.string();
    a.value = r.raw<float>();
    a.seconds = r.raw<double>();
    switch (r.u8()) {
    case 0:
        break;
    case 1:
        a.arg = static_cast<int>(unzigzag(r.varint()));
        break;
    case 2:
        a.arg = r.raw<float>();
        break;
    case 3:
        a.arg = r.string();
        break;
    default:
        r.fail("an unknown argument kind");
    }
    a.line = static_cast<int>(unzigzag(r.varint()));
    return a;
}

ReplayEvent readEvent(Reader& r) {
    using K = ReplayEvent::Kind;
    ReplayEvent e;
    std::uint8_t kind = r.u8();
    if (kind < static_cast<std::uint8_t>(K::PointerDown) ||
        kind > static_cast<std::uint8_t>(K::SafeArea))
        r.fail("an unknown event");
    e.kind = static_cast<K>(kind);
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
        e.pointer = unzigzag(r.varint());
        e.value.x = r.raw<float>();
        e.value.y = r.raw<float>();
        break;
    case K::PointerCancel:
        e.pointer = unzigzag(r.varint());
        break;
    case K::AppPause:
        e.paused = r.u8() != 0;
        break;
    case K::ScreenSize:
        e.value.x = r.raw<float>();
        e.value.y = r.raw<float>();
        break;
    case K::Script:
        e.action = readAction(r);
        break;
    case K::SafeArea: {
        std::array<float, 4> e4{};
        for (float& v : e4)
            v = r.raw<float>();
        e.safeArea = safeAreaOf(e4);
        break;
    }
    default:
        break;
    }
    return e;
}

std::vector<ReplayEvent> readEvents(Reader& r) {
    std::uint64_t n = r.varint();
    if (n > kMaxEventsPerFrame) {
        r.fail("too many events in one frame");
        return {};
    }
    std::vector<ReplayEvent> events;
    for (std::uint64_t i = 0; i < n && r.ok(); ++i)
        events.push_back(readEvent(r));
    return events;
}

// Header fields read by kind, without exceptions: the browser's build cannot catch them, and
// a header is untrusted (a run link can carry any whose checksum holds).
bool textField(const nlohmann::json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool intField(const nlohmann::json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool floatField(const nlohmann::json& j, const char* key, float& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

bool readFields(const nlohmann::json& j, ReplayHeader& h) {
    std::string clock;
    const auto seed = j.find("seed");
    if (seed == j.end() || !(seed->is_null() || seed->is_number_unsigned())) return false;
    if (seed->is_number_unsigned()) h.seed = seed->get<std::uint64_t>();
    const auto ads = j.find("ads");
    if (!textField(j, "game", h.game) || !textField(j, "scene", h.scene) ||
        !intField(j, "width", h.width) || !intField(j, "height", h.height) ||
        !intField(j, "fps", h.fps) || !textField(j, "clock", clock) ||
        (clock != "fixed" && clock != "sum") || ads == j.end() || !ads->is_object() ||
        !floatField(*ads, "fill", h.adFill) || !floatField(*ads, "latency", h.adLatency) ||
        !floatField(*ads, "duration", h.adDuration) || !textField(j, "store", h.store))
        return false;
    h.clock = clock == "fixed" ? ReplayClock::Fixed : ReplayClock::Sum;
    if (const auto edges = j.find("safeArea"); edges != j.end()) {
        if (!edges->is_array() || edges->size() != 4) return false;
        std::array<float, 4> e{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*edges)[i].is_number()) return false;
            e[i] = (*edges)[i].get<float>();
        }
        h.safeArea = safeAreaOf(e);
    }
    if (j.contains("pointSize") && !floatField(j, "pointSize", h.pointSize)) return false;
    return true;
}

bool readHeader(const std::string& text, ReplayHeader& h, std::string& error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "its header is not readable";
        return false;
    }
    if (!readFields(j, h)) {
        error = "its header lacks a field or has one of the wrong kind";
        return false;
    }
    if (h.game != gameVersion()) {
        error = "it was recorded by game version " + h.game + ", this is " + gameVersion();
        return false;
    }
    if (h.width <= 0 || h.height <= 0 || h.fps <= 0) {
        error = "its header holds an impossible screen or frame rate";
        return false;
    }
    return true;
}

// Decodes one frame record into `f`, starting from the previous frame's input.
void readFrame(Reader& r, std::uint8_t flags, ReplayFrame& f, float& dt, eng::InputFrame& input) {
    if (flags & kHasDt) dt = r.raw<float>();
    if (flags & kHasEvents) f.events = readEvents(r);
    f.dt = dt;
    f.suspended = flags & kSuspended;
    if (flags & kHasAxes) {
        std::uint8_t mask = r.u8();
        if (mask >> eng::kInputAxisCount) r.fail("an unknown axis");
        for (std::size_t a = 0; a < eng::kInputAxisCount; ++a)
            if (mask & (1u << a)) input.axes[a] = r.raw<float>();
    }
    if (flags & kHasHolds) {
        std::uint64_t bits = 0;
        std::string_view b = r.take(kHoldBytes);
        for (std::size_t i = 0; i < b.size(); ++i)
            bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(b[i])) << (8 * i);
        setHoldBits(input, bits);
    }
    if (flags & kHasWheel) input.wheel = r.raw<float>();
    if (flags & kHasDevice) {
        std::uint8_t d = r.u8();
        if ((d & ~kTouchBit) > static_cast<std::uint8_t>(eng::InputDevice::Controller))
            r.fail("an unknown device");
        input.lastDevice = static_cast<eng::InputDevice>(d & ~kTouchBit);
        input.touchScreen = d & kTouchBit;
    }
    f.input = input;
}

} // namespace

const char* gameVersion() {
    return LONGSHOT_VERSION;
}

ReplayWriter::ReplayWriter(const ReplayHeader& header) {
    bytes_.append(kMagic, kMagicSize);
    putRaw(bytes_, kReplayFormat);
    std::string json = headerJson(header);
    putRaw(bytes_, static_cast<std::uint32_t>(json.size()));
    bytes_ += json;
}

void ReplayWriter::add(const ReplayFrame& f) {
    std::string body;
    std::uint8_t flags = 0;
    if (frames_ == 0 || f.dt != lastDt_) {
        flags |= kHasDt;
        putRaw(body, f.dt);
        lastDt_ = f.dt;
    }
    if (!f.events.empty()) {
        flags |= kHasEvents;
        putEvents(body, f.events);
    }
    if (f.suspended) {
        flags |= kSuspended;
    } else {
        const eng::InputFrame& in = f.input;
        const eng::InputFrame& was = last_.input;
        std::uint8_t mask = 0;
        for (std::size_t a = 0; a < eng::kInputAxisCount; ++a)
            if (!haveLast_ || eng::floatBits(in.axes[a]) != eng::floatBits(was.axes[a]))
                mask |= static_cast<std::uint8_t>(1u << a);
        if (mask) {
            flags |= kHasAxes;
            putU8(body, mask);
            for (std::size_t a = 0; a < eng::kInputAxisCount; ++a)
                if (mask & (1u << a)) putRaw(body, in.axes[a]);
        }
        std::uint64_t bits = holdBits(in);
        if (!haveLast_ || bits != holdBits(was)) {
            flags |= kHasHolds;
            for (std::size_t i = 0; i < kHoldBytes; ++i)
                putU8(body, static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        if (!haveLast_ || in.wheel != was.wheel) {
            flags |= kHasWheel;
            putRaw(body, in.wheel);
        }
        if (!haveLast_ || deviceByte(in) != deviceByte(was)) {
            flags |= kHasDevice;
            putU8(body, deviceByte(in));
        }
        last_.input = in;
        haveLast_ = true;
    }
    putU8(bytes_, flags);
    bytes_ += body;
    ++frames_;
}

std::string ReplayWriter::finish(const std::vector<ReplayEvent>& trailing) const {
    std::string out = bytes_;
    putU8(out, kHasEvents);
    putEvents(out, trailing);
    std::uint64_t sum = fnv1a(out);
    putU8(out, kTrailer);
    putRaw(out, frames_);
    putRaw(out, sum);
    return out;
}

std::optional<Replay> parseReplay(const std::string& bytes, std::string& error) {
    constexpr std::size_t kTrailerSize = 1 + sizeof(std::uint32_t) + sizeof(std::uint64_t);
    if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic, kMagicSize) != 0) {
        error = "not a replay file";
        return std::nullopt;
    }
    Reader format(std::string_view(bytes).substr(kMagicSize));
    if (std::uint16_t f = format.raw<std::uint16_t>(); format.ok() && f != kReplayFormat) {
        error = "replay format " + std::to_string(f) + " is not the format " +
                std::to_string(kReplayFormat) + " of this build";
        return std::nullopt;
    }
    // The trailer's checksum finds a cut or damaged file before anything is played.
    if (bytes.size() < kMagicSize + kTrailerSize ||
        static_cast<std::uint8_t>(bytes[bytes.size() - kTrailerSize]) != kTrailer) {
        error = "the replay is cut short (no end record)";
        return std::nullopt;
    }
    std::string_view body(bytes.data(), bytes.size() - kTrailerSize);
    Reader trailer(std::string_view(bytes).substr(body.size() + 1));
    auto frameCount = trailer.raw<std::uint32_t>();
    if (trailer.raw<std::uint64_t>() != fnv1a(body)) {
        error = "the replay is damaged or cut short (its checksum does not match)";
        return std::nullopt;
    }

    Reader r(body);
    r.take(kMagicSize + sizeof(std::uint16_t));
    Replay replay;
    std::string headerText(r.take(r.raw<std::uint32_t>()));
    if (!r.ok()) {
        error = "the replay is damaged: " + r.error();
        return std::nullopt;
    }
    if (!readHeader(headerText, replay.header, error)) return std::nullopt;

    float dt = 0.0f;
    eng::InputFrame input;
    bool ended = false;
    while (r.ok() && !r.atEnd()) {
        std::uint8_t flags = r.u8();
        if (flags & ~kKnownFlags) r.fail("an unknown frame record");
        ReplayFrame f;
        readFrame(r, flags, f, dt, input);
        // The last record carries the events that came after the last frame.
        if (r.ok() && r.atEnd() && flags == kHasEvents) {
            replay.trailingEvents = std::move(f.events);
            ended = true;
            break;
        }
        if (replay.frames.size() == frameCount) r.fail("more frames than the end record says");
        replay.frames.push_back(std::move(f));
    }
    if (r.ok() && !ended) r.fail("no record of the events after the last frame");
    if (r.ok() && replay.frames.size() != frameCount)
        r.fail("fewer frames than the end record says");
    if (!r.ok()) {
        error = "the replay is damaged: " + r.error();
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> loadReplay(const std::string& path, std::string& error) {
    std::string bytes;
    eng::FileRead read = eng::readRegularFile(path, bytes, kReplayMaxBytes);
    if (read.status == eng::FileRead::Status::Missing) {
        error = "no such file";
        return std::nullopt;
    }
    if (read.status != eng::FileRead::Status::Ok) {
        error = read.error;
        return std::nullopt;
    }
    return parseReplay(bytes, error);
}

} // namespace app
