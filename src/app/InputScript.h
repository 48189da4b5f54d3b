#pragma once
// Scripted input for the headless host: one timed action per line.
//
//   <t> hold <control> <seconds>        "Fire1" "Fire2" "Jump", or a key: LeftShift R Q Escape
//   <t> tap <control>                   down for exactly one frame
//   <t> axis <axis> <value> <seconds>   axes: "Mouse X" "Mouse Y" "Horizontal" "Vertical"
//   <t> click <object name>
//   <t> slider <object name> <value>
//   <t> call <Class>.<Operation> [arg]
//   <t> pause | resume | quit
//
// Times are host seconds from the start; '#' starts a comment; names with spaces are quoted.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct ScriptAction {
    enum class Kind { Hold, Tap, Axis, Click, Slider, Call, Pause, Resume, Quit };
    Kind kind = Kind::Tap;
    double at = 0.0;       // host seconds
    std::string name;      // control, axis, object name, or class name for calls
    std::string operation; // calls only
    float value = 0.0f;    // axis or slider value
    double seconds = 0.0;  // hold and axis duration
    std::variant<std::monostate, int, float, std::string> arg; // calls only
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptAction> actions; // sorted by time, then by line
    std::string error;                 // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

/// Parses a whole script; the first malformed line makes the result an error.
ScriptParseResult parseInputScript(const std::string& text);

} // namespace app
