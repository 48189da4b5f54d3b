#pragma once
// A replay: a played run kept frame by frame, to play back to the same frame in any host.
//
// File layout, format 1 (all numbers little-endian; varint = unsigned LEB128, ids zig-zagged):
//   "LSREPLAY", u16 format, u32 n, n bytes of header JSON (UTF-8):
//     {"game": version, "seed": N or null, "scene": first scene ("" for the build's first),
//      "width": W, "height": H, "fps": F, "clock": "fixed" | "sum",
//      "ads": {"fill": F, "latency": S, "duration": S}, "store": text of the store's file at
//      the start ("" for none), "safeArea": [L, T, R, B] pixels kept clear at the screen's
//      edges (left out when there are none), "pointSize": screen pixels per point, which
//      sizes the touch areas (left out when 0)}
//   then one record per host frame:
//     u8 flags   1 dt follows (f32, seconds the engine was given; else the previous frame's)
//                2 events follow (varint count, then each: u8 kind and its payload)
//                4 the game's frame was suspended (a full-screen ad covered it): no input
//                8 axes follow (u8 mask of the changed axes, an f32 for each)
//               16 holds follow (7 bytes: bit i a button, then bit 3 + k key k)
//               32 wheel follows (f32)
//               64 device follows (u8: the last device, plus 4 when the touch rig shows)
//     Values not sent are those of the previous frame with input (wheel included).
//   then one record of events that came after the last frame (flags 2 alone, may be empty),
//   then the trailer: u8 0xFF, u32 frame count, u64 FNV-1a of every byte before the trailer.
// Event kinds: 1 pointer down, 2 move, 3 up (varint id, f32 x, f32 y; screen pixels),
// 4 pointer cancel (varint id), 5 cancel all pointers, 6 app pause (u8 paused), 7 screen
// size (f32 w, f32 h), 8 full-screen ad closed, 9 banner tapped, 10 script action (u8 kind,
// string name, string operation, f32 value, f64 seconds, u8 argument kind 0 none, 1 int
// (varint, zig-zag), 2 float (f32), 3 string; varint line), 11 quit, 12 safe area (f32 left,
// top, right, bottom; pixels). Strings: varint length and the bytes.
//
// "fixed" clock: host time of frame k is k / fps (the headless host); "sum": the sum of the
// frames' dt before it (the window hosts).

#include "InputScript.h"
#include "platform/input/InputFrame.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The replay format this build reads and writes.
inline constexpr std::uint16_t kReplayFormat = 1;
/// The largest replay file read, bytes (about a day of play).
inline constexpr std::size_t kReplayMaxBytes = 256u << 20;

/// How a run's host time advances from frame to frame.
enum class ReplayClock { Fixed, Sum };

struct ReplayHeader {
    std::string game; // the game version that recorded it
    std::optional<std::uint64_t> seed;
    std::string scene;
    int width = 1280;
    int height = 720;
    int fps = 60;
    ReplayClock clock = ReplayClock::Fixed;
    float adFill = 1.0f;
    float adLatency = 1.0f;
    float adDuration = 3.0f;
    std::string store;
    eng::SafeArea safeArea; // the screen edges' margins at the start
    float pointSize = 0.0f; // screen pixels per point, which sizes the touch areas
};

/// Something a host did to the game between two frames.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        PointerDown = 1,
        PointerMove,
        PointerUp,
        PointerCancel,
        CancelAllPointers,
        AppPause,
        ScreenSize,
        AdClosed,
        BannerTapped,
        Script,
        Quit,
        SafeArea,
    };
    Kind kind = Kind::Quit;
    eng::PointerId pointer = 0;
    eng::Vec2 value{0.0f}; // pointer position, or screen size
    bool paused = false;
    ScriptAction action;
    eng::SafeArea safeArea; // SafeArea events
};

/// One host frame: the events before it, the seconds it ran and the input the game read.
struct ReplayFrame {
    std::vector<ReplayEvent> events;
    float dt = 0.0f;
    bool suspended = false;
    eng::InputFrame input; // meaningful when not suspended
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayEvent> trailingEvents; // after the last frame (a quit, say)
};

/// The version string this build writes into its replays.
const char* gameVersion();

/// Appends frames to a replay's bytes as they are played.
class ReplayWriter {
  public:
    explicit ReplayWriter(const ReplayHeader& header);
    /// Appends one frame.
    void add(const ReplayFrame& frame);
    /// The whole file: what was added, then `trailing` events and the trailer.
    std::string finish(const std::vector<ReplayEvent>& trailing) const;
    /// Frames added so far.
    std::uint32_t frames() const { return frames_; }

  private:
    std::string bytes_;
    std::uint32_t frames_ = 0;
    ReplayFrame last_; // input values the next frame is compared with
    bool haveLast_ = false;
    float lastDt_ = 0.0f;
};

/// Reads a whole replay; on any fault (not a replay, another format or game version, cut
/// short, damaged) returns nothing and says why in `error`.
std::optional<Replay> parseReplay(const std::string& bytes, std::string& error);
/// Reads a replay file (a regular file, at most kReplayMaxBytes); faults as parseReplay.
std::optional<Replay> loadReplay(const std::string& path, std::string& error);

} // namespace app
