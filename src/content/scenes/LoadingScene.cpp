// "4.Loading": a slate screen with the game's name, a progress bar that fills in about half a
// second and a tip line; then the fade to black, whose end lets the waiting scene in.

#include "Scenes.h"
#include "ScreenWidgets.h"
#include "levelplay/Helper.h"
#include "menus/Loading.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

#include <array>
#include <string>

namespace content {
namespace {

using screens::Place;

// The presentation, seconds: the bar fills while the fade-in clears, the fade to black
// starts after a short look at the full bar and ends the screen at about one second.
constexpr float kFillStart = 0.1f;
constexpr float kFillEnd = 0.55f;
constexpr float kToBlackAt = 0.6f;
constexpr float kPresentationSeconds = kToBlackAt + screens::kFadeSeconds;

constexpr const char* kFillPath = "Screen/ProgressTrack/ProgressFill";
constexpr const char* kToBlackName = "ToBlack";

constexpr std::array<const char*, 8> kTips = {
    "Hold your breath to steady the scope before you fire.",
    "A soldier you hit but do not drop fires back every three seconds.",
    "Hit one of two soldiers standing close, and both turn on you.",
    "Walkers follow their path: stop them before they reach its end.",
    "Reload between targets, not in the middle of a fight.",
    "Coins from every kill buy better rifles in the gun shop.",
    "Use the zoom slider: a closer view shows less of the field.",
    "Watch the clock: it turns amber in its last ten seconds.",
};

std::shared_ptr<const eng::AnimatorController> presentation() {
    eng::Timeline t;
    t.length = kPresentationSeconds;
    t.floatProperty(kFillPath, eng::kAnimFillAmount, {{kFillStart, 0.0f}, {kFillEnd, 1.0f}});
    t.active(kToBlackName, {{0.0f, false}, {kToBlackAt, true}});
    eng::ControllerBuilder b("LoadingPresentation");
    b.state("Present", std::move(t));
    return b.build();
}

void buildScreen(eng::GameObject& root, eng::Random& random) {
    auto& canvas = root.createChild("Screen").addComponent<eng::Canvas>();
    canvas.sortOrder = screens::kScreenSortOrder;
    eng::GameObject& ui = canvas.gameObject();
    screens::addFill(ui, "Background", Palette::kSlate);

    screens::addLabel(ui, "Title", "LONGSHOT", screens::centred({900.0f, 110.0f}, {0.0f, -120.0f}),
                      {84.0f, true});
    screens::addLabel(ui, "Status", "Loading", screens::centred({900.0f, 50.0f}, {0.0f, -40.0f}),
                      {36.0f, false, eng::TextAlign::Center, eng::colorFromHex(0xffffff, 0.7f)});

    auto& track =
        screens::addImage(ui, "ProgressTrack", screens::centred({900.0f, 16.0f}, {0.0f, 20.0f}),
                          nullptr, eng::colorFromHex(0xffffff, 0.12f));
    auto& fill =
        screens::addImage(track.gameObject(), "ProgressFill", {}, nullptr, Palette::kAmber);
    fill.stretch();
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillOrigin = eng::FillOrigin::Left;
    fill.setFillAmount(0.0f);

    const auto tip = static_cast<std::size_t>(random.range(0, static_cast<int>(kTips.size())));
    screens::addLabel(ui, "Tip", std::string("Tip: ") + kTips[tip],
                      Place{{0.5f, 1.0f}, {0.0f, -120.0f}, {1600.0f, 60.0f}},
                      {38.0f, false, eng::TextAlign::Center, eng::colorFromHex(0xffffff, 0.85f)});
}

} // namespace

void buildLoadingScene(eng::Scene& scene) {
    // Started straight into the loading screen, the game goes on to its main menu.
    if (Loading::Scene.empty()) Loading::Scene = Helper::Scenes::MainMenu;

    eng::GameObject& root = scene.createObject("Loading");
    auto& loading = root.addComponent<Loading>();
    buildScreen(root, scene.engine().random());
    screens::addToBlack(root, root, kToBlackName);
    root.addComponent<eng::Animator>(presentation()).setUnscaledTime(true);
    loading.fromBlack = &screens::addFromBlack(scene);
}

} // namespace content
