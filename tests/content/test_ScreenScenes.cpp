// The screens outside the levels, built from the game's own build list: they run clean, their
// buttons reach real operations, and the screen flow between them happens.

#include "ContentFixture.h"
#include "content/assets/Sounds.h"
#include "content/assets/StarIcons.h"
#include "content/scenes/StarChecklist.h"
#include "levelplay/AdFacade.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelStars.h"
#include "levelplay/SoundManager.h"
#include "menus/LevelButtonData.h"
#include "menus/MusicCue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <variant>

namespace contenttest {
namespace {

using Screens = ContentFixture;

// Counted in frames: 600 frames make ten seconds at 60 frames a second.
constexpr int kTenSeconds = 600;

// Adds a scene name as parameter to the shared fixture. It is a class of its own because
// googletest wants one fixture class per suite, and the TEST_F cases below already use the alias
// Screens.
class ScreenRuns : public ContentFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenRuns, BuildsAndRunsTenSecondsWithoutWarnings) {
    // Opened before enter(), so lines logged while the scene is being built are judged along with
    // those of the ten seconds that follow.
    eng::LogCapture log;
    enter(GetParam());
    // Checked before the run, because 0.Splash and 4.Loading go on to another scene by themselves
    // within the ten seconds.
    ASSERT_EQ(engine.scenes().activeName(), GetParam());
    run(kTenSeconds);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenRuns,
                         ::testing::Values("0.Splash", "1.MainMenu", "2.LevelSelection",
                                           "4.Loading"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // part up to the dot is dropped: "0.Splash" becomes "Splash".
                             std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

// One expected button wiring. An empty arg stands for an operation that takes no argument, an int
// for one that is passed that number.
struct Binding {
    const char* scene;
    const char* button;
    const char* operation;
    eng::CallArg arg;
};

// Buttons that share an operation are told apart by the number alone: ExitQuitButton passes 1 and
// ExitCancelButton 2 to Exit, and each level button passes its own level.
const Binding kBindings[] = {
    {"1.MainMenu", "PlayButton", "Play", {}},
    {"1.MainMenu", "SoundEnableButton", "Sound", {}},
    {"1.MainMenu", "SoundDisableButton", "Sound", {}},
    {"1.MainMenu", "RateButton", "RateUs", {}},
    {"1.MainMenu", "MoreGamesButton", "MoreGames", {}},
    {"1.MainMenu", "ExitQuitButton", "Exit", 1},
    {"1.MainMenu", "ExitCancelButton", "Exit", 2},
    {"1.MainMenu", "SettingsButton", "Open", {}},
    {"1.MainMenu", "InvertYButton", "Toggle", {}},
    {"1.MainMenu", "SettingsCloseButton", "Close", {}},
    {"2.LevelSelection", "LevelButton1", "LevelSelect", 1},
    {"2.LevelSelection", "LevelButton2", "LevelSelect", 2},
    {"2.LevelSelection", "LevelButton3", "LevelSelect", 3},
    {"2.LevelSelection", "LevelButton4", "LevelSelect", 4},
    {"2.LevelSelection", "LevelButton5", "LevelSelect", 5},
    {"2.LevelSelection", "LevelButton6", "LevelSelect", 6},
    {"2.LevelSelection", "LevelButton7", "LevelSelect", 7},
    {"2.LevelSelection", "LevelButton8", "LevelSelect", 8},
    {"2.LevelSelection", "LevelSelectionBackButton", "LevelSelectionBack", {}},
    {"2.LevelSelection", "DescriptionContinueButton", "DescriptionPanelContinue", {}},
    {"2.LevelSelection", "DescriptionBackButton", "DescriptionPanelBack", {}},
};

// Checks each wiring from both ends: the button must hold the call the table names, and the target
// object must have a component that offers it. A renamed operation or a changed parameter type
// therefore fails here. A failed ASSERT ends the whole test, so the bindings after it are not
// looked at.
TEST_F(Screens, EveryNamedButtonCallsAnOperationItsTargetHas) {
    for (const Binding& b : kBindings) {
        SCOPED_TRACE(std::string(b.scene) + " " + b.button);
        enter(b.scene);
        eng::Button* found = button(b.button);
        ASSERT_NE(found, nullptr);
        // Exactly one call, so that front() below is the button's whole wiring.
        ASSERT_EQ(found->onClick.size(), 1u);
        const eng::UiCall& call = found->onClick.front();
        EXPECT_EQ(call.operation, b.operation);
        EXPECT_EQ(call.arg, b.arg);
        ASSERT_TRUE(call.target);
        // The call holds its operation by name, so the target's components are searched for it.
        // Zero takers means the click reaches nothing; two would leave it unclear which one is
        // meant.
        int takers = 0;
        for (const auto& c : call.target->components())
            if (const eng::MethodEntry* m = c->classInfo().method(call.operation)) {
                ++takers;
                const bool wantsInt = std::holds_alternative<int>(b.arg);
                EXPECT_EQ(m->argType, wantsInt ? eng::ArgType::Int : eng::ArgType::None);
            }
        EXPECT_EQ(takers, 1);
    }
}

// The lower limit of 60 frames, one second, also catches a splash that cuts to the menu at once.
// The services are checked after the scene change, so they must have outlived the splash scene.
TEST_F(Screens, SplashGoesOnToTheMainMenuByItselfWithTheServicesAlive) {
    enter("0.Splash");
    // Fade-in, hold and the cut to the menu take under three seconds.
    ASSERT_GE(framesUntilScene(Helper::Scenes::MainMenu, 240), 60);
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_TRUE(SoundManager::Instance->GetBGMAudioSource()->isPlaying());
    EXPECT_TRUE(AdFacade::instance);
    run(45);
    EXPECT_FALSE(object("FromBlack")->activeSelf()) << "the menu's fade-in has cleared";
}

// The splash shows before the music is needed: its music starts a quarter second in, on the
// game clock, so every run starts it on the same frame.
TEST_F(Screens, SplashStartsTheMusicAMomentInOnTheGameClock) {
    enter("0.Splash");
    const eng::AudioSource& bgm = *SoundManager::Instance->GetBGMAudioSource();
    const int cueFrame = static_cast<int>(menus::MusicCue::kDelaySeconds * 60.0f);
    run(cueFrame - 1);
    EXPECT_FALSE(bgm.isPlaying());
    run(2);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(bgm.clip(), content::Sounds::get().music);
}

TEST_F(Screens, PlayLeadsToTheLevelSelectionBehindTheFade) {
    enter("1.MainMenu");
    run(40);
    click("PlayButton");
    // 20 frames are a third of a second, short enough that the fade must still be under way.
    run(20);
    EXPECT_EQ(engine.scenes().activeName(), "1.MainMenu") << "waits for the fade to black";
    // Zero or more means the scene was reached; with the 20 frames above, it has to come within
    // about 50 frames of the click.
    EXPECT_GE(framesUntilScene(Helper::Scenes::LevelSelection, 30), 0);
}

// SoundEnableButton is the one shown while the music plays, and clicking it pauses the music;
// SoundDisableButton brings it back. The names read the other way round, so keep to the behaviour
// tested here.
TEST_F(Screens, TheMusicSwitchShowsTheOtherButtonAndPausesTheMusic) {
    enter("1.MainMenu");
    run(5);
    ASSERT_TRUE(object("SoundEnableButton")->activeSelf());
    ASSERT_FALSE(object("SoundDisableButton")->activeSelf());
    click("SoundEnableButton");
    EXPECT_FALSE(object("SoundEnableButton")->activeSelf());
    EXPECT_TRUE(object("SoundDisableButton")->activeSelf());
    EXPECT_FALSE(SoundManager::Instance->GetBGMAudioSource()->isPlaying());
    click("SoundDisableButton");
    EXPECT_TRUE(SoundManager::Instance->GetBGMAudioSource()->isPlaying());
}

TEST_F(Screens, RateAndMoreGamesOpenTheirOwnWebAddresses) {
    enter("1.MainMenu");
    run(5);
    click("RateButton");
    click("MoreGamesButton");
    ASSERT_EQ(opened.size(), 2u);
    // Both buttons could open a valid address and still share one by mistake; this tells them
    // apart.
    EXPECT_NE(opened[0], opened[1]);
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with the prefix.
    for (const std::string& url : opened)
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(Screens, TheExitPanelWaitsForTheBackKeyAndItsButtonsWork) {
    enter("1.MainMenu");
    run(5);
    ASSERT_FALSE(object("ExitPanel")->activeSelf());
    // The key is down for exactly one frame, enough for that frame to see the press, and is
    // released before the panel's button is clicked.
    eng::Input::find(engine)->desktop().key(eng::Key::Escape, true);
    run(1);
    eng::Input::find(engine)->desktop().key(eng::Key::Escape, false);
    ASSERT_TRUE(object("ExitPanel")->activeSelf());
    click("ExitCancelButton");
    EXPECT_FALSE(object("ExitPanel")->activeSelf());
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(Screens, OnlyUnlockedLevelsCanBePicked) {
    // Written before enter(), so the screen finds it when it starts.
    engine.prefs().setInt("level1", 1); // level 1 completed: the second button opens
    enter("2.LevelSelection");
    run(1);
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        const auto* data =
            object("LevelButton" + std::to_string(level))->getComponent<LevelButtonData>();
        ASSERT_NE(data, nullptr);
        // Level 1 is always open and level 2 opens through the completed level 1. For level 3 this
        // is false: its button must not be interactable and its lock must show.
        const bool open = level <= 2;
        EXPECT_EQ(data->GetButton()->interactable, open);
        EXPECT_EQ(data->GetLockImg()->activeSelf(), !open);
        EXPECT_FALSE(data->GetDescription().empty());
    }
    // Asks the UiSystem directly because a refused click is the expected result here.
    EXPECT_FALSE(eng::UiSystem::find(engine)->click("LevelButton3").ok);
}

// Each level button shows the level's best stars; a level won before stars were kept shows its
// win star; the mission panel lists what each star of the picked level asks.
TEST_F(Screens, LevelButtonsShowTheBestStarsAndTheMissionPanelWhatEachAsks) {
    engine.prefs().setInt("level1", 1);       // level 1 won, before stars were kept
    engine.prefs().setInt("levelStars1", 5);  // level 2: the win and the mastery star
    engine.prefs().setInt("levelStars2", 99); // damaged: read as none
    enter("2.LevelSelection");
    run(40);
    auto filled = [&](int level) {
        const auto* stars = object("LevelButton" + std::to_string(level))
                                ->child("Stars")
                                ->getComponent<content::StarChecklist>();
        std::string out;
        for (const auto& icon : stars->icons)
            out += icon->texture == content::StarIcons::filled() ? '*' : '.';
        return out;
    };
    EXPECT_EQ(filled(1), "*..");
    EXPECT_EQ(filled(2), "*.*");
    EXPECT_EQ(filled(3), "...");

    ASSERT_TRUE(eng::UiSystem::find(engine)->click("LevelButton2").ok);
    run(3);
    const auto* list = object("DescriptionPanel")->getComponentInChildren<content::StarChecklist>();
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < LevelStars::kStars.size(); ++i)
        EXPECT_EQ(list->lines[i]->text, LevelStars::asks(1, LevelStars::kStars[i]));
    EXPECT_EQ(list->icons[1]->texture, content::StarIcons::outline());
    EXPECT_EQ(list->icons[2]->texture, content::StarIcons::filled());
}

// Completed levels carry their mark; a press on a locked one shakes it and says what opens it.
TEST_F(Screens, CompletedLevelsAreMarkedAndATapOnALockedOneSaysWhatUnlocksIt) {
    engine.prefs().setInt("level1", 1); // level 1 completed
    enter("2.LevelSelection");
    run(40);
    auto mark = [&](int level) {
        return object("LevelButton" + std::to_string(level))->child("DoneMark")->activeSelf();
    };
    EXPECT_TRUE(mark(1));
    EXPECT_FALSE(mark(2));
    EXPECT_FALSE(mark(3));
    // The mark leaves the level's difficulty in view.
    eng::GameObject& first = *object("LevelButton1");
    const eng::Rect done = first.child("DoneMark")->getComponent<eng::Widget>()->screenRect();
    const eng::Rect pips = first.child("Difficulty")->getComponent<eng::Widget>()->screenRect();
    EXPECT_LE(done.max().x, pips.min().x);

    eng::GameObject& third = *object("LevelButton3");
    const eng::Widget& widget = *third.getComponent<eng::Widget>();
    const eng::Vec2 rest = widget.offsetMin;
    eng::UiSystem& ui = *eng::UiSystem::find(engine);
    const eng::Vec2 at = widget.screenRect().center();
    ASSERT_TRUE(ui.pointerDown(eng::kMousePointer, at));
    ui.pointerUp(eng::kMousePointer, at);
    run(3);
    EXPECT_NE(widget.offsetMin, rest);
    const eng::Label& note = *object("LockedNote")->getComponent<eng::Label>();
    EXPECT_EQ(note.text, "Complete level 2 to unlock level 3");
    EXPECT_GT(note.alpha(), 0.5f);
    EXPECT_FALSE(object("DescriptionPanel")->activeSelf());
    run(200);
    EXPECT_EQ(widget.offsetMin, rest);
    EXPECT_EQ(note.alpha(), 0.0f);
}

TEST_F(Screens, PickingTheFirstLevelAndContinuingAsksForTheGunShop) {
    enter("2.LevelSelection");
    run(40);
    ASSERT_FALSE(object("DescriptionPanel")->activeSelf());
    click("LevelButton1");
    // The choice is stored as soon as the level is picked, before Continue is clicked.
    EXPECT_EQ(engine.prefs().getInt(Helper::PrefKeys::Level, 0), 1);
    ASSERT_TRUE(object("DescriptionPanel")->activeSelf());
    EXPECT_NE(object("DescriptionText")->getComponent<eng::Label>()->text.find("Outpost"),
              std::string::npos);
    click("DescriptionContinueButton");
    EXPECT_GE(framesUntilScene(Helper::Scenes::GunSelection, 45), 0);
}

TEST_F(Screens, LoadingHoldsItsTargetForAboutASecond) {
    // Has to be set before the loading scene is entered. The limits below, 50 to 80 frames, are
    // about 0.8 to 1.3 seconds.
    LoadingSlot::Scene = Helper::Scenes::LevelSelection;
    enter("4.Loading");
    const int frames = framesUntilScene(Helper::Scenes::LevelSelection, 120);
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 80);
}

// Names no target in LoadingSlot, unlike the test above, to check where loading goes by default.
TEST_F(Screens, LoadingStartedDirectlyGoesOnToTheMainMenu) {
    enter("4.Loading");
    EXPECT_GE(framesUntilScene(Helper::Scenes::MainMenu, 120), 0);
}

} // namespace
} // namespace contenttest
