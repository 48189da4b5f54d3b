#include "WeaponFixture.h"
#include "weapon/InvertYToggle.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A settings screen with the switch and its mark, on a store kept in a file.
class InvertYToggleTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        const char* tmp = std::getenv("LONGSHOT_TEST_TMP");
        // One folder per test and process: ctest runs this fixture's tests side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) /
              ("invert-y-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        file = dir / eng::PrefStore::kFileName;
        engine.setPrefs(std::make_unique<eng::PrefStore>(file));
    }
    void TearDown() override { fs::remove_all(dir); }

    void openSettings() {
        engine.scenes().addScene("Settings", [this](eng::Scene& s) {
            eng::GameObject& o = s.createObject("InvertY");
            mark = &o.createChild("Check");
            toggle = &o.addComponent<InvertYToggle>();
            toggle->OnMark = mark;
        });
        engine.scenes().load("Settings");
        engine.flush();
        frames(1);
    }

    fs::path dir;
    fs::path file;
    InvertYToggle* toggle = nullptr;
    eng::GameObject* mark = nullptr;
};

TEST_F(InvertYToggleTest, TheButtonFlipsTheStoredSwitchAndItOutlastsTheApp) {
    openSettings();
    EXPECT_FALSE(toggle->IsOn()); // a fresh install looks the ordinary way
    EXPECT_FALSE(mark->activeSelf());

    ASSERT_TRUE(toggle->call("Toggle"));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(engine.prefs().getInt("InvertY", -1), 1);
    engine.notifyAppQuit();
    EXPECT_EQ(eng::PrefStore(file).getInt("InvertY", -1), 1);

    // The next run opens with the switch on, and the aim reads it from the start.
    engine.setPrefs(std::make_unique<eng::PrefStore>(file));
    openSettings();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->activeSelf());
    weapontest::RigOptions options;
    options.rifles = 0;
    build(options);
    EXPECT_TRUE(aim->invertY);
}

TEST_F(InvertYToggleTest, AnUnexpectedStoredValueReadsOffAndTheSwitchTurnsItOn) {
    engine.prefs().setInt("InvertY", 7);
    openSettings();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->activeSelf());
    toggle->Toggle();
    EXPECT_EQ(engine.prefs().getInt("InvertY"), 1);
    toggle->Toggle();
    EXPECT_EQ(engine.prefs().getInt("InvertY"), 0);
    EXPECT_FALSE(mark->activeSelf());
}

} // namespace
