#pragma once
// What both hosts set up the same way: the engine, its store, its seed, its services and the
// game's scenes.

#include "HostOptions.h"
#include "platform/core/Engine.h"

#include <memory>

namespace eng {

/// What a headless run logs, followed by the address, where the game would open a web page.
inline constexpr const char* kHeadlessUrlNote = "Headless run: not opening ";

class GameApp {
  public:
    /// Builds the engine for these options; false (with an error line) when the scene is unknown.
    explicit GameApp(const HostOptions& options);
    ~GameApp();

    Engine& engine() { return *engine_; }
    /// Loads the first scene (or the one named in the options); false if it is unknown.
    bool start(std::string& error);
    const HostOptions& options() const { return options_; }

  private:
    HostOptions options_;
    std::unique_ptr<Engine> engine_;
    int logSink_ = -1;
};

} // namespace eng
