#pragma once
// Runs the game without a window: fixed frame time, silent audio, scripted input or the bot.

namespace eng {

class GameApp;

/// Runs frames until the options' limit or a quit request; returns the process exit code.
int runHeadlessHost(GameApp& app);

} // namespace eng
