#pragma once
// A self-contained logo fader: draws a logo in the overlay pass, fades it in from half opacity,
// holds it, fades it out at twice the speed, and loads its target scene at fixed points of that
// sequence, in one of two orders.

#include "levelplay/Helper.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

#include <string>

namespace eng {
class Camera;
}

class SplashScreen : public eng::Component {
    ENG_COMPONENT(SplashScreen, eng::Component)
  public:
    /// Whether the target is loaded at full opacity (the logo then fades out over it) or only
    /// once the hold is over.
    enum class SplashType { LoadNextLevelThenFadeOut = 0, FadeOutThenLoadNextLevel = 1 };
    enum class FadeStatus { Paused = 0, FadeIn = 1, FadeWaiting = 2, FadeOut = 3 };
    /// Centred at the logo's own size, or stretched over the whole screen.
    enum class LogoPositioning { Centered = 0, Stretched = 1 };

    /// Depth of its overlay drawing.
    int guiDepth = 0;
    /// Name of the target scene.
    std::string levelToLoad = Helper::Scenes::MainMenuScene;
    /// The logo; without it the splash does nothing at all.
    eng::TexturePtr splashLogo;
    /// Alpha change per second of game time while fading in; fading out runs twice as fast.
    float fadeSpeed = 0.3f;
    /// Seconds the logo is held at full opacity.
    float waitTime = 0.5f;
    /// Hold until any key or button is down instead of for `waitTime`.
    bool waitForInput = false;
    /// Start fading in at once; otherwise StartSplash does.
    bool startAutomatically = true;
    /// Game time at which the fade-in completed, seconds.
    float timeFadingInFinished = 1.0f;
    /// The hold has ended and the target must be loaded.
    bool ready = false;
    SplashType splashType = SplashType::LoadNextLevelThenFadeOut;
    /// Current opacity of the logo; the fade-in starts from half.
    float alpha = 0.5f;
    FadeStatus status = FadeStatus::FadeIn;
    /// The main camera found at start, and its scene object.
    eng::Handle<eng::Camera> oldCam;
    eng::Handle<eng::GameObject> oldCamGO;
    /// Where the logo is drawn, screen pixels; computed once at start.
    eng::Rect splashLogoPos;
    LogoPositioning logoPositioning = LogoPositioning::Centered;
    /// The target was loaded while the splash lives on.
    bool loadingNextLevel = false;

    /// Starts the fade-in (for a splash that does not start automatically).
    void StartSplash();

    void onStart() override;
    void onUpdate() override;
    void onOverlay() override;

    static void bindMethods(eng::MethodBinder<SplashScreen>& m);

  private:
    void loadTarget();
    bool anyInputHeld() const;

    // A load asked for while the splash lives on; once it has switched, the old camera stops
    // drawing the screen-element layer.
    bool layerDropPending_ = false;
};
