// What a player would mind losing is on disk the moment it happens: a game killed with SIGKILL
// on the very frame after a win or a purchase, with no ad filled (an ad's pause would save),
// keeps them. A polite signal ends a run with a save and exit code 0, and so does a window
// destroyed from outside or a display connection lost.

#include "LongshotRun.h"
#include "app/Bot.h"
#include "app/GameApp.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/RifleTable.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/store/PendingFileWriter.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int kFps = 60;
constexpr long kGiveUpFrames = kFps * 180L;
constexpr int kStartCoins = 5000;

// In a child process: plays as the headless host does and kills itself with SIGKILL right
// after the first frame that makes `reached` true. Exits 3 when it never does.
[[noreturn]] void playAndKill(const std::filesystem::path& dir, const std::string& scene, bool bot,
                              const std::string& script,
                              const std::function<bool(eng::Engine&)>& reached) {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.scene = scene;
    o.bot = bot;
    o.seed = 1;
    o.ads.fill = 0.0f;
    app::GameApp app(o);
    std::string error;
    if (!app.start(error)) ::_exit(2);
    eng::Engine& engine = app.engine();
    app::ScriptPlayer player(engine, app::parseInputScript(script).actions);
    std::optional<app::Bot> robot;
    if (bot) robot.emplace(engine);
    auto& ads = app.ads();
    const float dt = 1.0f / kFps;
    for (long frame = 0; frame < kGiveUpFrames; ++frame) {
        const double now = static_cast<double>(frame) * dt;
        player.runDue(now);
        ads.beginFrame(now);
        if (!ads.suspendsGame()) {
            if (robot) robot->step(dt);
            engine.frame(dt);
        }
        ads.endFrame(now);
        if (reached(engine)) ::raise(SIGKILL);
    }
    ::_exit(3);
}

// The files a save in flight keeps beside the store.
std::vector<std::filesystem::path> leftovers(const std::filesystem::path& store) {
    std::vector<std::filesystem::path> found;
    for (const auto& path :
         {eng::PendingFileWriter::pendingOf(store), eng::PendingFileWriter::claimedOf(store)})
        if (std::filesystem::exists(path)) found.push_back(path);
    return found;
}

struct KillCase {
    const char* name;
    const char* scene;
    bool bot;
    const char* script;
    const char* reachedKey; // the key whose write marks the moment
    std::function<void(const eng::PrefStore&)> check;
};

TEST(SaveAtOnce, KilledRightAfterAWinOrAPurchaseTheFileHoldsThem) {
    const int price = content::rifleTable()[1].price;
    const std::vector<KillCase> cases = {
        {"win", "5.Levels", true, "", "level1",
         [](const eng::PrefStore& p) {
             EXPECT_EQ(p.getInt("level1"), 1);
             // The run's coins go with the win.
             EXPECT_GT(p.getInt("cash"), kStartCoins);
         }},
        {"purchase", "3.GunSelection", false, "1.0 click GunNextButton\n1.5 click GunEquipButton\n",
         "gun1",
         [price](const eng::PrefStore& p) {
             EXPECT_EQ(p.getInt("gun1"), 1);
             EXPECT_EQ(p.getInt("cash"), kStartCoins - price);
         }},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Run run;
        run.prefs({{"cash", kStartCoins}, {"level", 1}, {"gun", 0}});
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string key = c.reachedKey;
            playAndKill(run.dataDir(), c.scene, c.bot, c.script,
                        [key](eng::Engine& e) { return e.prefs().getInt(key) == 1; });
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // The writer may not have finished: the save is in the pending file, the claimed one or
        // the store, and the next start takes it and leaves nothing beside the store.
        const auto file = run.dataDir() / eng::PrefStore::kFileName;
        const eng::PrefStore onDisk(file);
        c.check(onDisk);
        EXPECT_TRUE(leftovers(file).empty());
    }
}

// Starts longshot (headless or in a window) with no end, waits for its first log line, sends
// the signal and returns the exit code (-1 when it did not end within a minute).
int signalledExit(e2e::Run& run, int signal, bool window) {
    const auto log = run.dataDir() / "log.txt";
    std::vector<std::string> args{
        "--data-dir", run.dataDir().string(), "--scene", "1.MainMenu", "--log", log.string()};
    if (!window) args.push_back("--headless");
    const pid_t pid = e2e::Run::start(args, "/dev/null", run.dataDir() / "err.txt");
    if (pid <= 0) return -1;
    for (int i = 0; i < 600 && e2e::readLines(log).empty(); ++i)
        std::this_thread::sleep_for(50ms);
    ::kill(pid, signal);
    int status = 0;
    for (int i = 0; i < 1200; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(50ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

TEST(SaveAtOnce, PoliteSignalsSaveAndExitZeroInBothHosts) {
    // The window host only where there is a display to open it on.
    const bool display = std::getenv("DISPLAY") != nullptr;
    for (bool window : {false, true}) {
        if (window && !display) continue;
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(window ? "window, " : "headless, ") + "signal " +
                         std::to_string(signal));
            e2e::Run run;
            EXPECT_EQ(signalledExit(run, signal, window), 0);
            // A fresh folder gets its store only from the save on the way out, which waits for
            // the writer.
            const auto file = run.dataDir() / eng::PrefStore::kFileName;
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_TRUE(leftovers(file).empty());
        }
    }
}

// On a virtual screen of its own: a window destroyed from outside (the window manager's close
// of last resort) or the client's connection killed (xdotool windowkill) ends the run as a stop
// signal does: one log line, the store saved, the summary printed, exit 0, no Xlib complaint.
TEST(SaveAtOnce, AWindowDestroyedOrItsDisplayLostEndsAsCleanlyAsASignal) {
    if (!e2e::onPath("xvfb-run") || !e2e::onPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::pair<const char*, const char*> cases[] = {
        {"windowclose", "Desktop host: the window was destroyed from outside; quitting"},
        {"windowkill", "Desktop host: the display connection was lost; quitting"},
    };
    for (const auto& [action, line] : cases) {
        SCOPED_TRACE(action);
        e2e::Run run;
        const auto log = run.dataDir() / "log.txt";
        const auto out = run.dataDir() / "out.txt";
        const auto err = run.dataDir() / "err.txt";
        std::ostringstream script;
        script << e2e::windowGameCommand() << " --data-dir '" << run.dataDir().string()
               << "' --scene 1.MainMenu --summary"
               << " --log '" << log.string() << "' >'" << out.string() << "' 2>'" << err.string()
               << "' & game=$!\n"
               << "i=0; until grep -q '^Desktop host: window' '" << log.string()
               << "' 2>/dev/null || [ $i -ge 600 ]; do sleep 0.05; i=$((i+1)); done\n"
               << "window=$(timeout 30 xdotool search --sync --pid $game | head -n 1)\n"
               << "xdotool " << action << " \"$window\"\n"
               << "(sleep 60; kill -9 $game) 2>/dev/null & watchdog=$!\n"
               << "wait $game; code=$?\nkill $watchdog 2>/dev/null\nexit $code\n";
        const int status = e2e::onOwnScreen(run.script(script.str(), "end-window.sh"));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        const std::vector<std::string> lines = e2e::readLines(log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << e2e::readText(log);
        const std::string errors = e2e::readText(err);
        EXPECT_EQ(errors.find("X Error"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("XIO"), std::string::npos) << errors;
        EXPECT_TRUE(nlohmann::json::parse(e2e::readText(out), nullptr, false).is_object());
        const auto file = run.dataDir() / eng::PrefStore::kFileName;
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_TRUE(leftovers(file).empty());
    }
}

} // namespace
