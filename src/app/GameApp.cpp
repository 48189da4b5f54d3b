#include "GameApp.h"

#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "content/Game.h"
#include "content/scenes/NoticeCardBuilder.h"
#include "content/scenes/TurnPhoneCardBuilder.h"
#include "menus/AwayPause.h"
#include "menus/EffectsVolume.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

#include <filesystem>
#include <fstream>

namespace app {

namespace {

// The run a replay brings: its options win over the command line's.
HostOptions replayed(HostOptions o, const ReplayHeader& h) {
    o.seed = h.seed;
    o.scene = h.scene;
    o.width = h.width;
    o.height = h.height;
    o.fps = h.fps;
    o.ads = {h.adFill, h.adLatency, h.adDuration};
    o.safeArea = h.safeArea;
    o.pointSize = h.pointSize;
    return o;
}

// A replay's store: what the recorded run started from, kept in memory so that playing it
// back never touches the player's own progress.
std::unique_ptr<eng::PrefStore> replayStore(const std::string& text) {
    auto store = std::make_unique<eng::PrefStore>();
    eng::PrefDecoded d = eng::decodePrefs(text.empty() ? "{}" : text);
    for (const auto& [key, value] : d.entries) {
        if (auto* i = std::get_if<std::int32_t>(&value)) store->setInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store->setFloat(key, *f);
        if (auto* t = std::get_if<std::string>(&value)) store->setString(key, *t);
    }
    return store;
}

} // namespace

GameApp::GameApp(const HostOptions& options, std::optional<Replay> replay,
                 std::unique_ptr<eng::PrefBackend> store)
    : options_(replay ? replayed(options, replay->header) : options),
      engine_(std::make_unique<eng::Engine>()), replay_(std::move(replay)) {
    std::filesystem::path dir = options.dataDir.empty() ? eng::PrefStore::defaultDataDir()
                                                        : std::filesystem::path(options.dataDir);
    dataDir_ = dir.string();
    // First: what the store says as it loads (a damaged file set aside) belongs in the log.
    if (!options.logFile.empty()) {
        auto file = std::make_shared<std::ofstream>(options.logFile, std::ios::trunc);
        if (!*file) {
            eng::Log::warning("Could not open the log file " + options.logFile);
        } else {
            logSink_ = eng::Log::addSink([file](eng::LogLevel, const std::string& line) {
                *file << line << '\n';
                file->flush();
            });
        }
    }
    if (replay_) {
        engine_->setPrefs(replayStore(replay_->header.store));
    } else if (store) {
        engine_->setPrefs(std::make_unique<eng::PrefStore>(std::move(store)));
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            eng::Log::warning("Could not create the data folder " + dir.string() + ": " +
                              ec.message());
        engine_->setPrefs(std::make_unique<eng::PrefStore>(dir / eng::PrefStore::kFileName));
    }
    if (options_.seed) engine_->random().setSeed(*options_.seed);
    // The effects draw from a stream of their own: seen or not, they change no outcome.
    eng::ParticleSystem::of(*engine_).setSeed(options_.seed.value_or(0));
    // A run without a window opens no browser either; the log says what a player would see.
    if (options.headless)
        engine_->setUrlOpener([](const std::string& url) {
            eng::Log::info(std::string(kHeadlessUrlNote) + url);
            return true;
        });
    engine_->setScreenSize(
        {static_cast<float>(options_.width), static_cast<float>(options_.height)});

    // Services go in before the first scene: systems must not be added while a frame runs.
    eng::AudioSystem::install(*engine_);
    eng::PhysicsWorld::of(*engine_);
    eng::UiSystem& ui = eng::UiSystem::install(*engine_);
    ui.setSafeArea(options_.safeArea);
    ui.setPointSize(options_.pointSize);
    eng::Input::install(*engine_);
    auto& ads = eng::adsdk::AdSimulation::of(*engine_);
    ads.setFillRate(options_.ads.fill);
    ads.setLatency(options_.ads.latency);
    ads.setShowDuration(options_.ads.duration);
    ads.setSeed(options_.seed.value_or(0));
    content::registerScenes(*engine_);
}

GameApp::~GameApp() {
    recorder_.reset();
    player_.reset();
    engine_.reset();
    if (logSink_ >= 0) eng::Log::removeSink(logSink_);
}

eng::adsdk::AdSimulation& GameApp::ads() {
    return eng::adsdk::AdSimulation::of(*engine_);
}

bool GameApp::start(std::string& error, bool record) {
    auto& scenes = engine_->scenes();
    if (scenes.sceneCount() == 0) {
        error = "the build list holds no scene";
        return false;
    }
    if (!options_.scene.empty() && scenes.indexOf(options_.scene) < 0) {
        error = "unknown scene " + options_.scene;
        return false;
    }
    if (replay_) {
        player_ = std::make_unique<ReplayPlayer>(*engine_, std::move(*replay_));
        replay_.reset();
    } else if (record) {
        ReplayHeader h;
        h.game = gameVersion();
        h.seed = options_.seed;
        h.scene = options_.scene;
        h.fps = options_.fps;
        h.clock = options_.headless ? ReplayClock::Fixed : ReplayClock::Sum;
        h.adFill = options_.ads.fill;
        h.adLatency = options_.ads.latency;
        h.adDuration = options_.ads.duration;
        h.store = eng::encodePrefs(engine_->prefs().entries());
        recorder_ = std::make_unique<ReplayRecorder>(*engine_, std::move(h));
        // A player in a window can save the run from the level's panels.
        if (!options_.headless && keeper_)
            recorder_->offerShelf(std::move(keeper_), std::move(sharer_));
        else if (!options_.headless)
            recorder_->offerShelf((std::filesystem::path(dataDir_) / "replays").string());
    }
    scenes.load(options_.scene.empty() ? 0 : scenes.indexOf(options_.scene));
    engine_->flush();
    content::installTurnPhoneCard(*engine_);
    menus::installAwayPause(*engine_);
    menus::installEffectsVolume(*engine_);
    content::installNoticeCard(*engine_);
    // A player who bought a rifle must learn at once when it was not saved.
    eng::Engine& engine = *engine_;
    engine.prefs().setTroubleListener(
        [&engine](const std::string& notice) { menus::showNotice(engine, notice); });
    return true;
}

} // namespace app
