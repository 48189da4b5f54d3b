// Every screen at every landscape phone shape, from 4:3 to 21:9, two of them with the safe-area
// margins of a notch and a home bar: no two buttons or sliders that a finger can reach overlap,
// and none leaves the screen's safe area. On phone-sized screens (16:9 to 21:9, 320 to 480 CSS
// pixels high) every one takes a thumb: a touch area of 48 points or more on each side that no
// other one's overlaps, slider thumbs of 44, and 16 points clear of the screen's and the safe
// area's edges. Each screen at each shape is also drawn (at half size) into the test folder,
// for a look by eye. Skipped without a display.

#if LONGSHOT_HAS_DESKTOP

#include "app/GameApp.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "menus/MainMenu.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/input/TouchRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "render/OffscreenRender.h"
#include "render/RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
    eng::SafeArea safe; // pixels kept clear at each edge
};

// A tablet, a plain phone, a phone with a notch on the left and a home bar, and a tall one
// with a notch at both ends.
const Shape kShapes[] = {{"4x3", 1440, 1080, {}},
                         {"16x9", 1920, 1080, {}},
                         {"19.5x9", 2340, 1080, {132.0f, 0.0f, 0.0f, 63.0f}},
                         {"21x9", 2520, 1080, {120.0f, 0.0f, 120.0f, 50.0f}}};

// Phones in CSS pixels at two screen pixels each, as the web host draws them; one with a notch
// and a home bar.
struct Phone {
    const char* name;
    int cssWidth, cssHeight;
    eng::SafeArea safeCss;
};
constexpr float kPhoneRatio = 2.0f;
const Phone kPhones[] = {{"phone-16x9-320", 569, 320, {}},
                         {"phone-21x9-320", 747, 320, {}},
                         {"phone-19.5x9-360", 780, 360, {}},
                         {"phone-915x412", 915, 412, {}},
                         {"phone-19.5x9-412-notch", 892, 412, {44.0f, 0.0f, 0.0f, 21.0f}},
                         {"phone-16x9-480", 853, 480, {}},
                         {"phone-21x9-480", 1120, 480, {}}};

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlack = 0.5f; // pixels of rounding allowed at shared edges

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool inside(const eng::Rect& r, const eng::Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

// True when `hit` is `w`'s object or lies below it (a caption takes the hit for its button).
bool belongsTo(const eng::Widget* hit, const eng::Widget& w) {
    for (const eng::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (o == &w.gameObject()) return true;
    return false;
}

class ScreenLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!rtest::displayAvailable()) GTEST_SKIP() << "no display to draw on";
        const char* t = std::getenv("LONGSHOT_TEST_TMP");
        dir = fs::path(t ? t : fs::temp_directory_path().string()) / "layout";
        fs::create_directories(dir);
        data = dir / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(data);
        fs::create_directories(data);
        // A returning player with coins: the intro can be skipped, two levels are open.
        std::ofstream(data / "prefs.json")
            << R"({"level": 1, "level1": 1, "levelPlayed0": 1, "cash": 1000})";
        options.headless = true;
        options.dataDir = data.string();
        options.seed = 1;
        options.ads.fill = 0.0f; // no full-screen ad covers a panel
    }
    void TearDown() override {
        app.reset();
        eng::shutdownOffscreenRenderer();
    }

    eng::Engine& engine() { return app->engine(); }
    eng::UiSystem& ui() { return *eng::UiSystem::find(engine()); }

    void open(const char* scene) {
        app.reset();
        options.scene = scene;
        app = std::make_unique<app::GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
    }
    void run(float seconds) {
        auto& ads = app->ads();
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            ads.beginFrame(hostTime_);
            if (!ads.suspendsGame()) engine().frame(kFrame);
            ads.endFrame(hostTime_);
            hostTime_ += kFrame;
        }
    }
    void click(const char* button) {
        ASSERT_TRUE(ui().click(button)) << button;
        run(0.4f);
    }

    // At every shape: what a finger can reach stays apart and inside the safe area.
    void check(const std::string& screen, int atLeast) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(screen + " at " + shape.name);
            const eng::Vec2 size{static_cast<float>(shape.width), static_cast<float>(shape.height)};
            engine().setScreenSize(size);
            ui().setSafeArea(shape.safe);
            run(kFrame);
            const eng::Rect safe{shape.safe.left, shape.safe.top,
                                 size.x - shape.safe.left - shape.safe.right,
                                 size.y - shape.safe.top - shape.safe.bottom};
            std::vector<const eng::Widget*> reachable;
            for (const eng::Widget* w : ui().widgetsInDrawOrder()) {
                if (!dynamic_cast<const eng::Button*>(w) && !dynamic_cast<const eng::Slider*>(w))
                    continue;
                if (!belongsTo(ui().hitTest(w->screenRect().center()), *w)) continue;
                reachable.push_back(w);
                EXPECT_TRUE(inside(w->screenRect(), safe))
                    << w->gameObject().name() << " leaves it";
            }
            EXPECT_GE(static_cast<int>(reachable.size()), atLeast);
            for (std::size_t i = 0; i < reachable.size(); ++i)
                for (std::size_t j = i + 1; j < reachable.size(); ++j)
                    EXPECT_FALSE(overlap(reachable[i]->screenRect(), reachable[j]->screenRect()))
                        << reachable[i]->gameObject().name() << " and "
                        << reachable[j]->gameObject().name();
            const fs::path png = dir / (screen + "-" + shape.name + ".png");
            EXPECT_TRUE(
                eng::renderSceneToPng(engine(), shape.width / 2, shape.height / 2, png.string()));
        }
        ui().setSafeArea({});
        for (const Phone& phone : kPhones)
            checkThumbs(screen, phone);
        ui().setPointSize(0.0f);
        ui().setSafeArea({});
    }

    // At a phone's size: every control a finger can reach takes a thumb.
    void checkThumbs(const std::string& screen, const Phone& phone) {
        SCOPED_TRACE(screen + " at " + phone.name);
        const float k = kPhoneRatio;
        const eng::Vec2 size{phone.cssWidth * k, phone.cssHeight * k};
        engine().setScreenSize(size);
        const eng::SafeArea safe{phone.safeCss.left * k, phone.safeCss.top * k,
                                 phone.safeCss.right * k, phone.safeCss.bottom * k};
        ui().setSafeArea(safe);
        ui().setPointSize(k);
        run(kFrame);
        const float edge = ui().edgeClearance();
        const eng::Rect clear{safe.left + edge, safe.top + edge,
                              size.x - safe.left - safe.right - 2.0f * edge,
                              size.y - safe.top - safe.bottom - 2.0f * edge};
        const std::vector<eng::Control*> reachable = ui().reachableControls();
        for (const eng::Control* c : reachable) {
            const std::string name = c->gameObject().name();
            const eng::Rect touch = c->touchRect();
            EXPECT_GE(touch.width + kSlack, ui().minTouchSize()) << name;
            EXPECT_GE(touch.height + kSlack, ui().minTouchSize()) << name;
            EXPECT_TRUE(inside(touch, clear)) << name << " is within 16 points of an edge";
            if (const auto* slider = dynamic_cast<const eng::Slider*>(c)) {
                EXPECT_GE(slider->handleRect().height + kSlack, ui().minThumbSize()) << name;
            }
        }
        for (std::size_t i = 0; i < reachable.size(); ++i)
            for (std::size_t j = i + 1; j < reachable.size(); ++j)
                EXPECT_FALSE(overlap(reachable[i]->touchRect(), reachable[j]->touchRect()))
                    << reachable[i]->gameObject().name() << " and "
                    << reachable[j]->gameObject().name() << " share touches";
        const fs::path png = dir / (screen + "-" + phone.name + ".png");
        EXPECT_TRUE(eng::renderSceneToPng(engine(), static_cast<int>(size.x / 2),
                                          static_cast<int>(size.y / 2), png.string()));
    }

    GameManager& level() {
        GameManager* gm = GameManager::Instance.get();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // The level scene with its intro running.
    void intoLevel() {
        open(Helper::Scenes::Levels);
        run(0.6f);
    }
    // Into play past the intro, the touch controls shown as on a phone.
    void pastIntro() {
        click("SkipButton");
        run(0.6f);
        if (auto* rig = engine().findObjectOfType<eng::TouchRig>()) rig->showAlways = true;
        run(0.1f);
    }

    fs::path dir, data;
    app::HostOptions options;
    std::unique_ptr<app::GameApp> app;
    double hostTime_ = 0.0;
};

