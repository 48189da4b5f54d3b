// The level scene built from the game's own build list, for each of its eight levels: it runs
// clean, every level can be completed (its enemy count is the number of enemies that can die in
// it), its buttons reach real operations, its intro ends in play with the rig at the firing
// position, and the screens' own behaviours hold (hints, countdown, scope mask, back key).

#include "ContentFixture.h"
#include "content/assets/StarIcons.h"
#include "content/effects/ImpactBurst.h"
#include "content/effects/MuzzleBurst.h"
#include "content/scenes/StarChecklist.h"
#include "content/templates/ShotTemplates.h"
#include "enemies/CombatFeed.h"
#include "enemies/EnemyManager.h"
#include "enemies/Enemy_static.h"
#include "enemies/Move_Heli.h"
#include "enemies/Movement_11.h"
#include "enemies/Paratroper_Rotation.h"
#include "enemies/movement.h"
#include "hud/CombatHud.h"
#include "hud/ControlHints.h"
#include "hud/EndSummary.h"
#include "hud/Haptics.h"
#include "hud/HudReadout.h"
#include "hud/LowHealthWarning.h"
#include "hud/ScopeMask.h"
#include "hud/ScopeShotFlash.h"
#include "hud/SquadCallout.h"
#include "hud/SwitchNotice.h"
#include "hud/ThreatMarkers.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/LevelStars.h"
#include "levelplay/Palette.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/ActionPreset.h"
#include "platform/kit/Hit_Head.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayList.h"
#include "platform/ui/Slider.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <map>
#include <string>
#include <tuple>
#include <variant>

