#pragma once
// Runs the game without a window: fixed frame time, silent audio, scripted input or the bot.

#include "InputScript.h"

#include <vector>

namespace app {

class GameApp;

/// Runs frames until the options' limit or a quit request, playing `script` into the input;
/// returns the process exit code.
int runHeadlessHost(GameApp& app, std::vector<ScriptAction> script = {});

} // namespace app