TEST_F(ScreenLayout, ScreensAroundTheLevels) {
    open(Helper::Scenes::Splash);
    run(1.0f);
    check("splash", 0);

    open(Helper::Scenes::MainMenu);
    run(1.0f);
    check("menu", 5);
    click("SettingsButton");
    check("settings", 2);
    auto* menu = engine().findObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->exitPanel);
    menu->exitPanel->setActive(true);
    run(0.1f);
    check("exit", 2);

    open(Helper::Scenes::LevelSelection);
    run(1.0f);
    check("level-selection", 5);

    open(Helper::Scenes::GunSelection);
    run(1.0f);
    check("gun-shop", 4);

    open(Helper::Scenes::Loading);
    run(0.2f);
    check("loading", 0);
}

TEST_F(ScreenLayout, LevelScreens) {
    intoLevel();
    check("intro", 1);
    pastIntro();
    check("hud", 6); // pause, zoom and the five touch buttons, less any the rifle hides
    click("PauseButton");
    check("pause", 4);
    click("PauseResumeButton");
    level().LevelComplete();
    run(0.6f);
    check("complete", 3);

    intoLevel();
    pastIntro();
    level().LevelFailed();
    run(0.6f);
    check("failed", 2);

    // Laid out for the left hand, the controls still stay apart and take a thumb.
    std::ofstream(data / "prefs.json")
        << R"({"level": 1, "level1": 1, "levelPlayed0": 1, "cash": 1000, "LeftHanded": 1})";
    intoLevel();
    pastIntro();
    check("hud-left-handed", 6);
}

} // namespace

#endif
