// Ten minutes of host time of random, seeded input over every screen and every level, in this
// process so that the log's levels and the engine's live objects can be read: no error line,
// and no scene that holds more objects each time it is entered. Then a few random runs killed
// with SIGKILL at random moments: the store on disk parses and holds every finished save.

#include "LongshotRun.h"
#include "app/Bot.h"
#include "app/GameApp.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PendingFileWriter.h"
#include "platform/store/PrefBackend.h"
#include "platform/store/PrefCodec.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace eng;
using namespace app;

constexpr int kFps = 60;
constexpr double kSoakSeconds = 600.0;
constexpr std::uint64_t kSeed = 2024;
constexpr int kLevels = 8;
// Objects are counted this many frames after a scene comes in, once its first steps ran.
constexpr int kCountAfterFrames = 2;
// Ends the run; everything else may be pressed.
constexpr const char* kQuitButton = "ExitQuitButton";

bool shown(const Handle<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// Presses, sticks and taps at random, at rates that suit the screen it is on; in a level it
// either lets the bot play or plays wildly itself, so levels are won as well as lost and left.
class RandomPlayer {
  public:
    RandomPlayer(Engine& engine, std::uint64_t seed) : engine_(engine), rng_(seed) {}

    /// Levels the player has entered, by number.
    const std::set<int>& levelsEntered() const { return levelsEntered_; }

    /// A new scene came in.
    void sceneEntered() {
        bot_.reset();
        botPlays_ = chance(0.6);
        if (LevelManager* lm = LevelManager::Instance();
            lm && engine_.scenes().activeName() == Helper::Scenes::Levels)
            levelsEntered_.insert(lm->GetCurrentLevel() + 1);
    }

    /// Decides this frame's input; call it before the frame, `dt` seconds long.
    void beforeFrame(float dt) {
        dt_ = dt;
        if (appPausedFor_ > 0.0f && (appPausedFor_ -= dt) <= 0.0f) engine_.notifyAppPause(false);
        if (appPausedFor_ <= 0.0f && perSecond(1.0 / 40.0)) {
            engine_.notifyAppPause(true);
            appPausedFor_ = uniform(0.3f, 3.0f);
        }
        GameManager* gm = GameManager::Instance.get();
        const bool inLevel = gm && engine_.scenes().activeName() == Helper::Scenes::Levels;
        const bool playing = inLevel && gm->isGame;
        const bool ended =
            inLevel && (shown(gm->levelCompletePanel) || shown(gm->levelFailedPanel));
        const double clicksPerSecond = !inLevel ? 1.5 : playing ? 1.0 / 20.0 : ended ? 0.7 : 0.4;
        if (perSecond(clicksPerSecond)) clickSomething();
        if (perSecond(0.1)) moveASlider();
        if (perSecond(0.3)) tapTheScreen();
        if (playing && botPlays_) {
            if (!bot_) bot_.emplace(engine_);
            bot_->step(dt);
        } else if (playing) {
            playWildly();
        }
    }

    /// Lifts the pointer a tap pressed on the frame before.
    void afterFrame() {
        if (!tapAt_) return;
        if (UiSystem* ui = UiSystem::find(engine_)) ui->pointerUp(kTapPointer, *tapAt_);
        tapAt_.reset();
    }

  private:
    static constexpr PointerId kTapPointer = 7;
    static constexpr PointerId kPressPointer = 8;

    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    bool perSecond(double rate) { return chance(rate * dt_); }
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    template <class T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }

    // Ways back, and replays while some level is still unplayed, are pressed less often than
    // ways on, so that ten minutes reach every level.
    Button* pickForward(const std::vector<Button*>& buttons) {
        const bool unplayed = levelsEntered_.size() < static_cast<std::size_t>(kLevels);
        std::vector<double> weights;
        for (Button* b : buttons) {
            const std::string& n = b->gameObject().name();
            const bool back = n.find("Back") != std::string::npos;
            const bool replay = n.find("Restart") != std::string::npos ||
                                n.find("PlayAgain") != std::string::npos ||
                                n.find("Retry") != std::string::npos;
            weights.push_back(back ? 0.25 : replay && unplayed ? 0.25 : 1.0);
        }
        return buttons[std::discrete_distribution<std::size_t>(weights.begin(),
                                                               weights.end())(rng_)];
    }

    // The controls a finger could work now: shown, working, and on top where it lands.
    template <class T> std::vector<T*> workable() const {
        std::vector<T*> found;
        const UiSystem* ui = UiSystem::find(engine_);
        for (GameObject* o : engine_.allObjects()) {
            T* c = o->getComponent<T>();
            if (c && ui && !o->destroying() && o->name() != kQuitButton &&
                ui->controlAt(c->screenRect().center()) == c)
                found.push_back(c);
        }
        return found;
    }

    // Presses a button with a finger, at its centre.
    void clickSomething() {
        UiSystem* ui = UiSystem::find(engine_);
        std::vector<Button*> buttons = workable<Button>();
        if (!ui || buttons.empty()) return;
        // Levels not yet played first, so that ten minutes reach every one of them.
        for (int n = 1; n <= kLevels; ++n) {
            const std::string name = "LevelButton" + std::to_string(n);
            auto it = std::find_if(buttons.begin(), buttons.end(),
                                   [&](Button* b) { return b->gameObject().name() == name; });
            if (!levelsEntered_.count(n) && it != buttons.end() && chance(0.8)) {
                buttons = {*it};
                break;
            }
        }
        const Vec2 at = pickForward(buttons)->screenRect().center();
        ui->pointerDown(kPressPointer, at);
        ui->pointerUp(kPressPointer, at);
    }

    void moveASlider() {
        UiSystem* ui = UiSystem::find(engine_);
        const std::vector<Slider*> sliders = workable<Slider>();
        if (ui && !sliders.empty())
            ui->setSlider(pick(sliders)->gameObject().name(), uniform(0.0f, 1.0f));
    }

    void tapTheScreen() {
        UiSystem* ui = UiSystem::find(engine_);
        if (!ui || tapAt_) return;
        const Vec2 size = engine_.screenSize();
        const Vec2 at{uniform(0.0f, size.x), uniform(0.0f, size.y)};
        if (Control* c = ui->controlAt(at); c && c->gameObject().name() == kQuitButton) return;
        tapAt_ = at;
        ui->pointerDown(kTapPointer, at);
    }

    void playWildly() {
        Input* input = engine_.service<Input>();
        if (!input) return;
        ScriptSource& s = input->script();
        if (perSecond(3.0))
            s.setAxis(chance(0.5) ? InputAxis::MouseX : InputAxis::MouseY, uniform(-1.0f, 1.0f),
                      uniform(0.1f, 1.0f));
        if (perSecond(0.2))
            s.setAxis(chance(0.5) ? InputAxis::Horizontal : InputAxis::Vertical,
                      uniform(-1.0f, 1.0f), uniform(0.2f, 1.0f));
        if (perSecond(0.6)) s.hold(InputButton::Fire1, uniform(0.02f, 0.4f));
        if (perSecond(0.3)) s.tap(InputButton::Fire2);
        if (perSecond(0.05)) s.tap(InputButton::Jump);
        if (perSecond(0.2)) s.hold(Key::LeftShift, uniform(0.5f, 3.0f));
        if (perSecond(0.15)) s.tap(Key::R);
        if (perSecond(0.1)) s.tap(Key::Q);
        if (perSecond(0.03)) s.tap(Key::Escape);
    }

    Engine& engine_;
    std::mt19937_64 rng_;
    float dt_ = 0.0f;
    float appPausedFor_ = 0.0f;
    std::optional<Vec2> tapAt_;
    bool botPlays_ = false;
    std::optional<Bot> bot_;
    std::set<int> levelsEntered_;
};