namespace contenttest {
namespace {

constexpr const char* kLevels = "5.Levels";
constexpr int kTenSeconds = 600;

class Levels : public ContentFixture {
  protected:
    /// Enters the level scene on level `number` (1 to 8) and runs its first frame.
    void play(int number) {
        // The scene takes its level from this preference, so it must be written before entering.
        // It counts from 1.
        engine.prefs().setInt(Helper::PrefKeys::Level, number);
        enter(kLevels);
        run(1);
    }
    // Both singletons belong to the level scene, so these helpers may be used only after play has
    // entered it.
    GameManager& gm() { return *GameManager::Instance; }
    LevelManager& catalogue() { return *LevelManager::Instance(); }
    // Levels count from 1 and the catalogue from 0: level 3 is levelData[2].
    eng::GameObject& root(int number) {
        return *catalogue().levelData[static_cast<std::size_t>(number - 1)].levelObj;
    }
    /// Enters level `number` and plays its intro through.
    void playPastIntro(int number) {
        play(number);
        run(introFrames());
        ASSERT_TRUE(gm().isGame);
    }
    eng::Input& input() { return *eng::Input::find(engine); }
    eng::Label& label(const std::string& name) { return *object(name)->getComponent<eng::Label>(); }
    /// Frames of the current level's intro: its controller's one state, played through.
    int introFrames() {
        // GetCurrentLevel is already an index from 0 and needs no subtraction, unlike the number
        // given to root.
        const LevelData& record =
            catalogue().levelData[static_cast<std::size_t>(catalogue().GetCurrentLevel())];
        // The cast drops any part of a frame, and the two extra frames make up for it with one to
        // spare: an intro of 2.51 s is 150.6 frames, cut to 150, so 152 are run.
        return static_cast<int>(record.playerAnimator->states().front().timeline.length * 60.0f) +
               2;
    }
};

// The parameter is the level number. Keeping it out of Levels lets the tests on one particular
// level use the plain fixture and run once.
class EachLevel : public Levels, public ::testing::WithParamInterface<int> {};

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

TEST_P(EachLevel, RunsTenSecondsWithoutWarnings) {
    eng::LogCapture log;
    play(GetParam());
    run(kTenSeconds);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    EXPECT_TRUE(root(GetParam()).activeSelf());
}

// Only the played level is built; the catalogue still has a record in each level's place.
TEST_P(EachLevel, BuildsOnlyThePlayedLevel) {
    play(GetParam());
    ASSERT_EQ(catalogue().levelData.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const bool played = n == GetParam();
        EXPECT_EQ(object("Level" + std::to_string(n)) != nullptr, played);
        EXPECT_EQ(catalogue().levelData[static_cast<std::size_t>(n - 1)].levelObj.get() != nullptr,
                  played);
    }
}

// The enemies that can die: stationary, driving and walking soldiers placed in the level, the
// paratroopers its helicopters drop (ten each) and the walkers a spawner without waves makes.
// A spawner with waves makes walkers without end, so its level needs more than the rest.
TEST_P(EachLevel, EnemyCountIsTheEnemiesThatCanDie) {
    play(GetParam());
    eng::GameObject& level = root(GetParam());
    int canDie = 0;
    canDie += static_cast<int>(level.getComponentsInChildren<Enemy_static>(true).size());
    canDie += static_cast<int>(level.getComponentsInChildren<movement>(true).size());
    // Only units that start with health count; one at zero or below is not an enemy to be killed.
    for (const Movement_11* unit : level.getComponentsInChildren<Movement_11>(true))
        canDie += unit->enemyHealth > 0 ? 1 : 0;
    for (const Move_Heli* heli : level.getComponentsInChildren<Move_Heli>(true)) {
        ASSERT_TRUE(heli->Paratrooper);
        // Each of the ten troopers counted below needs a landing point of his own.
        EXPECT_GE(heli->trooperpoints.size(), 10u);
        canDie += 10;
    }
    bool endless = false;
    for (const EnemyManager* spawner : level.getComponentsInChildren<EnemyManager>(true)) {
        ASSERT_TRUE(spawner->cube);
        // With scence2 set the spawner makes a fixed number, objectsToGenerate. Otherwise it has
        // no upper bound, so it adds nothing to the sum and only changes the comparison below.
        if (spawner->scence2)
            canDie += spawner->objectsToGenerate;
        else
            endless = true;
    }
    // Four guards and two helicopters, for example, make 24. The level must then need exactly 24,
    // or at least 25 if an endless spawner supplies the rest. Adding or removing an enemy means
    // changing the level's count as well.
    const int needed = catalogue().GetEnemyCount();
    ASSERT_GT(needed, 0);
    if (endless)
        EXPECT_GT(needed, canDie);
    else
        EXPECT_EQ(needed, canDie);
}

TEST_P(EachLevel, IntroEndsInPlayAtTheFiringPosition) {
    play(GetParam());
    EXPECT_FALSE(gm().gameStarted);
    const int frames = introFrames();
    // Brackets the moment play begins: not yet with 60 frames to go, but started once those have
    // run. An intro of 302 frames is checked after 242 and again after all of them.
    run(frames - 60);
    EXPECT_FALSE(gm().gameStarted) << "play starts before the intro's end";
    run(60);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_TRUE(gm().isGame);
    const eng::Vec3 feet = catalogue().GetPlayerPosition()->position();
    // The rig has to arrive within 0.2 units of the firing position, because the intro moves it
    // there and play continues from where it ends.
    EXPECT_LT(glm::distance(gm().player->transform().position(), feet), 0.2f);
}

// A guard at his post and a paratrooper's landing point must be in the open from the firing
// position: what stands between is the cover a player shoots past, not a house he can never
// shoot round.
TEST_P(EachLevel, PostsAndLandingsCanBeSeenFromTheFiringPosition) {
    play(GetParam());
    const eng::PhysicsWorld& physics = *eng::PhysicsWorld::find(engine);
    // The position is at the feet, so the eye is raised 1.6 units; the targets are raised to head
    // height in the same way.
    const eng::Vec3 eye = catalogue().GetPlayerPosition()->position() + eng::Vec3(0.0f, 1.6f, 0.0f);
    // The ray is exactly as long as the distance to the target, so nothing behind it counts. All
    // hits along it are looked at, and only an object tagged "scene" blocks the view; other hits
    // are passed over.
    auto seen = [&](const eng::Vec3& target) {
        const eng::Vec3 d = target - eye;
        for (const eng::RaycastHit& hit :
             physics.raycastAll(eye, d, glm::length(d), eng::kBulletWalkThroughMask))
            if (hit.gameObject().compareTag("scene")) return false;
        return true;
    };
    const eng::Vec3 head{0.0f, 1.66f, 0.0f};
    for (const Enemy_static* guard : root(GetParam()).getComponentsInChildren<Enemy_static>()) {
        if (guard->intruck) continue; // riders move with their trucks
        EXPECT_TRUE(seen(guard->transform().position() + head)) << guard->gameObject().name();
    }
    for (const Move_Heli* heli : root(GetParam()).getComponentsInChildren<Move_Heli>())
        for (const auto& landing : heli->trooperpoints)
            EXPECT_TRUE(seen(landing->transform().position() + head)) << landing->name();
}

// The end of Range is exclusive, so this gives levels 1 to 8. levelName turns the number into the
// suffix, so a failure reads Level3 rather than a bare index.
INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(1, 9), levelName);

// An edited save's level outside the table builds and plays the first level, as the
// catalogue answers for it.
// The ground's pieces blend into each other: wherever faces meet, they meet in one colour, so
// no piece shows an edge of its own (levels 2 and 6 had the hardest seams).
TEST_F(Levels, GroundPiecesMeetInOneColourAtEveryCorner) {
    for (int number : {2, 6}) {
        SCOPED_TRACE(number);
        play(number);
        const eng::GameObject* ground = root(number).child("Ground");
        ASSERT_NE(ground, nullptr);
        const eng::Mesh& mesh = ground->getComponent<eng::MeshRenderer>()->drawnMesh();
        std::map<std::tuple<float, float, float>, eng::Vec4> colors;
        int seams = 0;
        for (const eng::MeshVertex& v : mesh.vertices()) {
            auto [it, fresh] =
                colors.try_emplace({v.position.x, v.position.y, v.position.z}, v.color);
            seams += !fresh && glm::distance(it->second, v.color) > 1e-4f ? 1 : 0;
        }
        EXPECT_GT(colors.size(), 1000u);
        EXPECT_EQ(seams, 0);
    }
}

TEST_F(Levels, AStoredLevelOutsideTheTableBuildsTheFirst) {
    eng::LogCapture log;
    play(42);
    EXPECT_NE(object("Level1"), nullptr);
    EXPECT_EQ(catalogue().GetLevelObj(), object("Level1"));
    EXPECT_TRUE(catalogue().GetLevelObj()->activeSelf());
    EXPECT_GT(catalogue().GetEnemyCount(), 0);
    EXPECT_EQ(log.count("playing the first level"), 1);
}

TEST_F(Levels, SkippedIntroStillStandsTheRigAtTheFiringPosition) {
    // Marks the third level as played before, which is what lets the intro be skipped. This key's
    // index counts from 0, so 2 goes with play(3).
    engine.prefs().setInt(indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, 2), 1);
    play(3);
    run(60); // mid-glide
    click("SkipButton");
    run(2);
    EXPECT_TRUE(gm().gameStarted);
    const eng::Vec3 feet = catalogue().GetPlayerPosition()->position();
    // Cutting the glide short must not leave the rig where the skip caught it; the same tolerance
    // applies as after a full intro.
    EXPECT_LT(glm::distance(gm().player->transform().position(), feet), 0.2f);
}

