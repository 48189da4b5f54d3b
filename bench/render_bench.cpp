// Frames at 1280 x 720 under whatever GL the machine has (the test machine's software
// renderer): a level-sized fixture of about 3000 shapes, a field of 1000 of the game's soldiers,
// live play of level 1, scoped and not, and the heaviest levels' frames simulated and drawn.
// Also the game's cold start: process start to the first drawn frame of the splash, and to the
// first drawn frame of the main menu. Needs a display (a virtual one will do).

#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "content/assets/SoldierModel.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Color.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "render/GlWindow.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "support/BenchSummary.h"
#include "support/ChildRun.h"
#include "support/LevelRun.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>

namespace {

using namespace eng;
using app::DesktopHost;
using app::GameApp;
using app::HostOptions;
using app::parseInputScript;
using app::ScriptPlayer;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kShapes = 3000;

class Diorama {
  public:
    explicit Diorama(Engine& engine) : engine_(engine) {}

    /// Fills the field with about `shapes` shapes.
    int build(int shapes) {
        put(PrimitiveShape::Plane, {0, 0, 300}, {1200, 1, 1200}, 0xd8c39a);
        for (int i = 0; i < 14; ++i)
            put(PrimitiveShape::Box, {-420.0f + i * 65.0f, 8.0f, 520.0f + u() * 60.0f},
                {90.0f, 30.0f + u() * 50.0f, 60.0f}, 0x8d8275, u() * 40.0f - 20.0f);
        MeshPtr truck = truckMesh();
        while (count_ < shapes) {
            Vec3 at{(u() - 0.5f) * 300.0f, 0.0f, 30.0f + u() * 380.0f};
            float k = u();
            if (k < 0.12f)
                house(at);
            else if (k < 0.3f)
                tree(at);
            else if (k < 0.45f)
                sandbags(at);
            else if (k < 0.6f)
                cover(at);
            else if (k < 0.64f)
                parked(truck, at);
            else if (k < 0.8f)
                soldier(at);
            else
                rock(at);
        }
        return count_;
    }

  private:
    float u() { return dist_(rng_); }

    GameObject& put(PrimitiveShape s, Vec3 p, Vec3 scale, std::uint32_t hex, float yaw = 0.0f,
                    GameObject* parent = nullptr) {
        auto& o = engine_.createObject("shape", parent);
        o.transform().setLocalPosition(p);
        o.transform().setLocalScale(scale);
        o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        o.addComponent<MeshRenderer>(s, colorFromHex(hex));
        ++count_;
        return o;
    }

    static MeshPtr truckMesh() {
        MeshBuilder b;
        b.addBox({0, 1.0f, 0}, {2.4f, 1.0f, 6.0f}, colorFromHex(0x5a6236));
        b.addBox({0, 2.2f, 2.0f}, {2.3f, 1.4f, 1.8f}, colorFromHex(0x5a6236));
        for (int w = 0; w < 3; ++w)
            for (int side = -1; side <= 1; side += 2)
                b.addShape(PrimitiveShape::Cylinder,
                           glm::translate(Mat4(1), Vec3(side * 1.25f, 0.5f, -2.0f + w * 2.0f)) *
                               glm::rotate(Mat4(1), 1.5708f, Vec3(0, 0, 1)) *
                               glm::scale(Mat4(1), Vec3(1.0f, 0.4f, 1.0f)),
                           colorFromHex(0x2a2a2a));
        return b.build("truck");
    }