// Counts the live objects of each scene as it comes in; the first visit sets what that scene
// (a level's scene, per level) may hold.
class ObjectWatch {
  public:
    explicit ObjectWatch(Engine& engine) : engine_(engine) {}

    /// True on the frame a new scene came in.
    bool afterFrame() {
        Scene* scene = engine_.scenes().activeScene();
        const bool entered = scene && (!sentinel_ || &sentinel_->scene() != scene);
        if (entered) {
            std::vector<GameObject*> roots = scene->roots();
            sentinel_ = roots.empty() ? nullptr : roots.front();
            framesIn_ = 0;
        }
        if (++framesIn_ == kCountAfterFrames) count(*scene);
        return entered;
    }

    /// One line per visit that came in with more objects than the scene's first visit.
    std::vector<std::string> growth;
    /// Visits to a scene (a level, per level) seen before.
    int revisits() const { return revisits_; }

  private:
    void count(const Scene& scene) {
        std::string key = scene.name();
        if (LevelManager* lm = LevelManager::Instance(); lm && key == Helper::Scenes::Levels)
            key += " level " + std::to_string(lm->GetCurrentLevel() + 1);
        const std::size_t live = ObjectRegistry::liveCount();
        auto [first, isNew] = firstVisit_.try_emplace(key, live);
        if (isNew) return;
        ++revisits_;
        if (live > first->second)
            growth.push_back(key + ": " + std::to_string(first->second) +
                             " live objects on the first visit, " + std::to_string(live) +
                             " on a later one");
    }

