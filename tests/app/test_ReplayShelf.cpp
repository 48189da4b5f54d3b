// A window's run offers the game a replay shelf: each save is the run so far, named after the
// level and the time, kept where the host says (the data folder, or the browser's downloads).

#include "app/GameApp.h"
#include "app/ReplayFile.h"
#include "platform/core/ReplayShelf.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// A level 2 replay's name, 9 standing for any digit. (No std::regex: GCC's optimiser warns
// inside it under the sanitizers.)
constexpr std::string_view kName = "longshot-level-2-9999-99-99-999999.replay";

bool namedLike(std::string_view name, std::string_view shape = kName) {
    if (name.size() != shape.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (shape[i] == '9' ? !digit : name[i] != shape[i]) return false;
    }
    return true;
}

class ReplayShelfTest : public ::testing::Test {
  protected:
    ReplayShelfTest() {
        dir = fs::temp_directory_path() /
              ("longshot-shelf-" + std::to_string(std::random_device{}()));
        options.dataDir = dir.string();
        options.scene = "1.MainMenu";
    }
    ~ReplayShelfTest() override {
        app.reset();
        fs::remove_all(dir);
    }
    eng::ReplayShelf* start(bool record = true) {
        app = std::make_unique<app::GameApp>(options);
        if (keeper) app->setReplayKeeper(keeper);
        std::string error;
        EXPECT_TRUE(app->start(error, record)) << error;
        for (int i = 0; i < 3; ++i) {
            app->recorder()->beginFrame(1.0f / 60.0f, false);
            app->engine().frame(1.0f / 60.0f);
        }
        return app->engine().service<eng::ReplayShelf>();
    }
    static void expectReplay(const std::string& bytes) {
        std::string error;
        auto replay = app::parseReplay(bytes, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->frames.size(), 3u);
        EXPECT_EQ(replay->header.scene, "1.MainMenu");
    }

    fs::path dir;
    app::HostOptions options;
    app::ReplayKeeper keeper;
    std::unique_ptr<app::GameApp> app;
};

TEST_F(ReplayShelfTest, AWindowSavesIntoTheDataFoldersReplaysFolder) {
    eng::ReplayShelf* shelf = start();
    ASSERT_NE(shelf, nullptr);
    const fs::path saved = shelf->saveReplay("level 2");
    EXPECT_EQ(saved.parent_path(), dir / "replays");
    EXPECT_TRUE(namedLike(saved.filename().string())) << saved;
    std::ifstream in(saved, std::ios::binary);
    expectReplay({std::istreambuf_iterator<char>(in), {}});
}

TEST_F(ReplayShelfTest, AHostsKeeperGetsTheNameAndTheBytesAndSaysWhereTheyWent) {
    std::string name, bytes;
    bool keeps = true;
    keeper = [&](const std::string& n, const std::string& b) {
        name = n;
        bytes = b;
        return keeps ? "offered " + n : std::string();
    };
    eng::ReplayShelf* shelf = start();
    ASSERT_NE(shelf, nullptr);
    const std::string where = shelf->saveReplay("level 2");
    EXPECT_EQ(where, "offered " + name);
    EXPECT_TRUE(namedLike(name)) << name;
    expectReplay(bytes);
    keeps = false;
    EXPECT_EQ(shelf->saveReplay("level 2"), "");
    EXPECT_FALSE(fs::exists(dir / "replays"));
}

TEST_F(ReplayShelfTest, RunsWithoutAWindowOrARecordingOfferNoShelf) {
    options.headless = true;
    EXPECT_EQ(start(), nullptr);
    options.headless = false;
    app = std::make_unique<app::GameApp>(options);
    std::string error;
    ASSERT_TRUE(app->start(error, false)) << error;
    EXPECT_EQ(app->engine().service<eng::ReplayShelf>(), nullptr);
}

} // namespace