struct Binding {
    const char* button;
    const char* operation;
    // The argument the button passes; -1 means there is none to compare.
    int code;
};

TEST_F(Levels, EveryButtonIsBoundToAnOperationThatExists) {
    const Binding bindings[] = {
        {"PauseButton", "GamePlayPanel", 1},
        {"PauseMenuButton", "PausePanel", 1},
        {"PauseResumeButton", "PausePanel", 2},
        {"PauseRestartButton", "PausePanel", 3},
        {"CompleteMenuButton", "LevelCompletePanel", 1},
        {"CompletePlayAgainButton", "LevelCompletePanel", 2},
        {"CompleteLevelSelectionButton", "LevelCompletePanel", 3},
        {"FailedMenuButton", "LevelFailedPanel", 1},
        {"FailedRetryButton", "LevelFailedPanel", 2},
        {"SkipButton", "OnSkip", -1},
    };
    play(1);
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.button);
        // The local variable hides the fixture's function of the same name from its own
        // declaration on, so the call needs this->.
        eng::Button* button = this->button(b.button);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->onClick.size(), 1u);
        const eng::UiCall& call = button->onClick.front();
        EXPECT_EQ(call.operation, b.operation);
        // The panels use one operation for several buttons, so only the code tells them apart:
        // PausePanel gets 1 from the menu button, 2 from resume and 3 from restart.
        if (b.code >= 0) {
            EXPECT_EQ(call.arg, eng::CallArg(b.code));
        }
        ASSERT_TRUE(call.target);
        bool found = false;
        for (const auto& c : call.target->components())
            found = found || c->classInfo().method(b.operation) != nullptr;
        EXPECT_TRUE(found) << "no component of " << call.target->name() << " has " << b.operation;
    }
}

// One starting situation and the text expected in it; a null wording turns the test into a check
// that the card stays away.
struct HintCase {
    int level;
    bool firstLevelDone;
    eng::InputDevice device;
    const char* wording; // nullptr: no hints
};

class Hints : public Levels, public ::testing::WithParamInterface<HintCase> {
  protected:
    hud::ControlHints& hints() {
        auto* h = engine.findObjectOfType<hud::ControlHints>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
};

TEST_P(Hints, ShowInTheFirstLevelUntilItIsDoneWordedForTheInput) {
    const HintCase& c = GetParam();
    if (c.firstLevelDone) engine.prefs().setInt(indexedKey(Helper::PrefKeys::Level, 1), 1);
    input().setTouchScreen(c.device == eng::InputDevice::Touch);
    if (c.device == eng::InputDevice::Controller) {
        input().controller().setButton(eng::PadButton::South, true);
        input().controller().setButton(eng::PadButton::South, false);
    }
    play(c.level);
    eng::GameObject* card = object("Hints");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeInHierarchy()) << "no hints during the intro";
    run(introFrames() + 1);
    if (!c.wording) {
        EXPECT_FALSE(card->activeInHierarchy());
        return;
    }
    ASSERT_TRUE(card->activeInHierarchy());
    const std::string text = hints().shownText();
    EXPECT_NE(text.find(c.wording), std::string::npos) << text;
    // Every scheme names the look, the switch and the pause, the main things a player asks.
    for (const char* action : {"look around", "switch", "pause"})
        EXPECT_NE(text.find(action), std::string::npos) << action << " missing from\n" << text;
    GunHanddle::Instance()->Zoom();
    run(2);
    EXPECT_FALSE(card->activeInHierarchy()) << "the card keeps out of the scope";
    GunHanddle::Instance()->Zoom();
    run(2);
    EXPECT_TRUE(card->activeInHierarchy());
    run(static_cast<int>(hud::ControlHints::kShowSeconds * 60.0f) + 2);
    EXPECT_FALSE(card->activeInHierarchy()) << "the hints stay only the first seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Hints,
    ::testing::Values(HintCase{1, false, eng::InputDevice::KeyboardMouse, "RIGHT MOUSE"},
                      HintCase{1, false, eng::InputDevice::Touch, "DRAG RIGHT SIDE"},
                      HintCase{1, false, eng::InputDevice::Controller, "LEFT TRIGGER"},
                      HintCase{1, true, eng::InputDevice::KeyboardMouse, nullptr},
                      HintCase{2, false, eng::InputDevice::KeyboardMouse, nullptr}));

