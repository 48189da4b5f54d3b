// The game itself on screen: its window comes up on the main menu, and the headless screenshots
// of the menu and of a scoped view in level 1 are written and show what they should. Skipped
// without a display (the CI runs them under a virtual one).

#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "app/HeadlessHost.h"
#include "app/InputScript.h"
#include "levelplay/Helper.h"
#include "render/OffscreenRender.h"
#include "render/RenderFixture.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// A drawn frame spreads its brightness widely; a blank, black or still-fading one does not.
constexpr double kSpreadFloor = 20.0;  // standard deviation of luma, 0-255
constexpr double kBlackCorner = 8.0;   // mean luma of a corner under the scope mask
constexpr double kBrightCentre = 80.0; // mean luma of the scene seen through the scope
constexpr int kPatch = 16;             // corner patch, pixels

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    double luma(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    /// Mean luma of the w × h box with its top-left corner at (x, y).
    double mean(int x, int y, int w, int h) const {
        double sum = 0.0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                sum += luma(i, j);
        return sum / (w * h);
    }
    /// Standard deviation of luma over the whole picture.
    double spread() const {
        double sum = 0.0, squares = 0.0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double l = luma(x, y);
                sum += l;
                squares += l * l;
            }
        double n = static_cast<double>(width) * height;
        double m = sum / n;
        return std::sqrt(std::max(0.0, squares / n - m * m));
    }
};

Picture readPng(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

class GameScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!rtest::displayAvailable()) GTEST_SKIP() << "no display to draw on";
        const char* t = std::getenv("LONGSHOT_TEST_TMP");
        dir = fs::path(t ? t : fs::temp_directory_path().string()) /
              ("game-shots-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        shot = dir / "shot.png";
        options.dataDir = dir.string();
        options.seed = 1;
        options.screenshotFile = shot.string();
    }
    void TearDown() override { eng::shutdownOffscreenRenderer(); }

    /// Plays `seconds` of the scene headless with the script, the screenshot at the end.
    Picture headlessShot(const char* scene, double seconds, const std::string& script = {}) {
        options.headless = true;
        options.scene = scene;
        options.seconds = seconds;
        options.screenshotAt = seconds;
        app::GameApp app(options);
        std::string error;
        EXPECT_TRUE(app.start(error)) << error;
        auto parsed = app::parseInputScript(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(app::runHeadlessHost(app, parsed.actions), 0);
        return readPng(shot);
    }

    void expectFullSize(const Picture& p) {
        EXPECT_EQ(p.width, options.width);
        EXPECT_EQ(p.height, options.height);
    }

    fs::path dir;
    fs::path shot;
    app::HostOptions options;
};

TEST_F(GameScreenshots, TheWindowComesUpAtItsSizeAndShowsTheMainMenu) {
    // The window host refuses drivers that show nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    options.scene = Helper::Scenes::MainMenu;
    options.seconds = 0.8; // real seconds: past the menu's fade-in
    options.screenshotAt = 0.7;
    app::GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app::DesktopHost host(app.engine(), options);
    ASSERT_TRUE(host.open());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, options.width);
    EXPECT_EQ(h, options.height);
    EXPECT_EQ(host.run(), 0);

    Picture p = readPng(shot);
    expectFullSize(p);
    EXPECT_GT(p.spread(), kSpreadFloor);
}

TEST_F(GameScreenshots, MainMenuShotIsWrittenAndNotBlank) {
    Picture p = headlessShot(Helper::Scenes::MainMenu, 1.0);
    expectFullSize(p);
    EXPECT_GT(p.spread(), kSpreadFloor);
}

TEST_F(GameScreenshots, ScopedShotInLevel1IsBlackAtTheCornersAndBrightInTheCentre) {
    // A returning player: the intro can be skipped, and skipping it leaves the rifle scoped.
    std::ofstream(dir / "prefs.json") << R"({"level": 1, "levelPlayed0": 1})";
    Picture p = headlessShot(Helper::Scenes::Levels, 1.0, "0.5 click \"SkipButton\"\n");
    expectFullSize(p);
    if (p.width == 0) return;
    EXPECT_GT(p.spread(), kSpreadFloor);
    const int right = p.width - kPatch, bottom = p.height - kPatch;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_LT(p.mean(x, y, kPatch, kPatch), kBlackCorner) << "corner at " << x << ", " << y;
    // Around the crosshair, clear of its thin lines' weight.
    EXPECT_GT(p.mean(p.width / 2 - 100, p.height / 2 - 100, 200, 200), kBrightCentre);
}

} // namespace