    Engine& engine_;
    Handle<GameObject> sentinel_;
    int framesIn_ = 0;
    std::map<std::string, std::size_t> firstVisit_;
    int revisits_ = 0;
};

// One host frame of random play as the headless host runs it; true when a scene came in.
bool playFrame(Engine& engine, RandomPlayer& player, ObjectWatch& watch, long frame) {
    const float dt = 1.0f / kFps;
    const double now = frame * static_cast<double>(dt);
    auto& ads = adsdk::AdSimulation::of(engine);
    bool entered = false;
    ads.beginFrame(now);
    if (!ads.suspendsGame()) {
        player.beforeFrame(dt);
        engine.frame(dt);
        player.afterFrame();
        entered = watch.afterFrame();
        if (entered) player.sceneEntered();
    }
    ads.endFrame(now + dt);
    return entered;
}

TEST(Soak, TenMinutesOfRandomInputOverEveryScreenAndLevel) {
    e2e::Run folder;
    nlohmann::json prefs = {{"cash", 1000000}};
    for (int i = 0; i < kLevels; ++i)
        prefs["level" + std::to_string(i)] = 1;
    folder.prefs(prefs);

    LogCapture log;
    Log::setConsoleEnabled(false);
    HostOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir().string();
    options.seed = kSeed;
    options.fps = kFps;
    GameApp app(options);
    Engine& engine = app.engine();
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;

    RandomPlayer player(engine, kSeed);
    ObjectWatch watch(engine);
    std::set<std::string> screens;
    const float dt = 1.0f / kFps;
    long frame = 0;
    for (; frame * static_cast<double>(dt) < kSoakSeconds && !engine.quitRequested(); ++frame)
        if (playFrame(engine, player, watch, frame)) screens.insert(engine.scenes().activeName());
    engine.notifyAppQuit();

    EXPECT_FALSE(engine.quitRequested());
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    for (const std::string& g : watch.growth)
        ADD_FAILURE() << g;
    EXPECT_GT(watch.revisits(), 0);
    EXPECT_EQ(screens.size(), static_cast<std::size_t>(engine.scenes().sceneCount()));
    EXPECT_EQ(player.levelsEntered().size(), static_cast<std::size_t>(kLevels));
}

