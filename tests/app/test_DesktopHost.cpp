// The desktop host against synthetic SDL events in a hidden window: app pause and quit, the
// frame limit and screenshots, and input reaching the game and the widgets.

#include "app/DesktopHost.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Notes what reaches a game component: pause callbacks in the order they came, and counts of quits
// and clicks. bindMethods registers Clicked by name, which is how a button can call it from the
// string given to addCall.
class Probe : public eng::Component {
    ENG_COMPONENT(Probe, eng::Component)
  public:
    static void bindMethods(eng::MethodBinder<Probe>& b) { b.bind("Clicked", &Probe::Clicked); }
    void onAppPause(bool paused) override { pauses.push_back(paused); }
    void onAppQuit() override { ++quits; }
    void Clicked() { ++clicks; }
    std::vector<bool> pauses;
    int quits = 0;
    int clicks = 0;
};

bool displayAvailable() {
    static const bool available = [] {
        // The host refuses drivers that show nothing, so only a real display will do.
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }();
    return available;
}

// LONGSHOT_TEST_TMP wins over the system's temporary directory. A directory that already exists is
// no error for create_directories, so this can be called again.
std::filesystem::path tempDir() {
    const char* t = std::getenv("LONGSHOT_TEST_TMP");
    std::filesystem::path dir = t ? t : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    return dir;
}

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp returns from it and also keeps the test body from running, so no body
        // sees the null probe.
        if (!displayAvailable()) GTEST_SKIP() << "no display for a window";
        eng::UiSystem::install(engine);
        eng::Input::install(engine);
        engine.scenes().addScene("fixture", [](eng::Scene&) {});
        engine.scenes().load(0);
        engine.flush();
        probe = &engine.createObject("probe").addComponent<Probe>();
        engine.flush();
    }

    void start() {
        host = std::make_unique<app::DesktopHost>(engine, options);
        ASSERT_TRUE(host->open(true));
    }

    // SDL copies the event into its queue, so the address of a local is enough. It returns 1 when
    // queued, 0 when filtered out and a negative number on error; the event then waits for the
    // host's next step.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void pushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        push(e);
    }
    static void pushKey(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        push(e);
    }
    static void pushMouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    // A fixed 1/60 s instead of the real clock keeps results independent of the machine's speed.
    // False means that the host wants to end.
    bool step() { return host->step(1.0f / 60.0f); }

    eng::Engine engine;
    app::HostOptions options;
    std::unique_ptr<app::DesktopHost> host;
    Probe* probe = nullptr;
};

// Both causes are queued before a single step and must give one pause callback, not one each.
// Restoring removes only one cause; the list grows to {true, false} when focus is back too.
TEST_F(DesktopHostTest, FocusLossAndMinimisingPauseOnceAndRegainingResumes) {
    start();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(step());
    EXPECT_EQ(probe->pauses, std::vector<bool>({true}));
    EXPECT_TRUE(host->appPaused());

    pushWindow(SDL_WINDOWEVENT_RESTORED); // still without focus: stays paused
    ASSERT_TRUE(step());
    EXPECT_EQ(probe->pauses, std::vector<bool>({true}));
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(step());
    EXPECT_EQ(probe->pauses, std::vector<bool>({true, false}));
    EXPECT_FALSE(host->appPaused());
}

