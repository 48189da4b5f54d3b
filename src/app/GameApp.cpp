/*
 * Turns the parsed options into an engine that is ready to run, and takes it down again. The
 * constructor sets up the data folder and the store, then the seed, the screen size and the log
 * file, then the services and the ad settings, and registers the game's scenes last; no scene is
 * loaded until start(). The log and the ad simulation outlive this object, so the destructor takes
 * back what was hooked into them.
 */
#include "GameApp.h"

#include "content/Game.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

#include <filesystem>
#include <fstream>

namespace eng {

GameApp::GameApp(const HostOptions& options)
    : options_(options), engine_(std::make_unique<Engine>()) {
    std::filesystem::path dir = options.dataDir.empty() ? PrefStore::defaultDataDir()
                                                        : std::filesystem::path(options.dataDir);
    // With an error code the call reports failure instead of throwing, so a folder that can't be
    // made costs a warning and the run goes on.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::warning("Could not create the data folder " + dir.string() + ": " + ec.message());
    engine_->setPrefs(std::make_unique<PrefStore>(dir / PrefStore::kFileName));
    if (options.seed) engine_->random().setSeed(*options.seed);
    // A run without a window opens no browser either; the log says what a player would see.
    if (options.headless)
        engine_->setUrlOpener([](const std::string& url) {
            Log::info(std::string(kHeadlessUrlNote) + url);
            return true;
        });
    engine_->setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});

    if (!options.logFile.empty()) {
        auto file = std::make_shared<std::ofstream>(options.logFile, std::ios::trunc);
        if (!*file) {
            Log::warning("Could not open the log file " + options.logFile);
        } else {
            // The sink shares ownership of the stream, which keeps the file open after the
            // constructor returns.
            logSink_ = Log::addSink([file](LogLevel, const std::string& line) {
                *file << line << '\n';
                // Flushing each line keeps the log complete up to the last message if the process
                // dies.
                file->flush();
            });
        }
    }
    // Services go in before the first scene: systems must not be added while a frame runs.
    AudioSystem::install(*engine_);
    PhysicsWorld::of(*engine_);
    UiSystem::install(*engine_);
    Input::install(*engine_);
    auto& ads = adsdk::AdSimulation::instance();
    ads.setFillRate(options.ads.fill);
    ads.setLatency(options.ads.latency);
    ads.setShowDuration(options.ads.duration);
    // Without --seed the ads get 0, while the engine's own random generator is left as it was
    // built.
    ads.setSeed(options.seed.value_or(0));
    Engine* engine = engine_.get();
    ads.setPauseHandler([engine](bool paused) { engine->notifyAppPause(paused); });
    content::registerScenes(*engine_);
}

GameApp::~GameApp() {
    // The pause handler holds a raw engine pointer, so it must go before the engine does. The log
    // sink goes last and still records what the engine logs while it is torn down.
    adsdk::AdSimulation::instance().setPauseHandler({});
    engine_.reset();
    if (logSink_ >= 0) Log::removeSink(logSink_);
}

bool GameApp::start(std::string& error) {
    auto& scenes = engine_->scenes();
    if (scenes.sceneCount() == 0) {
        error = "the build list holds no scene";
        return false;
    }
    // A negative index means the name is not in the build list; an empty name skips this check and
    // loads scene 0.
    if (!options_.scene.empty() && scenes.indexOf(options_.scene) < 0) {
        error = "unknown scene " + options_.scene;
        return false;
    }
    scenes.load(options_.scene.empty() ? 0 : scenes.indexOf(options_.scene));
    engine_->flush();
    return true;
}

} // namespace eng
