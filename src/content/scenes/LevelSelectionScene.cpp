// "2.LevelSelection": eight level buttons in two rows over the dimmed diorama, each locked
// until its level is opened, and the mission panel that a pick shows.

#include "LevelTexts.h"
#include "MenuDiorama.h"
#include "SceneServices.h"
#include "Scenes.h"
#include "ScreenWidgets.h"
#include "StarChecklist.h"
#include "content/assets/Painter.h"
#include "content/assets/Sounds.h"
#include "content/assets/StarIcons.h"
#include "content/assets/Textures.h"
#include "content/levels/DifficultyMarks.h"
#include "levelplay/Palette.h"
#include "menus/LevelButtonData.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionFeedback.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

#include <string>

namespace content {
namespace {

// The completed mark: a white tick on an amber disc.
eng::TexturePtr doneMarkTexture() {
    static const eng::TexturePtr made = [] {
        constexpr float kSize = 96.0f;
        Painter p(static_cast<int>(kSize), static_cast<int>(kSize));
        const eng::Vec2 c{kSize * 0.5f};
        p.fill([&](eng::Vec2 q) { return sdf::circle(q, c, kSize * 0.46f); }, Palette::kAmber);
        const eng::Vec2 a{27.0f, 50.0f}, b{42.0f, 65.0f}, e{70.0f, 34.0f};
        p.fill(
            [&](eng::Vec2 q) {
                return std::min(sdf::segment(q, a, b, 11.0f), sdf::segment(q, b, e, 11.0f));
            },
            Palette::kSlate);
        return p.toTexture("level-done");
    }();
    return made;
}

using screens::ButtonStyle;
using screens::Place;

constexpr int kColumns = 4;
constexpr const char* kDoneMarkName = "DoneMark";
// With the gap, four columns take 4 * 360 + 3 * 32 = 1536 units across and two rows take 2 * 230 +
// 32 = 492 down.
constexpr eng::Vec2 kLevelButton{360.0f, 230.0f};
constexpr float kGap = 32.0f;
constexpr float kGridDrop = 50.0f; // the grid sits a little below the centre, under the title

constexpr eng::Vec4 kDim = eng::colorFromHex(0x000000, 0.35f);
constexpr eng::Vec4 kLockTint = eng::colorFromHex(0xffffff, 0.6f);
constexpr float kScrimAlpha = 0.45f;
constexpr eng::Vec4 kScrim = eng::colorFromHex(0x000000, kScrimAlpha);
// The locked button's colour as it shows through the scrim.
constexpr eng::Vec4 kUnderScrim{screens::kDisabledColor.x * (1.0f - kScrimAlpha),
                                screens::kDisabledColor.y*(1.0f - kScrimAlpha),
                                screens::kDisabledColor.z*(1.0f - kScrimAlpha), 1.0f};
const Place kNumberPlace{{0.5f, 0.0f}, {0.0f, 22.0f}, {320.0f, 120.0f}, {0.5f, 0.0f}};
const Place kMarkPlace{{1.0f, 0.0f}, {-16.0f, 10.0f}, {150.0f, 40.0f}, {1.0f, 0.0f}};
constexpr eng::Vec4 kSoftText = eng::colorFromHex(0xffffff, 0.75f);
// The best stars of a level in a row under its name.
constexpr float kStarIcon = 34.0f;
constexpr float kStarsBelowName = 46.0f;
// The mission panel's checklist of stars, and the room it takes.
constexpr float kMissionStarRow = 60.0f;
constexpr float kMissionStars = 3.0f * kMissionStarRow + 20.0f;

// A view of the diorama from the other side than the main menu's.
constexpr DioramaView kView{20.0f, 18.0f, 80.0f, 30.0f, 0.0f};

// Takes a level from 1 to kLevelCount and does not check it, so 0 would index far outside the
// table. The name and the task are split by a line break: level 1 gives "Level 1: Outpost" with
// its task on the second line.
std::string descriptionOf(int level) {
    const LevelText& text = kLevelTexts[static_cast<std::size_t>(level - 1)];
    return "Level " + std::to_string(level) + ": " + std::string(text.name) + "\n" +
           std::string(text.task);
}

// The level's difficulty mark as pips: filled up to the mark, open for the rest.
std::string difficultyPips(int level) {
    const int mark = levels::kDifficultyMarks[static_cast<std::size_t>(level - 1)];
    std::string pips;
    for (int i = 1; i <= levels::kMaxDifficultyMark; ++i)
        pips += i <= mark ? "\u25cf" : "\u25cb";
    return pips;
}

// The best stars of the level with index `index`, small, along the bottom of its button.
void addStarRow(eng::GameObject& button, int index) {
    eng::GameObject& row = button.createChild("Stars");
    auto& stars = row.addComponent<StarChecklist>();
    stars.levelIndex = index;
    for (std::size_t i = 0; i < stars.icons.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * (kStarIcon + 6.0f);
        stars.icons[i] = &screens::addImage(
            row, "Star" + std::to_string(i + 1),
            Place{{0.5f, 1.0f}, {x, -12.0f}, {kStarIcon, kStarIcon}, {0.5f, 1.0f}},
            StarIcons::outline());
    }
}

// Level `level` (from 1): a locked, not yet interactable button with its number and name,
// and the lock over it.
LevelButtonData& addLevelButton(eng::GameObject& grid, eng::GameObject& controller, int level) {
    const int index = level - 1;
    const float col = static_cast<float>(index % kColumns) - 0.5f * (kColumns - 1);
    const float row = static_cast<float>(index / kColumns) - 0.5f;
    const eng::Vec2 at{col * (kLevelButton.x + kGap), row * (kLevelButton.y + kGap) + kGridDrop};

    eng::Button& button = screens::addButton(grid, "LevelButton" + std::to_string(level), "",
                                             screens::centred(kLevelButton, at));
    button.addCall(controller, "LevelSelect", level);
    button.interactable = false;
    eng::GameObject& o = button.gameObject();
    screens::addLabel(o, "Number", std::to_string(level), kNumberPlace,
                      {104.0f, true, eng::TextAlign::Center, Palette::kAmber});
    screens::addLabel(o, "Name", std::string(kLevelTexts[static_cast<std::size_t>(index)].name),
                      Place{{0.5f, 1.0f}, {0.0f, -kStarsBelowName}, {320.0f, 56.0f}, {0.5f, 1.0f}},
                      {40.0f});
    addStarRow(o, level - 1);

    // The lock greys the whole button out, hides the number and shows a padlock in its place.
    auto& lock = screens::addCover(button, "Lock", kScrim);
    auto& hide =
        screens::addImage(lock.gameObject(), "NumberCover", kNumberPlace, nullptr, kUnderScrim);
    screens::addImage(hide.gameObject(), "LockIcon", screens::centred({88.0f, 88.0f}),
                      Textures::get().lockIcon, kLockTint);
    // Over the lock too: a locked level's mark tells what lies ahead.
    screens::addLabel(o, "Difficulty", difficultyPips(level), kMarkPlace,
                      {26.0f, false, eng::TextAlign::Right, Palette::kAmber});

    // A tap on the lock answers: the feedback shakes the button and says what unlocks it.
    auto& tap = lock.gameObject().createChild("LockTap").addComponent<menus::LockedLevelTap>();
    tap.stretch();
    tap.level = level;
    tap.feedback = controller.getComponent<menus::LevelSelectionFeedback>();
    // The mark of a completed level, in the top left corner: the difficulty keeps the right.
    eng::Image& done = screens::addImage(
        o, kDoneMarkName, Place{{0.0f, 0.0f}, {14.0f, 14.0f}, {64.0f, 64.0f}, {0.0f, 0.0f}},
        doneMarkTexture());
    done.gameObject().setActive(false);

    auto& data = o.addComponent<LevelButtonData>();
    data.button = &button;
    data.lockImg = &lock.gameObject();
    data.description = descriptionOf(level);
    return data;
}

void buildHeader(eng::GameObject& ui, eng::GameObject& controller) {
    screens::addButton(ui, "LevelSelectionBackButton", "\u2190 BACK",
                       Place{{0.0f, 0.0f}, {60.0f, 60.0f}, {260.0f, 96.0f}, {0.0f, 0.0f}},
                       ButtonStyle::Quiet, controller, "LevelSelectionBack");
    screens::addLabel(ui, "Title", "SELECT A LEVEL",
                      Place{{0.5f, 0.0f}, {0.0f, 70.0f}, {1000.0f, 100.0f}, {0.5f, 0.0f}},
                      {80.0f, true, eng::TextAlign::Center, Palette::kText, true});
    screens::addAccent(ui, "TitleAccent",
                       Place{{0.5f, 0.0f}, {0.0f, 178.0f}, {200.0f, 8.0f}, {0.5f, 0.0f}});
}

void buildDescriptionPanel(eng::Scene& scene, LevelSelection& selection) {
    eng::GameObject& controller = selection.gameObject();
    eng::GameObject& root =
        screens::addCanvas(scene, "DescriptionPanel", screens::kPopupSortOrder).gameObject();
    screens::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screens::addPanel(root, "Dialog", screens::centred({1560.0f, 520.0f + kMissionStars}))
            .gameObject();
    screens::addLabel(panel, "Heading", "MISSION",
                      Place{{0.5f, 0.0f}, {0.0f, 44.0f}, {800.0f, 64.0f}, {0.5f, 0.0f}},
                      {44.0f, true, eng::TextAlign::Center, kSoftText});
    screens::addAccent(panel, "Accent",
                       Place{{0.5f, 0.0f}, {0.0f, 118.0f}, {140.0f, 6.0f}, {0.5f, 0.0f}});
    selection.descriptionTxt = &screens::addLabel(
        panel, "DescriptionText", "",
        Place{{0.5f, 0.0f}, {0.0f, 150.0f}, {1460.0f, 170.0f}, {0.5f, 0.0f}}, {46.0f});
    // What the level's stars ask, and those earned so far.
    addStarChecklist(panel, {-620.0f, 340.0f}, 1240.0f, kMissionStarRow);
    const eng::Vec2 size{360.0f, 104.0f};
    screens::addButton(panel, "DescriptionBackButton", "BACK",
                       Place{{0.5f, 1.0f}, {-200.0f, -50.0f}, size, {0.5f, 1.0f}},
                       ButtonStyle::Secondary, controller, "DescriptionPanelBack");
    screens::addButton(panel, "DescriptionContinueButton", "CONTINUE",
                       Place{{0.5f, 1.0f}, {200.0f, -50.0f}, size, {0.5f, 1.0f}},
                       ButtonStyle::Primary, controller, "DescriptionPanelContinue");
    root.setActive(false);
    selection.descriptionPanel = &root;
}

} // namespace

void buildLevelSelectionScene(eng::Scene& scene) {
    addAudioService(scene);
    addAdFacade(scene);
    addDioramaTraffic(buildDiorama(scene, kView));

    eng::GameObject& controller = scene.createObject("LevelSelection");
    auto& selection = controller.addComponent<LevelSelection>();
    selection.buttonClickSound = Sounds::get().buttonClick;

    eng::GameObject& ui = screens::addCanvas(scene, "LevelCanvas").gameObject();
    screens::addFill(ui, "Dim", kDim);
    buildHeader(ui, controller);
    eng::GameObject& grid = ui.createChild("LevelGrid");
    auto& feedback = controller.addComponent<menus::LevelSelectionFeedback>();
    feedback.clickSound = selection.buttonClickSound;
    for (int level = 1; level <= kLevelCount; ++level) {
        LevelButtonData& data = addLevelButton(grid, controller, level);
        selection.levelButtonData.emplace_back(&data);
        feedback.buttons.emplace_back(data.gameObject().getComponent<eng::Widget>());
        feedback.doneMarks.emplace_back(data.gameObject().child(kDoneMarkName));
    }
    feedback.note = &screens::addLabel(
        ui, "LockedNote", "", Place{{0.5f, 1.0f}, {0.0f, -60.0f}, {1400.0f, 60.0f}, {0.5f, 1.0f}},
        {40.0f, true, eng::TextAlign::Center, Palette::kAmber});
    buildDescriptionPanel(scene, selection);

    selection.fromBlack = &screens::addFromBlack(scene);
    selection.toBlack = &screens::addToBlack(scene, controller);
}

} // namespace content