TEST_F(Hints, LeaveOnceThePlayerHasLookedAndFiredAndStayClearOfTheCentre) {
    play(1);
    run(introFrames() + 1);
    eng::GameObject* card = object("Hints");
    ASSERT_TRUE(card && card->activeInHierarchy());
    const eng::Rect r = card->getComponent<eng::Widget>()->screenRect();
    const eng::Vec2 centre = engine.screenSize() * 0.5f;
    EXPECT_LT(r.y + r.height, centre.y - 0.05f * engine.screenSize().y) << "over the crosshair";

    // A look alone keeps it; a look and a shot send it off at once.
    input().desktop().mouseMotion(30.0f, 0.0f);
    run(2);
    EXPECT_TRUE(card->activeInHierarchy());
    input().desktop().mouseButton(eng::MouseButton::Left, true);
    run(1);
    input().desktop().mouseButton(eng::MouseButton::Left, false);
    run(2);
    EXPECT_FALSE(card->activeInHierarchy());
}

TEST_F(Levels, ASwitchWithOneRifleOwnedSaysWhereMoreComeFrom) {
    playPastIntro(1);
    eng::GameObject* notice = object("SwitchNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeInHierarchy());
    auto press = [this] {
        input().desktop().key(eng::Key::Q, true);
        run(1);
        input().desktop().key(eng::Key::Q, false);
        run(1);
    };
    press();
    EXPECT_TRUE(notice->activeInHierarchy());
    run(static_cast<int>(hud::SwitchNotice::kShowSeconds * 60.0f) + 2);
    EXPECT_FALSE(notice->activeInHierarchy());

    // With a second rifle owned the switch itself shows, and the notice stays away.
    engine.prefs().setInt(indexedKey(Helper::PrefKeys::SelectedGun, 1), 1);
    ASSERT_GE(GunHanddle::Instance()->ownedCount(), 2);
    press();
    EXPECT_FALSE(notice->activeInHierarchy());
}

TEST_F(Levels, TheRifleHitsAndKillsBuzzThePhoneWhileVibrationIsOn) {
    std::vector<int> buzzes;
    engine.setVibrator([&buzzes](int ms) { buzzes.push_back(ms); });
    playPastIntro(1);
    run(2);
    ASSERT_TRUE(buzzes.empty()) << "nothing happened yet";
    GunHanddle::Instance()->Shoot();
    run(2);
    Player_EnergyBar::Instance()->health();
    run(2);
    gm().enemyKillCounter += 1;
    run(2);
    EXPECT_EQ(buzzes, (std::vector<int>{hud::Haptics::kShotMs, hud::Haptics::kHitMs,
                                        hud::Haptics::kKillMs}));

    engine.prefs().setInt(Helper::SettingKeys::Vibration, 0);
    buzzes.clear();
    Player_EnergyBar::Instance()->health();
    gm().enemyKillCounter += 1;
    run(2);
    EXPECT_TRUE(buzzes.empty()) << "switched off in the settings";
}

TEST_F(Levels, CountdownTurnsAmberInItsLastTenSeconds) {
    playPastIntro(1);
    eng::Label& clock = label("TimeText");
    gm().time = 12;
    ASSERT_GE(runUntil([&] { return clock.text == "00:11"; }, 180), 0);
    EXPECT_EQ(clock.color, Palette::kText);
    ASSERT_GE(runUntil([&] { return clock.text == "00:10"; }, 90), 0);
    run(1);
    EXPECT_EQ(clock.color, Palette::kAmber);
}

TEST_F(Levels, RoundsShowTheChamberAndTheClip) {
    playPastIntro(1);
    const Gun& gun = *GunHanddle::Instance()->CurrentGun;
    EXPECT_EQ(label("RoundsText").text, hud::HudReadout::roundsText(gun.AmmoIn, gun.Clip));
    GunHanddle::Instance()->Shoot();
    run(2);
    EXPECT_EQ(label("RoundsText").text, hud::HudReadout::roundsText(0, gun.ClipSize));
}

// The complete panel tallies the run: what each star asks, those this run earned, those kept
// from before; the store adds the run's stars to the best ever and loses none.
TEST_F(Levels, TheCompletePanelTalliesTheRunsStarsAndKeepsTheBestEver) {
    engine.prefs().setInt("levelStars0", LevelStars::Mastery); // earned by an earlier run
    playPastIntro(1);
    CombatFeed& feed = *CombatFeed::Instance;
    feed.roundsFired = 5; // one wasted: level 1 asks for none
    feed.roundsStruck = 4;
    Player_EnergyBar::Instance()->player_health = 90; // under half
    gm().LevelComplete();
    run(2);
    const auto& list = *gm().levelCompletePanel->getComponentInChildren<content::StarChecklist>();
    EXPECT_EQ(list.runStars, LevelStars::Win);
    EXPECT_EQ(list.runGoals, LevelStars::Win);
    EXPECT_EQ(engine.prefs().getInt("levelStars0"), LevelStars::Win | LevelStars::Mastery);
    EXPECT_EQ(list.lines[0]->text, LevelStars::asks(0, LevelStars::Win));
    EXPECT_EQ(list.lines[1]->text, LevelStars::asks(0, LevelStars::Health));
    EXPECT_EQ(list.lines[2]->text, LevelStars::asks(0, LevelStars::Mastery) + "  (earned before)");
    EXPECT_EQ(list.icons[0]->texture, content::StarIcons::filled());
    EXPECT_EQ(list.icons[1]->texture, content::StarIcons::outline());
    EXPECT_EQ(list.icons[2]->texture, content::StarIcons::filled());
    EXPECT_NE(list.icons[0]->color, list.icons[2]->color); // this run's stand out
}

TEST_F(Levels, CoinsThisRunShowBesideTheStartingCoinsAndOnTheCompletePanel) {
    engine.prefs().setInt("cash", 100);
    playPastIntro(1);
    EXPECT_EQ(label("EarnedText").text, "+0 this run");
    engine.prefs().setInt("cash", 140); // two kills paid
    run(1);
    EXPECT_EQ(label("EarnedText").text, "+40 this run");
    EXPECT_EQ(label("CoinText").text, "100"); // the counter keeps the coins of the start
    gm().LevelComplete();
    run(2);
    const std::string detail =
        gm().levelCompletePanel->getComponentInChildren<hud::EndSummary>()->detail->text;
    EXPECT_NE(detail.find("Coins 140 (+40 this run)"), std::string::npos) << detail;
}

// A bullet at a guard's head: the first strike wounds (an amber tick), the second takes him down
// (a red tick and the call-out); both times the receivers heard of the head.
TEST_F(Levels, HitMarkersAndTheHeadshotCallOutFollowTheBulletsStrikes) {
    playPastIntro(1);
    Enemy_static& guard = *root(1).getComponentInChildren<Enemy_static>();
    const eng::Vec3 head =
        guard.gameObject().getComponentInChildren<eng::Hit_Head>()->transform().position();
    const eng::Vec3 eye = GunHanddle::Instance()->FPScamera->transform().position();
    const CombatFeed& feed = *CombatFeed::Instance;
    auto fireAtHead = [&] {
        const int before = feed.hits;
        engine.spawn(content::templates::bullet(10), eye, eng::math::lookRotation(head - eye));
        return runUntil([&] { return feed.hits > before; }, 60) >= 0;
    };
    const eng::Image& tick = *object("HitMarker")->getComponent<eng::Image>();
    const eng::Label& callout = label("HeadshotText");

    ASSERT_TRUE(fireAtHead());
    EXPECT_EQ(feed.lastHit, CombatFeed::HitKind::Head);
    run(1);
    EXPECT_GT(tick.alpha(), 0.5f);
    EXPECT_EQ(eng::Vec3(tick.color), eng::Vec3(Palette::kAmber));
    EXPECT_EQ(callout.alpha(), 0.0f);
    EXPECT_EQ(label("TargetsText").text, "0 / " + std::to_string(catalogue().GetEnemyCount()));
    run(60);
    EXPECT_EQ(tick.alpha(), 0.0f);

    ASSERT_TRUE(fireAtHead());
    EXPECT_EQ(feed.lastHit, CombatFeed::HitKind::HeadKill);
    EXPECT_TRUE(guard.isdead);
    // What the stars look at: two rounds, both struck, one kill by a head shot.
    EXPECT_EQ(feed.roundsFired, 2);
    EXPECT_EQ(feed.roundsStruck, 2);
    EXPECT_EQ(feed.killingHits, 1);
    EXPECT_EQ(feed.headKills, 1);
    run(1);
    EXPECT_GT(tick.alpha(), 0.5f);
    EXPECT_NE(eng::Vec3(tick.color), eng::Vec3(Palette::kAmber));
    EXPECT_GT(callout.alpha(), 0.5f);
    EXPECT_EQ(label("TargetsText").text, "1 / " + std::to_string(catalogue().GetEnemyCount()));
}

// The level's bullet-time preset films the shot that takes a guard down, not the one that
// wounds him.
TEST_F(Levels, BulletTimeFollowsTheKillingShotAndNotTheWound) {
    playPastIntro(1);
    Enemy_static& guard = *root(1).getComponentInChildren<Enemy_static>();
    const eng::Vec3 chest = guard.transform().position() + eng::Vec3(0.0f, 1.1f, 0.0f);
    const eng::Vec3 eye = GunHanddle::Instance()->FPScamera->transform().position();
    const eng::ActionCamera& action = *eng::ActionCamera::find(engine);
    const CombatFeed& feed = *CombatFeed::Instance;
    auto fire = [&] {
        const int before = feed.hits;
        bool filmed = false;
        engine.spawn(content::templates::bullet(10), eye, eng::math::lookRotation(chest - eye));
        for (int i = 0; i < 120 && feed.hits == before; ++i) {
            run(1);
            filmed = filmed || action.active();
        }
        return filmed;
    };
    EXPECT_FALSE(fire()) << "the wounding shot";
    EXPECT_FALSE(guard.isdead);
    EXPECT_TRUE(fire()) << "the killing shot";
    EXPECT_TRUE(guard.isdead);
    EXPECT_LT(engine.time().timeScale, 1.0f);
}

// A shot from the player's left: the rim flashes, the left band with it, and the bar shakes.
TEST_F(Levels, BeingShotFlashesTheEdgesOnTheShotsSideAndShakesTheHealthBar) {
    playPastIntro(1);
    const eng::Transform& view = GunHanddle::Instance()->FPScamera->transform();
    const eng::Widget& box = *object("Health")->getComponent<eng::Widget>();
    const eng::Vec2 rest = box.offsetMin;
    CombatFeed::PlayerShot(view.position() - view.right() * 30.0f + view.forward() * 10.0f);
    Player_EnergyBar::Instance()->health();
    run(3);
    const float atFull = object("DamageRim")->getComponent<eng::Image>()->alpha();
    EXPECT_GT(atFull, 0.0f);
    EXPECT_GT(object("DamageLeft")->getComponent<eng::Image>()->alpha(), 0.0f);
    EXPECT_EQ(object("DamageRight")->getComponent<eng::Image>()->alpha(), 0.0f);
    EXPECT_NE(box.offsetMin, rest);
    run(60);
    EXPECT_EQ(object("DamageRim")->getComponent<eng::Image>()->alpha(), 0.0f);
    EXPECT_EQ(box.offsetMin, rest);
    EXPECT_LT(hud::DamageFlash::strengthAt(200), hud::DamageFlash::strengthAt(40));
}

// Each shot at the player points an arrow at its shooter for about a second, turned by where
// he stands from the view: two shots in one frame, from the left and from behind, two arrows.
TEST_F(Levels, ShotsAtThePlayerPointArrowsAtEachShooterForAboutASecond) {
    playPastIntro(1);
    const eng::Transform& view = GunHanddle::Instance()->FPScamera->transform();
    CombatFeed::PlayerShot(view.position() - view.right() * 30.0f + view.forward() * 0.5f);
    CombatFeed::PlayerShot(view.position() - view.forward() * 40.0f);
    run(2);
    const auto* markers = object("DangerHud")->getComponent<hud::ThreatMarkers>();
    ASSERT_NE(markers, nullptr);
    std::vector<const eng::Image*> shown;
    for (const auto& m : markers->markers)
        if (m->alpha() > 0.0f) shown.push_back(m.get());
    ASSERT_EQ(shown.size(), 2u);
    const eng::Rect screen{0.0f, 0.0f, engine.screenSize().x, engine.screenSize().y};
    const eng::Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
    const eng::Rect left = shown[0]->screenRect(), behind = shown[1]->screenRect();
    EXPECT_LT(left.x + left.width, centre.x);
    EXPECT_NEAR(left.y + left.height * 0.5f, centre.y, 6.0f);
    EXPECT_GT(behind.y, centre.y);
    EXPECT_NEAR(behind.x + behind.width * 0.5f, centre.x, 2.0f);
    EXPECT_EQ(shown[0]->texture, markers->arrows[12]); // pointing left of 16
    EXPECT_EQ(shown[1]->texture, markers->arrows[8]);  // pointing down
    run(static_cast<int>(hud::ThreatMarkers::kShowSeconds * 60.0f));
    for (const auto& m : markers->markers)
        EXPECT_EQ(m->alpha(), 0.0f);

    struct Case {
        eng::Vec3 local;
        float bearing;
        int arrow;
    };
    const Case cases[] = {{{0, 0, 10}, 0.0f, 0},     {{10, 0, 0}, 90.0f, 4},
                          {{-10, 0, 0}, -90.0f, 12}, {{0, 0, -10}, 180.0f, 8},
                          {{10, 5, 10}, 45.0f, 2},   {{-1, 0, 10}, -5.71f, 0}};
    for (const Case& c : cases) {
        const eng::Vec3 from = view.position() + view.right() * c.local.x + view.up() * c.local.y +
                               view.forward() * c.local.z;
        const float b = hud::ThreatMarkers::bearingOf(view, from);
        EXPECT_NEAR(std::abs(b), std::abs(c.bearing), 0.05f) << c.local.x << "," << c.local.z;
        EXPECT_EQ(hud::ThreatMarkers::arrowFor(b, 16), c.arrow);
    }
}

// The squad turning on the player is called out once, not again for every man who joins in.
TEST_F(Levels, TheSquadTurningOnThePlayerIsCalledOut) {
    playPastIntro(1);
    const auto* callout = object("DangerHud")->getComponent<hud::SquadCallout>();
    ASSERT_NE(callout, nullptr);
    run(30);
    EXPECT_FALSE(callout->showing());
    EXPECT_EQ(callout->box->groupAlpha, 0.0f);
    std::vector<Enemy_static*> guards = engine.findObjectsOfType<Enemy_static>();
    ASSERT_GE(guards.size(), 2u);
    guards[0]->Shooting();
    run(20);
    EXPECT_TRUE(callout->showing());
    EXPECT_EQ(callout->box->groupAlpha, 1.0f);
    run(static_cast<int>(hud::SquadCallout::kShowSeconds * 60.0f));
    EXPECT_FALSE(callout->showing());
    guards[1]->Shooting();
    run(2);
    EXPECT_FALSE(callout->showing()) << "the squad is already firing";
}

// Low health is felt: the bar pulses, a vignette closes in and the heart beats, faster the
// lower health falls; none of it above the threshold or while paused.
TEST_F(Levels, LowHealthPulsesTheBarClosesAVignetteAndBeatsAHeart) {
    playPastIntro(1);
    auto* warning = object("DangerHud")->getComponent<hud::LowHealthWarning>();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->heartbeat, nullptr);
    const eng::Image& fill = *gm().playerHealthImg;
    const eng::Image& vignette = *object("LowHealthVignette")->getComponent<eng::Image>();
    const eng::Vec4 calm = fill.color;
    run(60);
    EXPECT_EQ(warning->beats, 0);
    EXPECT_EQ(vignette.alpha(), 0.0f);
    Player_EnergyBar::Instance()->player_health = 50;
    run(120);
    EXPECT_GE(warning->beats, 2);
    EXPECT_LE(warning->beats, 3);
    EXPECT_GT(vignette.alpha(), 0.3f);
    EXPECT_NE(fill.color, calm);
    engine.time().timeScale = 0.0f;
    const int paused = warning->beats;
    run(120);
    EXPECT_EQ(warning->beats, paused);
    engine.time().timeScale = 1.0f;
    Player_EnergyBar::Instance()->player_health = 150;
    run(60);
    EXPECT_EQ(vignette.alpha(), 0.0f);
    EXPECT_EQ(fill.color, calm);
    EXPECT_LT(hud::LowHealthWarning::beatSeconds(10), hud::LowHealthWarning::beatSeconds(60));
}

