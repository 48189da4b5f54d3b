#include "ControlHints.h"

#include "ScopeMask.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

namespace hud {
namespace {

constexpr std::string_view kMouseHints = "RIGHT MOUSE   scope in and out\n"
                                         "MOUSE WHEEL   zoom the scope\n"
                                         "HOLD SHIFT   hold your breath, the sway settles\n"
                                         "LEFT MOUSE   fire\n"
                                         "R   reload";
constexpr std::string_view kTouchHints = "SCOPE   scope in and out\n"
                                         "SLIDER ON THE RIGHT   zoom the scope\n"
                                         "HOLD BREATH   the sway settles\n"
                                         "FIRE   take the shot\n"
                                         "RELOAD   a fresh clip";
constexpr std::string_view kControllerHints = "LEFT TRIGGER   scope in and out\n"
                                              "LEFT SHOULDER   hold your breath, the sway settles\n"
                                              "RIGHT TRIGGER   fire\n"
                                              "WEST BUTTON   reload";

void show(const eng::Handle<eng::GameObject>& card, bool on) {
    if (card && card->activeSelf() != on) card->setActive(on);
}

} // namespace

ControlHints::Scheme ControlHints::schemeInUse(const eng::Engine& engine) {
    const eng::Input* input = eng::Input::find(engine);
    if (!input) return Scheme::KeyboardMouse;
    switch (input->lastDevice()) {
    case eng::InputDevice::Touch:
        return Scheme::Touch;
    case eng::InputDevice::Controller:
        return Scheme::Controller;
    default:
        return input->touchScreen() ? Scheme::Touch : Scheme::KeyboardMouse;
    }
}

std::string_view ControlHints::hintsFor(Scheme scheme) {
    switch (scheme) {
    case Scheme::Touch:
        return kTouchHints;
    case Scheme::Controller:
        return kControllerHints;
    default:
        return kMouseHints;
    }
}

bool ControlHints::wanted(eng::Engine& engine) {
    eng::PrefStore& prefs = engine.prefs();
    // Completing the level numbered 1 writes its unlock key "level" + 1.
    const bool firstLevel = prefs.getInt(Helper::PrefKeys::Level, 0) == 1;
    return firstLevel && !prefs.hasKey(indexedKey(Helper::PrefKeys::Level, 1));
}

void ControlHints::onStart() {
    wanted_ = wanted(engine());
    show(card, false);
}

void ControlHints::onUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    if (!wanted_ || !gm || !gm->gameStarted) return;
    if (gm->isGame) shown_ += engine().time().unscaledDeltaTime;
    // Through the scope the card would hide the view it teaches; it waits outside it.
    const bool on = gm->isGame && shown_ < kShowSeconds && !ScopeMask::scopeShown();
    if (on)
        if (eng::Label* label = text.get())
            label->text = std::string(hintsFor(schemeInUse(engine())));
    show(card, on);
    if (shown_ >= kShowSeconds) {
        show(card, false);
        setEnabled(false);
    }
}

} // namespace hud
