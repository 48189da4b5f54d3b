// "0.Splash": the title fades in on black, holds, and the screen goes dark just as the splash
// loads the main menu, which then fades in from black. The scene also brings up the audio
// service and the ad facade, the first of each that the game creates.

#include "SceneServices.h"
#include "Scenes.h"
#include "ScreenWidgets.h"
#include "content/assets/Textures.h"
#include "levelplay/Helper.h"
#include "menus/SplashScreen.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

// The logo fades in from nothing in 1 / kFadeSpeed seconds and holds for kHold; the splash
// loads the menu when the hold ends, on the game clock.
constexpr float kFadeSpeed = 0.8f;
constexpr float kHold = 1.0f;
constexpr float kLoadAt = 1.0f / kFadeSpeed + kHold;

constexpr const char* kMainCameraTag = "MainCamera";

// The splash cuts to the menu at full opacity: this fade darkens the screen over the end of
// the hold so the cut falls on black.
std::shared_ptr<const eng::AnimatorController> closingFade() {
    eng::Timeline t;
    t.length = kLoadAt;
    t.alpha("", {{kLoadAt - screens::kFadeSeconds, 0.0f}, {kLoadAt, 1.0f}});
    eng::ControllerBuilder b("SplashClosing");
    b.state("Close", std::move(t));
    return b.build();
}

void addCamera(eng::Scene& scene) {
    eng::GameObject& o = scene.createObject("Main Camera");
    o.setTag(kMainCameraTag);
    o.addComponent<eng::Camera>();
    o.addComponent<eng::AudioListener>();
}

void addClosingFade(eng::Scene& scene) {
    eng::GameObject& o =
        screens::addCanvas(scene, "ClosingFade", screens::kFadeSortOrder).gameObject();
    auto& black = o.addComponent<eng::Image>();
    black.stretch();
    black.color = eng::colorFromHex(0x000000, 0.0f);
    o.addComponent<eng::Animator>(closingFade());
}

} // namespace

void buildSplashScene(eng::Scene& scene) {
    addAudioService(scene, MusicStart::Shortly);
    addAdFacade(scene);
    addCamera(scene);

    // The logo is drawn in the overlay pass, above this black screen and under the fade.
    eng::GameObject& ui = screens::addCanvas(scene, "SplashCanvas").gameObject();
    screens::addFill(ui, "Black", eng::kColorBlack);

    auto& splash = scene.createObject("SplashScreen").addComponent<SplashScreen>();
    splash.levelToLoad = Helper::Scenes::MainMenu;
    splash.splashLogo = Textures::logo();
    splash.splashType = SplashScreen::SplashType::FadeOutThenLoadNextLevel;
    splash.logoPositioning = SplashScreen::LogoPositioning::Centered;
    splash.fadeSpeed = kFadeSpeed;
    splash.waitTime = kHold;
    splash.alpha = 0.0f;

    addClosingFade(scene);
}

} // namespace content