// Deep in the scope the player's look is scaled down by the zoom (unless switched off) and the
// kick keeps the share of the picture it has unscoped, so the view settles on the target.
TEST_F(Levels, DeepZoomScalesTheLookAndTheKick) {
    playPastIntro(1);
    Gun& gun = *GunHanddle::Instance()->CurrentGun;
    GunHanddle::Instance()->Zoom();
    gm().slider->setValue(1.0f);
    run(30);
    const float fov = gun.NormalCamera->fieldOfView;
    ASSERT_LT(fov, gun.ZoomFOVLists.front());
    EXPECT_NEAR(input().lookScale(), fov / gun.ZoomFOVLists.front(), 1e-3f);
    engine.prefs().setInt(Helper::SettingKeys::ZoomScaledLook, 0);
    run(1);
    EXPECT_FLOAT_EQ(input().lookScale(), 1.0f);

    GunHanddle::Instance()->Shoot();
    EXPECT_NEAR(gun.FPSmotor->stunY, gun.KickPower * fov / gun.fovTemp, 1e-3f);
    GunHanddle::Instance()->Zoom();
    engine.prefs().setInt(Helper::SettingKeys::ZoomScaledLook, 1);
    run(2);
    EXPECT_FLOAT_EQ(input().lookScale(), 1.0f) << "unscoped, the look is as it comes";
}