    void house(Vec3 at) {
        float w = 6 + u() * 6, h = 4 + u() * 5, yaw = u() * 90;
        put(PrimitiveShape::Box, at + Vec3(0, h / 2, 0), {w, h, w * 0.8f}, 0xb9b4aa, yaw);
        put(PrimitiveShape::Cone, at + Vec3(0, h + 1.2f, 0), {w * 1.25f, 2.4f, w * 1.05f}, 0x9c4a36,
            yaw);
    }
    void tree(Vec3 at) {
        put(PrimitiveShape::Cylinder, at + Vec3(0, 1, 0), {0.4f, 2.0f, 0.4f}, 0x7a5a3a);
        put(PrimitiveShape::Cone, at + Vec3(0, 3.5f, 0), {2.6f, 4.0f, 2.6f}, 0x6b7a3a);
    }
    void sandbags(Vec3 at) {
        for (int b = 0; b < 3; ++b)
            put(PrimitiveShape::Capsule, at + Vec3(b * 0.9f, 0.25f, 0), {0.5f, 0.45f, 0.9f},
                0xa7a35a, 90);
    }
    void cover(Vec3 at) {
        put(PrimitiveShape::Cylinder, at + Vec3(0, 0.6f, 0), {0.8f, 1.2f, 0.8f}, 0x5a6236);
        put(PrimitiveShape::Box, at + Vec3(1.2f, 0.5f, 0), {1, 1, 1}, 0x7a5a3a, u() * 90);
    }
    void parked(const MeshPtr& truck, Vec3 at) {
        auto& o = engine_.createObject("truck");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, u() * 360, 0});
        o.addComponent<MeshRenderer>(truck);
        ++count_;
    }
    void soldier(Vec3 at) {
        auto& root = engine_.createObject("soldier");
        root.transform().setPosition(at);
        root.transform().setEulerAngles({0, 180 + (u() - 0.5f) * 60, 0});
        put(PrimitiveShape::Capsule, {0, 1.25f, 0}, {0.5f, 0.4f, 0.32f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0, 1.35f, 0}, {0.52f, 0.1f, 0.34f}, 0xa8402f, 0, &root);
        put(PrimitiveShape::Sphere, {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f}, 0xd2a27a, 0, &root);
        put(PrimitiveShape::Sphere, {0, 1.88f, 0}, {0.34f, 0.22f, 0.34f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {-0.12f, 0.45f, 0}, {0.16f, 0.9f, 0.2f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0.12f, 0.45f, 0}, {0.16f, 0.9f, 0.2f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0.2f, 1.3f, 0.3f}, {0.08f, 0.08f, 1.0f}, 0x2a2a2a, 0, &root);
    }
    void rock(Vec3 at) {
        float s = 0.5f + u() * 2.5f;
        put(PrimitiveShape::Sphere, at + Vec3(0, s * 0.3f, 0), {s * 1.4f, s * 0.8f, s}, 0x8d8275,
            u() * 180);
    }

    Engine& engine_;
    std::mt19937 rng_{7};
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
    int count_ = 0;
};

// A hidden window lending its context, the renderer and a 1280 x 720 target; the window goes
// last (member order), after the GL objects made in its context.
class Offscreen {
  public:
    /// Opens everything; false with the benchmark skipped when there is no display or no GL.
    bool open(benchmark::State& state) {
        GlWindowConfig config;
        config.hidden = true;
        config.vsync = false;
        std::string error;
        if (!window_.open(config, error)) {
            state.SkipWithError(("no display: " + error).c_str());
            return false;
        }
        renderer_ = std::make_unique<Renderer>();
        target_ = std::make_unique<RenderTarget>();
        if (!renderer_->init() || !target_->create(kWidth, kHeight)) {
            state.SkipWithError("no OpenGL 3.3 drawing");
            return false;
        }
        target_->bind();
        return true;
    }
    ~Offscreen() {
        if (!window_.isOpen()) return;
        window_.makeCurrent();
        RenderTarget::unbind();
        target_.reset();
        renderer_.reset();
    }
    Renderer& renderer() { return *renderer_; }
    /// Draws a frame and waits for it: the software rasteriser works behind the calls.
    void drawFinished(const Engine& engine) {
        renderer_->drawFrame(engine, kWidth, kHeight);
        glFinish();
    }

  private:
    GlWindow window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

void countersOf(benchmark::State& state, const Renderer& renderer) {
    state.counters["drawn"] = renderer.sceneStats().instances;
    state.counters["draw_calls"] = renderer.sceneStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.sceneStats().triangles);
    state.counters["screen_draw_calls"] = renderer.screenDrawCalls();
    state.counters["shadow_draw_calls"] = renderer.sceneStats().shadowDrawCalls;
    state.counters["shadow_triangles"] = static_cast<double>(renderer.sceneStats().shadowTriangles);
}

