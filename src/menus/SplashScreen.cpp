#include "SplashScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/ui/OverlayList.h"

#include <algorithm>

namespace {

// The layer that carries screen elements; the old camera stops drawing it once the target
// scene is in, so it does not draw the new scene's screen a second time.
constexpr int kScreenElementLayer = 5;
// Pushes the old camera behind whatever camera the target scene brings.
constexpr float kBehindEverything = -1000.0f;

} // namespace

void SplashScreen::bindMethods(eng::MethodBinder<SplashScreen>& m) {
    m.bind("StartSplash", &SplashScreen::StartSplash);
}

void SplashScreen::StartSplash() {
    // Only the status changes: the fade continues from the current alpha.
    status = FadeStatus::FadeIn;
}

void SplashScreen::onStart() {
    status = startAutomatically ? FadeStatus::FadeIn : FadeStatus::Paused;
    if (eng::Camera* cam = eng::Camera::main(engine())) {
        oldCam = cam;
        oldCamGO = &cam->gameObject();
    }

    const eng::Vec2 screen = engine().screenSize();
    if (logoPositioning == LogoPositioning::Stretched) {
        splashLogoPos = {0.0f, 0.0f, screen.x, screen.y};
    } else if (splashLogo) {
        const eng::Vec2 logo = splashLogo->size();
        // Half the logo's size is taken off the screen's centre: a 400 by 200 logo on an 800 by
        // 600 screen starts at (200, 200).
        splashLogoPos = {screen.x * 0.5f - logo.x * 0.5f, screen.y * 0.5f - logo.y * 0.5f, logo.x,
                         logo.y};
    }

    // This mode fades out over the new scene, so the splash and the camera must survive the load.
    if (splashType == SplashType::LoadNextLevelThenFadeOut) {
        engine().dontDestroyOnLoad(gameObject());
        if (eng::GameObject* cam = oldCamGO.get()) engine().dontDestroyOnLoad(*cam);
    }

    if (engine().scenes().sceneCount() < 2 || levelToLoad.empty())
        eng::Log::warning("Invalid levelToLoad value.");
}

void SplashScreen::onUpdate() {
    // The mask changes only after the switch, because until then the old camera still has the old
    // scene's screen elements to draw. Bit 5 alone is cleared; the other layers stay.
    if (layerDropPending_ && !engine().scenes().switchPending()) {
        layerDropPending_ = false;
        if (eng::Camera* cam = oldCam.get()) cam->cullingMask &= ~(1u << kScreenElementLayer);
    }

    const eng::Time& clock = engine().time();
    switch (status) {
    case FadeStatus::FadeIn:
        // With the defaults, going from 0.5 to 1 at 0.3 per second takes about 1.7 seconds.
        alpha = alpha + fadeSpeed * clock.deltaTime;
        break;
    case FadeStatus::FadeWaiting: {
        // With a fade-in finished at 2.0 and a wait of 0.5, the hold ends on the first update at
        // 2.5 or later.
        const bool holdOver = waitForInput
                                  ? anyInputHeld()
                                  : clock.time >= static_cast<double>(timeFadingInFinished) +
                                                      static_cast<double>(waitTime);
        if (holdOver) {
            status = FadeStatus::FadeOut;
            ready = true;
        }
        break;
    }
    case FadeStatus::FadeOut:
        alpha = alpha - 2.0f * fadeSpeed * clock.deltaTime;
        break;
    case FadeStatus::Paused:
        break;
    }
}

void SplashScreen::onOverlay() {
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    if (overlay) overlay->setDepth(guiDepth);
    if (!splashLogo) return;

    if (overlay) {
        eng::Vec4 tint = overlay->color();
        // A step can carry alpha slightly past either end before the checks below run, for example
        // to 1.004, so the drawn value is clamped.
        tint.w = std::clamp(alpha, 0.0f, 1.0f);
        overlay->draw(splashLogoPos, splashLogo, tint);
    }

    const bool someScene = engine().scenes().sceneCount() >= 1;
    if (alpha > 1.0f) {
        status = FadeStatus::FadeWaiting;
        timeFadingInFinished = static_cast<float>(engine().time().time);
        // Back to exactly 1, so the strict test above fails during the hold and this branch does
        // not run again on each draw.
        alpha = 1.0f;
        if (splashType == SplashType::LoadNextLevelThenFadeOut) {
            if (eng::Camera* cam = oldCam.get()) cam->depth = kBehindEverything;
            loadingNextLevel = true;
            if (someScene) loadTarget();
        }
    }
    if (ready) {
        loadTarget();
        ready = false;
    }
    if (alpha < 0.0f) {
        if (splashType == SplashType::FadeOutThenLoadNextLevel) {
            if (someScene) loadTarget();
        } else {
            // Only this mode carried the old camera over, so it must remove it.
            if (eng::GameObject* cam = oldCamGO.get()) engine().destroy(*cam);
            engine().destroy(*this);
        }
    }
}

void SplashScreen::loadTarget() {
    // The load is always requested; the layer change is queued only if it was accepted and the
    // splash stays on after the switch.
    if (engine().scenes().load(levelToLoad) && loadingNextLevel) layerDropPending_ = true;
}

bool SplashScreen::anyInputHeld() const {
    const eng::Input* input = eng::Input::find(engine());
    // Without an input service nothing counts as held, so a splash that waits for input keeps
    // holding.
    if (!input) return false;
    if (input->anyKeyDown()) return true;
    for (std::size_t b = 0; b < eng::kInputButtonCount; ++b)
        if (input->buttonHeld(static_cast<eng::InputButton>(b))) return true;
    for (std::size_t k = 0; k < eng::kKeyCount; ++k)
        if (input->keyHeld(static_cast<eng::Key>(k))) return true;
    return false;
}