// The scope is a square the height of the screen: on a wide screen the strips beside it are
// filled with black while it shows, and only then; meanwhile the view draws only the scope's
// circle.
TEST_F(Levels, ScopeSidesAreBlackWhileScoped) {
    playPastIntro(1);
    const eng::Vec2 screen = engine.screenSize();
    const float side = (screen.x - screen.y) * 0.5f;
    auto blackSides = [&] {
        int n = 0;
        for (const eng::OverlayEntry& e : eng::OverlayList::find(engine)->entries())
            if (e.tint == eng::Vec4(0.0f, 0.0f, 0.0f, 1.0f) && e.rect.width == side &&
                e.rect.height == screen.y && (e.rect.x == 0.0f || e.rect.x == screen.x - side))
                ++n;
        return n;
    };
    const eng::Camera& view = *GunHanddle::Instance()->FPScamera;
    EXPECT_EQ(blackSides(), 0);
    EXPECT_EQ(view.viewDiscRadius, 0.0f);
    GunHanddle::Instance()->Zoom();
    run(2);
    EXPECT_EQ(blackSides(), 2);
    EXPECT_FLOAT_EQ(view.viewDiscRadius, 0.5f);
    click("PauseButton");
    run(2);
    EXPECT_EQ(blackSides(), 0) << "paused, the rifle shows its plain crosshair";
    EXPECT_EQ(view.viewDiscRadius, 0.0f);
}

