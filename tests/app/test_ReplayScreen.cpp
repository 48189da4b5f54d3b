// A replay brings the screen it was played on: the safe area at the start and every change of
// it (a phone turned, a browser's insets read again), so a recorded tap meets the layout it met.

#include "app/GameApp.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

TEST(ReplayScreen, TheSafeAreaAtTheStartAndEachChangeReplayInAnotherHost) {
    const fs::path dir = fs::temp_directory_path() /
                         ("longshot-replay-screen-" + std::to_string(std::random_device{}()));
    const eng::SafeArea notch{132.0f, 0.0f, 96.0f, 40.0f};
    const eng::SafeArea turned{0.0f, 88.0f, 0.0f, 34.0f};

    app::HostOptions options;
    options.dataDir = dir.string();
    options.scene = "1.MainMenu";
    options.headless = true;
    options.safeArea = notch;
    std::string bytes;
    {
        app::GameApp recorded(options);
        std::string error;
        ASSERT_TRUE(recorded.start(error, true)) << error;
        for (int i = 0; i < 4; ++i) {
            if (i == 2) eng::UiSystem::find(recorded.engine())->setSafeArea(turned);
            recorded.recorder()->beginFrame(kDt, false);
            recorded.engine().frame(kDt);
        }
        bytes = recorded.recorder()->bytes();
    }

    std::string error;
    auto replay = app::parseReplay(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->header.safeArea, notch);

    // Played where the command line gives no safe area: the recording's wins.
    options.safeArea = {};
    app::GameApp played(options, std::move(*replay));
    ASSERT_TRUE(played.start(error, false)) << error;
    const eng::UiSystem& ui = *eng::UiSystem::find(played.engine());
    EXPECT_EQ(ui.safeArea(), notch);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        app::ReplayPlayer& player = *played.replayPlayer();
        player.beginFrame();
        EXPECT_EQ(ui.safeArea(), i < 2 ? notch : turned);
        played.engine().frame(kDt);
        player.endFrame(false);
    }
    fs::remove_all(dir);
}

} // namespace