TEST_F(DesktopHostTest, EveryWayOutSendsAppQuitOnce) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing: the push helpers
        // are static and the engine comes in as the parameter.
        void (*cause)(eng::Engine&);
    };
    const Case cases[] = {
        {"window closed", [](eng::Engine&) { pushWindow(SDL_WINDOWEVENT_CLOSE); }},
        {"system quit",
         [](eng::Engine&) {
             SDL_Event e{};
             e.type = SDL_QUIT;
             push(e);
         }},
        {"game quit", [](eng::Engine& e) { e.requestQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe outlives the hosts of the three cases, so its count has to start again for
        // each.
        probe->quits = 0;
        start();
        // One good step first shows that the later false comes from the cause, not from a host
        // that ends at once.
        ASSERT_TRUE(step());
        c.cause(engine);
        EXPECT_FALSE(step());
        host->close();
        // The second close, and the destructor run by reset below, must not send the quit again.
        host->close();
        EXPECT_EQ(probe->quits, 1);
        host.reset();
        EXPECT_EQ(probe->quits, 1);
    }
}

TEST_F(DesktopHostTest, StopsAtTheFrameLimitAndWritesTheScreenshotDueOnTheWay) {
    auto file = tempDir() / "desktop_host_shot.png";
    // A picture left by an earlier run would satisfy the signature check even if this run wrote
    // none.
    std::filesystem::remove(file);
    options.frames = 5;
    options.screenshotFile = file.string();
    // The half frame keeps the due time off a frame boundary, where rounding could pick a
    // neighbour: of 0, 1/60, 2/60 and 3/60 s, the last is the first one past it.
    options.screenshotAt = 2.5 / 60.0; // the fourth frame
    start();
    // Starts at 1 because the step that returns false has played a frame too: four true results
    // bring it to 5.
    int steps = 1;
    while (step())
        ++steps;
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(host->frames(), 5);
    std::ifstream in(file, std::ios::binary);
    // Zero-filled, so a missing file fails the comparison instead of reading leftover bytes. A PNG
    // begins with one non-text byte and then the letters PNG, hence the offset of 1 below.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Three seconds in one step must advance both the engine's unscaled time and the host's own clock
// by maximumDeltaTime only, so the two stay together after a stall.
TEST_F(DesktopHostTest, LongStallsReachTheEngineClamped) {
    start();
    ASSERT_TRUE(host->step(3.0f));
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, engine.time().maximumDeltaTime);
    EXPECT_NEAR(host->hostSeconds(), engine.time().maximumDeltaTime, 1e-6);
}

TEST_F(DesktopHostTest, KeysReachTheGameAndClicksReachTheWidgets) {
    auto& canvas = engine.createObject("canvas").addComponent<eng::Canvas>();
    auto& button = engine.createObject("button", &canvas.gameObject()).addComponent<eng::Button>();
    button.stretch({0.0f, 0.0f}, {0.5f, 1.0f}); // the left half of the screen
    button.addCall(probe->gameObject(), "Clicked");
    engine.flush();
    start();
    eng::Input& input = *eng::Input::find(engine);

    pushKey(SDL_SCANCODE_R, true);
    ASSERT_TRUE(step());
    EXPECT_TRUE(input.keyDown(eng::Key::R));
    pushKey(SDL_SCANCODE_R, false);
    ASSERT_TRUE(step());
    EXPECT_FALSE(input.keyHeld(eng::Key::R));

    pushMouseButton(10, 10, true); // on the button: the widget takes it
    pushMouseButton(10, 10, false);
    ASSERT_TRUE(step());
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(input.buttonDown(eng::InputButton::Fire1));

    // Any width above 20 puts this point in the right half. No release is queued, so Fire1 is
    // still held when the focus goes below.
    pushMouseButton(options.width - 10, 10, true); // beside it: the game fires
    ASSERT_TRUE(step());
    EXPECT_TRUE(input.buttonHeld(eng::InputButton::Fire1));
    EXPECT_EQ(probe->clicks, 1);

    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST); // nothing stays held while away
    ASSERT_TRUE(step());
    EXPECT_FALSE(input.buttonHeld(eng::InputButton::Fire1));
}

// While the game wants the mouse for looking, a free cursor still reaches the widgets; a press
// beside them only takes the mouse, and only presses after that fire.
TEST_F(DesktopHostTest, APressInTheViewTakesTheMouseBeforeAnyPressFires) {
    auto& canvas = engine.createObject("canvas").addComponent<eng::Canvas>();
    auto& button = engine.createObject("button", &canvas.gameObject()).addComponent<eng::Button>();
    button.stretch({0.0f, 0.0f}, {0.5f, 1.0f});
    button.addCall(probe->gameObject(), "Clicked");
    engine.flush();
    start();
    eng::Input& input = *eng::Input::find(engine);
    input.setRelativeMouseWanted(true);
    auto press = [&](int x) {
        pushMouseButton(x, 10, true);
        EXPECT_TRUE(step());
        const bool fired = input.buttonHeld(eng::InputButton::Fire1);
        pushMouseButton(x, 10, false);
        EXPECT_TRUE(step());
        return fired;
    };
    const int onButton = 10, inView = options.width - 10;
    EXPECT_FALSE(press(onButton));
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(press(inView)) << "the press that takes the mouse fires nothing";
    EXPECT_TRUE(press(inView));
    EXPECT_TRUE(press(onButton)) << "with the mouse taken the cursor is the crosshair";
    EXPECT_EQ(probe->clicks, 1);

    input.setRelativeMouseWanted(false); // a pause hands the cursor back
    EXPECT_TRUE(step());
    input.setRelativeMouseWanted(true);
    EXPECT_FALSE(press(onButton));
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(DesktopHostTest, SoundPlaysOnADeviceOrFallsBackToTheDummyDriver) {
    start();
    // The search from position 0 tests for a prefix. The prefix has four characters, so a longer
    // name means that a driver's name follows it.
    std::string name = eng::AudioSystem::of(engine).backend().name();
    EXPECT_EQ(name.rfind("sdl:", 0), 0u) << name;
    EXPECT_GT(name.size(), 4u) << name; // some driver took the mixer
}

} // namespace