// Every shot of the player's rifle bursts flash and smoke at its muzzle, scoped too, when the
// rifle is neither drawn nor animated; through the scope a flash and a veil of smoke show and
// clear. The particles come from the effects' own pool, not the game's random source.
TEST_F(Levels, ThePlayersShotsFlashAndSmokeAtTheMuzzleAndInTheScope) {
    playPastIntro(1);
    const Gun& gun = *GunHanddle::Instance()->CurrentGun;
    const auto* muzzle = gun.gameObject().getComponentInChildren<content::MuzzleBurst>();
    ASSERT_NE(muzzle, nullptr);
    const auto* scope = object("ScopeShot")->getComponent<hud::ScopeShotFlash>();
    ASSERT_NE(scope, nullptr);
    GunHanddle::Instance()->Shoot();
    run(2);
    EXPECT_EQ(muzzle->bursts, 1);
    EXPECT_EQ(scope->shown, 0) << "unscoped: the rifle's own flash shows";
    EXPECT_FALSE(eng::ParticleSystem::find(engine)->particles().empty());
    run(120);
    GunHanddle::Instance()->Zoom();
    run(2);
    GunHanddle::Instance()->Shoot();
    run(2);
    EXPECT_EQ(muzzle->bursts, 2);
    EXPECT_EQ(scope->shown, 1);
    EXPECT_GT(scope->flash->alpha(), 0.0f);
    EXPECT_GT(scope->smoke->alpha(), 0.0f);
    run(static_cast<int>(hud::ScopeShotFlash::kSmokeSeconds * 60.0f) + 2);
    EXPECT_EQ(scope->flash->alpha(), 0.0f);
    EXPECT_EQ(scope->smoke->alpha(), 0.0f);
}