// Saves of the store, reported through a pipe as each starts and as each ends, so that the
// process that kills this one knows which stores may be on disk.
class ReportingBackend final : public PrefBackend {
  public:
    ReportingBackend(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    Loaded load(const WholeCheck& whole) override { return file_.load(whole); }
    eng::SaveFailure save(std::string_view bytes) override {
        report(kStarted, bytes);
        eng::SaveFailure error = file_.save(bytes);
        if (!error.failed()) report(kDone, bytes);
        return error;
    }
    void flush() override { file_.flush(); }
    std::vector<std::string> lateFailures() override { return file_.lateFailures(); }
    SetAside setAside() override { return file_.setAside(); }
    std::string describe() const override { return file_.describe(); }

    static constexpr char kStarted = 'S';
    static constexpr char kDone = 'D';

  private:
    void report(char kind, std::string_view bytes) {
        const auto size = static_cast<std::uint32_t>(bytes.size());
        std::string message(1, kind);
        message.append(reinterpret_cast<const char*>(&size), sizeof size);
        message.append(bytes);
        for (std::string_view rest = message; !rest.empty();) {
            const ssize_t put = ::write(fd_, rest.data(), rest.size());
            if (put <= 0) ::_exit(3);
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    PrefFileBackend file_;
    int fd_;
};

// In a child process: random play from a random screen, every save reported, until killed.
[[noreturn]] void playUntilKilled(const std::filesystem::path& dir, std::uint64_t seed, int fd) {
    Log::setConsoleEnabled(false);
    HostOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = seed;
    options.fps = kFps;
    const char* const scenes[] = {Helper::Scenes::MainMenu, Helper::Scenes::LevelSelection,
                                  Helper::Scenes::GunSelection, Helper::Scenes::Levels};
    options.scene = scenes[seed % std::size(scenes)];
    GameApp app(options);
    Engine& engine = app.engine();
    engine.setPrefs(std::make_unique<PrefStore>(
        std::make_unique<ReportingBackend>(dir / PrefStore::kFileName, fd)));
    engine.prefs().setInt(Helper::PrefKeys::Level, static_cast<int>(seed % kLevels) + 1);
    std::string error;
    if (!app.start(error)) ::_exit(2);
    RandomPlayer player(engine, seed);
    ObjectWatch watch(engine);
    for (long frame = 0; !engine.quitRequested(); ++frame)
        playFrame(engine, player, watch, frame);
    ::_exit(0);
}

// The stores that a killed run may have left: the last whole save, or the one in flight.
struct Reported {
    std::optional<std::string> done;
    std::optional<std::string> inFlight;
};

// Reads the reports until the child is gone; `sawDone` turns true at the first finished save.
Reported readReports(int fd, std::atomic<bool>& sawDone) {
    Reported r;
    std::string buffer;
    char chunk[65536];
    constexpr std::size_t kHead = 1 + sizeof(std::uint32_t);
    std::size_t at = 0;
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        buffer.append(chunk, static_cast<std::size_t>(got));
        while (at + kHead <= buffer.size()) {
            std::uint32_t size = 0;
            std::memcpy(&size, buffer.data() + at + 1, sizeof size);
            if (at + kHead + size > buffer.size()) break;
            std::string bytes = buffer.substr(at + kHead, size);
            if (buffer[at] == ReportingBackend::kDone) {
                r.done = std::move(bytes);
                r.inFlight.reset();
                sawDone = true;
            } else {
                r.inFlight = std::move(bytes);
            }
            at += kHead + size;
        }
    }
    return r;
}

TEST(Soak, KilledAtRandomMomentsOfRandomRunsTheStoreKeepsEveryFinishedSave) {
    const int runs = std::getenv("LONGSHOT_E2E_QUICK") ? 2 : 6;
    std::mt19937_64 random(kSeed);
    int saves = 0;
    for (int i = 0; i < runs; ++i) {
        const std::uint64_t seed = random();
        SCOPED_TRACE("run " + std::to_string(i) + ", seed " + std::to_string(seed));
        e2e::Run folder;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            playUntilKilled(folder.dataDir(), seed, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        Reported reported;
        std::atomic<bool> sawDone = false;
        std::thread reader([&] { reported = readReports(pipeFds[0], sawDone); });
        // Every other run is killed a random moment after its first finished save, however slow
        // the machine; the others at a random moment of their first seconds, start included.
        if (i % 2 == 1) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!sawDone && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 2700));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        reader.join();
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // Newest first, a kill leaves the pending save, the claimed one and the store, each
        // whole; the newest is the one the next start takes.
        const auto file = folder.dataDir() / PrefStore::kFileName;
        std::optional<std::string> newest;
        for (const auto& path :
             {PendingFileWriter::pendingOf(file), PendingFileWriter::claimedOf(file), file}) {
            if (!std::filesystem::exists(path)) continue;
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const PrefDecoded decoded = decodePrefs(bytes);
            ASSERT_TRUE(decoded.ok) << path << ": " << decoded.error;
            EXPECT_TRUE(decoded.dropped.empty());
            if (!newest) newest = bytes;
        }
        if (!reported.done && !reported.inFlight) {
            EXPECT_FALSE(newest.has_value());
            continue;
        }
        // Killed in the first save: before its rename there is no file yet, and nothing is lost.
        if (!reported.done && !newest) continue;
        ASSERT_TRUE(newest.has_value());
        // The last finished save is there whole, unless the save in flight already replaced it.
        EXPECT_TRUE(newest == reported.done || newest == reported.inFlight) << *newest;
        EXPECT_EQ(PrefStore(file).entries(), decodePrefs(*newest).entries);
        saves += reported.done.has_value();
    }
    EXPECT_GT(saves, 0) << "no run got as far as a save";
}

} // namespace