/// One empty scene at the bench's screen size, lit, with a camera at the firing spot.
void openField(Engine& engine) {
    engine.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    engine.scenes().addScene("bench", [](Scene&) {});
    engine.scenes().load(0);
    engine.flush();
    engine.createObject("environment").addComponent<Environment>();
    auto& cam = engine.createObject("camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.0f, 6.0f, -10.0f});
    cam.transform().setEulerAngles({6.0f, 0.0f, 0.0f});
    cam.addComponent<Camera>().fieldOfView = 55.0f;
}

/// Times drawing the field as it stands, after a few frames that settle the caches.
void timeFrames(benchmark::State& state, Offscreen& gpu, Engine& engine) {
    engine.flush();
    for (int warm = 0; warm < 3; ++warm)
        gpu.drawFinished(engine);
    for (auto _ : state)
        gpu.drawFinished(engine);
    countersOf(state, gpu.renderer());
}

void BM_RenderFrame3000Shapes(benchmark::State& state) {
    Offscreen gpu;
    if (!gpu.open(state)) return;
    Engine engine;
    openField(engine);
    state.counters["shapes"] = Diorama(engine).build(kShapes);
    timeFrames(state, gpu, engine);
}
BENCHMARK(BM_RenderFrame3000Shapes)->Unit(benchmark::kMillisecond);

// The game's own soldier model, 1000 of them standing in ranks across the field from 20 to
// 420 units out, in front of the same camera as the shapes.
constexpr int kSoldiers = 1000;

void BM_RenderFrame1000Soldiers(benchmark::State& state) {
    Offscreen gpu;
    if (!gpu.open(state)) return;
    Engine engine;
    openField(engine);
    auto& ground = engine.createObject("ground");
    ground.transform().setPosition({0.0f, 0.0f, 300.0f});
    ground.transform().setLocalScale({1200.0f, 1.0f, 1200.0f});
    ground.addComponent<MeshRenderer>(PrimitiveShape::Plane, colorFromHex(0xd8c39a));
    constexpr int kPerRank = 40;
    for (int i = 0; i < kSoldiers; ++i) {
        const int rank = i / kPerRank, file = i % kPerRank;
        const float z = 20.0f + static_cast<float>(rank) * 16.0f;
        const float spread = 0.2f + z * 0.009f; // wider ranks further out, inside the view
        auto& root = engine.createObject("soldier");
        root.transform().setPosition(
            {(static_cast<float>(file) - kPerRank * 0.5f) * spread * 2.0f, 0.0f, z});
        root.transform().setEulerAngles({0.0f, 180.0f + static_cast<float>(file % 7) * 9.0f, 0.0f});
        content::models::soldier(root);
    }
    state.counters["soldiers"] = kSoldiers;
    timeFrames(state, gpu, engine);
}
BENCHMARK(BM_RenderFrame1000Soldiers)->Unit(benchmark::kMillisecond);

/// Keeps the game's chatter off the console while alive; warnings and errors still show.
class QuietLog {
  public:
    QuietLog() {
        Log::setConsoleEnabled(false);
        sink_ = Log::addSink([](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    ~QuietLog() {
        Log::removeSink(sink_);
        Log::setConsoleEnabled(true);
    }

  private:
    int sink_ = -1;
};

/// Spreads of drawn frames, by benchmark, milliseconds; filled as they run.
std::map<std::string, bench::Spread>& spreads() {
    static std::map<std::string, bench::Spread> all;
    return all;
}

// Level 1 as a returning player enters it: the intro skipped, then live play, scoped (the skip
// leaves the rifle scoped) or with the scope taken off again. Every frame is simulated, then
// drawn; the drawing is timed.
constexpr const char* kLevel1Scoped = "0.5 click \"SkipButton\"\n";
constexpr const char* kLevel1Unscoped = "0.5 click \"SkipButton\"\n1.0 tap Fire2\n";
constexpr double kLevel1RunIn = 1.5; // host seconds of play before the frames are timed
constexpr int kLiveFrames = 300;     // five seconds of play

/// The look of the game before its sunlight: no shadows, clouds, sun disc or contact shade, on
/// every environment of the scene. The same frames drawn both ways give the look's cost as a
/// ratio measured in one run.
void plainLook(Engine& engine) {
    for (Environment* env : engine.findObjectsOfType<Environment>()) {
        env->shadows = false;
        env->cloudCover = 0.0f;
        env->sunDiscSize = 0.0f;
        env->contactShade = 0.0f;
    }
}

void BM_RenderFrameLevel1(benchmark::State& state) {
    const bool scoped = state.range(0) != 0;
    const bool plain = state.range(1) != 0;
    QuietLog quiet;
    Offscreen gpu;
    if (!gpu.open(state)) return;
    bench::ScratchDir data("longshot-render-bench");
    HostOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.scene = Helper::Scenes::Levels;
    options.seed = 1;
    options.width = kWidth;
    options.height = kHeight;
    GameApp app(options);
    Engine& engine = app.engine();
    engine.setPrefs(std::make_unique<PrefStore>());
    engine.prefs().setInt(Helper::PrefKeys::Level, 1);
    engine.prefs().setInt(indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, 0), 1);
    std::string error;
    if (!app.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ScriptPlayer script(engine, parseInputScript(scoped ? kLevel1Scoped : kLevel1Unscoped).actions);
    const double dt = 1.0 / options.fps;
    int frame = 0;
    auto step = [&] {
        script.runDue(frame * dt);
        engine.frame(static_cast<float>(dt));
        ++frame;
    };
    while (frame * dt < kLevel1RunIn)
        step();
    GameManager* gm = GameManager::Instance.get();
    GunHanddle* weapon = GunHanddle::Instance();
    Gun* rifle = weapon ? weapon->CurrentGun.get() : nullptr;
    if (!gm || !gm->isGame || !rifle || rifle->Zooming != scoped) {
        state.SkipWithError("level 1 did not reach play as asked");
        return;
    }
    gpu.renderer().setAdSimulation(&adsdk::AdSimulation::of(engine));
    if (plain) plainLook(engine);
    for (int warm = 0; warm < 3; ++warm)
        gpu.drawFinished(engine);
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < kLiveFrames; ++i) {
            step();
            const std::int64_t t0 = bench::nowNs();
            gpu.drawFinished(engine);
            ms.push_back(static_cast<double>(bench::nowNs() - t0) / 1e6);
        }
        const bench::Spread spread = bench::spreadOf(ms);
        spreads()[std::string(scoped ? "level1_scoped" : "level1_unscoped") +
                  (plain ? "_plain" : "")] = spread;
        state.SetIterationTime(spread.median / 1000.0);
        state.counters["p99_ms"] = spread.p99;
    }
    countersOf(state, gpu.renderer());
}
// Scoped and not with the game's look, then scoped with the plain look of before.
BENCHMARK(BM_RenderFrameLevel1)
    ->ArgNames({"scoped", "plain"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heaviest levels' frames as a phone would have to make them: the bot plays (and is not
// timed), each frame is simulated and then drawn, from the end of the intro on.
constexpr int kHeavyLevels[] = {4, 8};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void BM_LevelFrameDrawn(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    QuietLog quiet;
    Offscreen gpu;
    if (!gpu.open(state)) return;
    bench::LevelRunSetup setup;
    setup.width = kWidth;
    setup.height = kHeight;
    bench::LevelRun run(level, setup);
    run.engine().prefs().setInt(indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, level - 1), 1);
    std::string error;
    if (!run.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!run.runUntilPlay(10 * 60)) {
        state.SkipWithError("play did not start after the intro");
        return;
    }
    gpu.renderer().setAdSimulation(&adsdk::AdSimulation::of(run.engine()));
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < kLiveFrames && bench::LevelRun::playing(); ++i) {
            const bench::FrameCost cost = run.frame();
            const std::int64_t t0 = bench::nowNs();
            gpu.drawFinished(run.engine());
            ms.push_back(static_cast<double>(cost.engineNs + bench::nowNs() - t0) / 1e6);
        }
        const bench::Spread spread = bench::spreadOf(ms);
        spreads()["level" + std::to_string(level) + "_drawn"] = spread;
        state.SetIterationTime(spread.mean / 1000.0);
        state.counters["p99_ms"] = spread.p99;
    }
    countersOf(state, gpu.renderer());
}
BENCHMARK(BM_LevelFrameDrawn)
    ->ArgName("level")
    ->Arg(kHeavyLevels[0])
    ->Arg(kHeavyLevels[1])
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The 3D part's load over every level, so that the art's growth shows: the most draw calls and
// triangles (cameras and shadow maps) of any frame of each level's first seconds of play.
constexpr int kLevelCount = 8;
constexpr int kLoadFrames = 120;
struct SceneLoad {
    int drawCalls = 0;
    long triangles = 0;
};
SceneLoad& sceneLoadMax() {
    static SceneLoad load;
    return load;
}

void BM_LevelSceneLoad(benchmark::State& state) {
    QuietLog quiet;
    Offscreen gpu;
    if (!gpu.open(state)) return;
    for (auto _ : state) {
        for (int level = 1; level <= kLevelCount; ++level) {
            bench::LevelRunSetup setup;
            setup.width = kWidth;
            setup.height = kHeight;
            bench::LevelRun run(level, setup);
            run.engine().prefs().setInt(
                indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, level - 1), 1);
            std::string error;
            if (!run.start(error) || !run.runUntilPlay(10 * 60)) {
                state.SkipWithError(
                    ("level " + std::to_string(level) + " did not reach play").c_str());
                return;
            }
            for (int i = 0; i < kLoadFrames && bench::LevelRun::playing(); ++i) {
                run.frame();
                gpu.drawFinished(run.engine());
                const SceneStats& s = gpu.renderer().sceneStats();
                SceneLoad& max = sceneLoadMax();
                // The counts hold the shadow map's draws already.
                max.drawCalls = std::max(max.drawCalls, s.drawCalls);
                max.triangles = std::max(max.triangles, s.triangles);
            }
        }
    }
    state.counters["draw_calls_max"] = sceneLoadMax().drawCalls;
    state.counters["triangles_max"] = static_cast<double>(sceneLoadMax().triangles);
}
BENCHMARK(BM_LevelSceneLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cold start. The bench starts itself again as a child that does what `longshot` does (the
// game's engine and scenes, the desktop host's window, renderer and sound device, the first
// scene "0.Splash"), notes the clock when its first frame is drawn, steps through the splash in
// the longest steps the engine takes, notes the clock again when the main menu's first frame
// is drawn, and ends at once. Process start to the first frame is one figure; process start to
// the menu's frame, less the splash's own frames after its first (in play they fill the
// splash's designed two seconds and delay nothing), is the other: whatever the menu has to
// wait for, such as work the splash left running in the background, counts. Loading, static
// set-up and cold caches count, the exit does not. The child runs inside Google Benchmark,
// which costs it a few milliseconds of its own.
constexpr const char* kChildEnv = "LONGSHOT_COLD_START_CHILD"; // the child's data folder
constexpr const char* kChildBenchmark = "ColdStartChild";
constexpr const char* kClockFile = "drawn-ns";
constexpr int kSplashSteps = 200; // far more than the splash takes

using bench::monotonicNs;

void coldStartChild(benchmark::State&) {
    const std::filesystem::path dir = std::getenv(kChildEnv);
    HostOptions options;
    options.dataDir = dir.string();
    GameApp app(options);
    std::string error;
    if (!app.start(error)) std::_Exit(2);
    DesktopHost host(app.engine(), options);
    if (!host.open(true)) std::_Exit(3);
    host.step(1.0f / static_cast<float>(options.fps));
    glFinish();
    const std::int64_t firstFrame = monotonicNs();
    const float longest = app.engine().time().maximumDeltaTime;
    const SceneManager& scenes = app.engine().scenes();
    std::int64_t splashFrames = 0;
    for (int i = 0; i < kSplashSteps && scenes.activeName() != Helper::Scenes::MainMenu; ++i) {
        const std::int64_t begin = monotonicNs();
        host.step(longest);
        if (scenes.activeName() != Helper::Scenes::MainMenu) splashFrames += monotonicNs() - begin;
    }
    if (scenes.activeName() != Helper::Scenes::MainMenu) std::_Exit(4);
    host.step(1.0f / static_cast<float>(options.fps));
    glFinish();
    const std::int64_t menu = monotonicNs() - splashFrames;
    std::ofstream(dir / kClockFile) << firstFrame << ' ' << menu;
    std::_Exit(0); // no exit, no loop: the figures end at the frames
}

const bool kChildRegistered = [] {
    if (std::getenv(kChildEnv) != nullptr)
        benchmark::RegisterBenchmark(kChildBenchmark, coldStartChild);
    return true;
}();

struct ColdStart {
    double firstFrameMs = -1.0;
    double menuMs = -1.0;
};

/// Starts the child; the times from just before the spawn to its drawn frames, -1 when it failed.
ColdStart coldStart(const std::filesystem::path& dir) {
    std::filesystem::remove(dir / kClockFile);
    std::int64_t spawned = 0;
    if (!bench::runChild(kChildBenchmark, kChildEnv, dir.string(), spawned)) return {};
    std::int64_t first = 0, menu = 0;
    std::ifstream(dir / kClockFile) >> first >> menu;
    if (first <= spawned || menu < first) return {};
    return {static_cast<double>(first - spawned) / 1e6, static_cast<double>(menu - spawned) / 1e6};
}

double& coldStartFirstFrameMs() {
    static double mean = 0.0;
    return mean;
}

void BM_ColdStartToMenu(benchmark::State& state) {
    bench::ScratchDir data("longshot-cold-start");
    double firstSum = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const ColdStart t = coldStart(data.path());
        if (t.menuMs < 0.0) {
            state.SkipWithError("the child found no display or did not reach the menu");
            return;
        }
        firstSum += t.firstFrameMs;
        ++runs;
        state.SetIterationTime(t.menuMs / 1000.0);
    }
    coldStartFirstFrameMs() = firstSum / runs;
    state.counters["first_frame_ms"] = coldStartFirstFrameMs();
}
BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The live frames' figures: median as NAME_ms, 99th percentile as NAME_p99_ms.
struct LiveFigure {
    const char* key;
    const char* name;
};
constexpr LiveFigure kLiveFigures[] = {{"level1_scoped", "render_frame_level1"},
                                       {"level1_unscoped", "render_frame_level1_unscoped"}};

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    if (r.ns("BM_RenderFrame3000Shapes") > 0)
        f.set("render_frame_3000_shapes_ms", r.ns("BM_RenderFrame3000Shapes") / 1e6);
    if (r.ns("BM_RenderFrame1000Soldiers") > 0)
        f.set("render_frame_1000_soldiers_ms", r.ns("BM_RenderFrame1000Soldiers") / 1e6);
    for (const LiveFigure& live : kLiveFigures)
        if (auto it = spreads().find(live.key); it != spreads().end()) {
            f.set(std::string(live.name) + "_ms", it->second.median);
            f.set(std::string(live.name) + "_p99_ms", it->second.p99);
        }
    if (auto plain = spreads().find("level1_scoped_plain"), look = spreads().find("level1_scoped");
        plain != spreads().end() && look != spreads().end() && plain->second.median > 0.0) {
        f.set("render_frame_level1_plain_ms", plain->second.median);
        f.set("render_frame_level1_look_vs_before", look->second.median / plain->second.median);
    }
    double drawn = 0.0;
    for (int level : kHeavyLevels)
        if (auto it = spreads().find("level" + std::to_string(level) + "_drawn");
            it != spreads().end())
            drawn = std::max(drawn, it->second.mean);
    if (drawn > 0.0) {
        f.set("level_frame_drawn_ms", drawn);
        f.set("level_frame_drawn_budget_ratio", drawn / kFrameBudgetMs);
    }
    if (sceneLoadMax().drawCalls > 0) {
        f.set("draw_calls_level_max", sceneLoadMax().drawCalls);
        f.set("triangles_level_max", static_cast<double>(sceneLoadMax().triangles));
    }
    const char* cold = "BM_ColdStartToMenu/iterations:5/manual_time";
    if (r.ns(cold) > 0) {
        f.set("cold_start_to_menu_ms", r.ns(cold) / 1e6);
        f.set("cold_start_first_frame_ms", coldStartFirstFrameMs());
    }
})