// What a bullet throws off depends on what it strikes.
TEST_F(Levels, ImpactsAreOfTheStruckSurface) {
    playPastIntro(1);
    using content::effects::Surface;
    const std::pair<const char*, Surface> kinds[] = {{"Crate", Surface::Wood},
                                                     {"Barrel", Surface::Metal},
                                                     {"Sandbags", Surface::Dust},
                                                     {"Ground", Surface::Dust}};
    for (const auto& [name, surface] : kinds) {
        eng::GameObject& o = engine.createObject(name);
        eng::GameObject& part = o.createChild("Part");
        EXPECT_EQ(content::ImpactBurst::surfaceOf(part), surface) << name;
    }
    eng::GameObject& truck = engine.createObject("AnyName");
    truck.setTag(Movement_11::kTag);
    EXPECT_EQ(content::ImpactBurst::surfaceOf(truck.createChild("Wheel")), Surface::Metal);
    // Each kind bursts differently: sparks shine, dust and splinters cover.
    EXPECT_EQ(content::effects::impact(Surface::Metal)[0].blend, eng::ParticleBlend::Additive);
    EXPECT_EQ(content::effects::impact(Surface::Dust)[0].blend, eng::ParticleBlend::Alpha);
    EXPECT_GT(content::effects::impact(Surface::Wood)[0].stretch, 0.0f);
}

// Each enemy shot shows flash and smoke at his muzzle, so the shooter can be found.
TEST_F(Levels, AnEnemysShotBurstsAtHisMuzzle) {
    playPastIntro(1);
    std::vector<Enemy_static*> guards = engine.findObjectsOfType<Enemy_static>();
    ASSERT_FALSE(guards.empty());
    const auto* muzzle = guards[0]->gameObject().getComponentInChildren<content::MuzzleBurst>(true);
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->bursts, 0);
    guards[0]->Shooting();
    run(5 * 60);
    EXPECT_GE(muzzle->bursts, 1);
}

// While the bullet-time camera chases a shot, neither the rifle nor its scope is drawn over it.
TEST_F(Levels, BulletTimeTakesThePlayersViewAway) {
    playPastIntro(1);
    GunHanddle::Instance()->Zoom();
    run(2);
    eng::ActionCamera& action = *eng::ActionCamera::find(engine);
    eng::ActionPreset& preset = *action.gameObject().getComponentInChildren<eng::ActionPreset>();
    eng::Hit_Head& head = *root(1).getComponentInChildren<eng::Hit_Head>();
    head.RootObject->getComponent<Enemy_static>()->enemyHealth = 20; // the next hit kills
    eng::GameObject& bullet = engine.createObject("Bullet");
    bullet.transform().setPosition(gm().player->transform().position() + eng::Vec3(0, 2, 1));
    ASSERT_TRUE(action.follow(preset, bullet, head, head.transform().position()));
    run(2);
    const eng::Camera& view = *GunHanddle::Instance()->FPScamera;
    EXPECT_FALSE(view.enabled());
    EXPECT_FALSE(hud::ScopeMask::scopeShown());
    ASSERT_GE(runUntil([&] { return !action.active(); }, 400), 0);
    run(2);
    EXPECT_TRUE(view.enabled());
    EXPECT_TRUE(hud::ScopeMask::scopeShown());
}

TEST_F(Levels, BackKeyPausesAndResumes) {
    playPastIntro(1);
    input().script().tap(eng::Key::Escape);
    run(2);
    EXPECT_FALSE(gm().isGame);
    // A time scale of 0 stops game time, but frames still run; the second Escape must be noticed
    // in that state or the game could not be resumed by key.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(gm().pausePanel->activeSelf());
    // Leaves frames for the first tap to end, so that the next one counts as a new press.
    run(2);
    input().script().tap(eng::Key::Escape);
    run(2);
    EXPECT_TRUE(gm().isGame);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

} // namespace
} // namespace contenttest
