#pragma once
// A level of the game as the headless host plays it: the app started on "5.Levels" with a
// stored level, the bot playing and the ad simulation ticking, one host frame at a time, with
// the bot's share and the engine's share of each frame timed apart. For programs that link the
// app.

#include "app/Bot.h"
#include "app/GameApp.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bench {

/// Nanoseconds on a steady clock.
inline std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The median and the 99th percentile of a set of samples (sorted in place); zeros when empty.
struct Spread {
    double median = 0.0;
    double p99 = 0.0;
    double mean = 0.0;
};
inline Spread spreadOf(std::vector<double>& samples) {
    Spread s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1,
                                static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
    };
    s.median = at(0.5);
    s.p99 = at(0.99);
    for (double v : samples)
        s.mean += v;
    s.mean /= static_cast<double>(samples.size());
    return s;
}

/// A fresh data folder under the system's temporary one, removed with the object.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// What one host frame cost, nanoseconds.
struct FrameCost {
    std::int64_t botNs = 0;
    std::int64_t engineNs = 0;
};

/// How a LevelRun is set up.
struct LevelRunSetup {
    /// The bot plays.
    bool bot = true;
    int fps = 60;
    int width = 1280;
    int height = 720;
    /// The scene the app starts in: the level scene, or the loading screen on its way there.
    std::string scene = Helper::Scenes::Levels;
};

class LevelRun {
  public:
    /// The app set up for `level` (1 to 8) with seed 1, headless.
    explicit LevelRun(int level, const LevelRunSetup& setup = {})
        : data_("longshot-level-bench"), dt_(1.0f / static_cast<float>(setup.fps)) {
        app::HostOptions options;
        options.headless = true;
        options.dataDir = data_.path().string();
        options.scene = setup.scene;
        options.seed = 1;
        options.fps = setup.fps;
        options.width = setup.width;
        options.height = setup.height;
        app_.emplace(options);
        eng::Engine& e = app_->engine();
        e.setPrefs(std::make_unique<eng::PrefStore>());
        e.prefs().setInt(Helper::PrefKeys::Level, level);
        e.prefs().setInt(Helper::PrefKeys::SelectedGun, 0);
        if (setup.bot) bot_.emplace(e);
    }

    /// Starts the app; false with the reason in `error`.
    bool start(std::string& error) { return app_->start(error); }
    eng::Engine& engine() { return app_->engine(); }
    /// Length of one host frame, seconds.
    float dt() const { return dt_; }

    /// One host frame as the headless host runs it; the ad simulation's own share is in
    /// neither figure.
    FrameCost frame() {
        FrameCost cost;
        const double now = static_cast<double>(frame_) * dt_;
        eng::adsdk::AdSimulation& ads = app_->ads();
        ads.beginFrame(now);
        if (!ads.suspendsGame()) {
            const std::int64_t t0 = nowNs();
            if (bot_) bot_->step(dt_);
            const std::int64_t t1 = nowNs();
            engine().frame(dt_);
            cost.botNs = t1 - t0;
            cost.engineNs = nowNs() - t1;
        }
        ++frame_;
        ads.endFrame(static_cast<double>(frame_) * dt_);
        return cost;
    }

    /// True while play runs: the intro is over and the level has not ended.
    static bool playing() {
        const GameManager* gm = GameManager::Instance.get();
        return gm && gm->gameStarted && gm->isGame;
    }

    /// Host frames until play runs, at most `maxFrames`; false if it never does.
    bool runUntilPlay(int maxFrames) {
        for (int i = 0; i < maxFrames && !playing(); ++i)
            frame();
        return playing();
    }

  private:
    ScratchDir data_;
    float dt_;
    std::optional<app::GameApp> app_;
    std::optional<app::Bot> bot_;
    long frame_ = 0;
};

} // namespace bench
