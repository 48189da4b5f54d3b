#include "ControlHints.h"

#include "ScopeMask.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace hud {
namespace {

using Hint = ControlHints::Hint;

constexpr Hint kMouseHints[] = {
    {"MOUSE", "look around"},       {"RIGHT MOUSE", "scope in and out"},
    {"WHEEL", "zoom, once scoped"}, {"HOLD SHIFT", "hold your breath"},
    {"LEFT MOUSE", "fire"},         {"R", "reload"},
    {"Q", "switch rifle"},          {"ESCAPE", "pause"},
};
constexpr Hint kTouchHints[] = {
    {"DRAG RIGHT SIDE", "look around"}, {"SCOPE", "scope in and out"},
    {"ZOOM SLIDER", "once scoped"},     {"HOLD BREATH", "steady the sway"},
    {"FIRE", "take the shot"},          {"RELOAD", "a fresh clip"},
    {"SWITCH", "switch rifle"},         {"II", "pause"},
};
constexpr Hint kControllerHints[] = {
    {"RIGHT STICK", "look around"},
    {"LEFT TRIGGER", "scope in and out"},
    {"LEFT SHOULDER", "hold breath"},
    {"RIGHT TRIGGER", "fire"},
    {"WEST", "reload"},
    {"NORTH", "switch rifle"},
    {"EAST / BACK", "pause"},
};

// A look counts once the view has been turned on purpose, not by a stray count of the mouse.
constexpr float kLookSettled = 0.05f;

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

std::span<const Hint> ControlHints::hintsFor(Scheme scheme) {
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

std::string ControlHints::shownText() const {
    std::string out;
    for (std::size_t c = 0; c < kColumns; ++c)
        if (controls[c] && actions[c]) out += controls[c]->text + '\n' + actions[c]->text + '\n';
    return out;
}

void ControlHints::onStart() {
    wanted_ = wanted(engine());
    show(card, false);
}

// Reading order runs down the first column, then down the second.
void ControlHints::write(Scheme scheme) {
    if (written_ == static_cast<int>(scheme)) return;
    written_ = static_cast<int>(scheme);
    const std::span<const Hint> hints = hintsFor(scheme);
    const std::size_t perColumn = (hints.size() + kColumns - 1) / kColumns;
    for (std::size_t c = 0; c < kColumns; ++c) {
        std::string left, right;
        for (std::size_t i = c * perColumn; i < std::min(hints.size(), (c + 1) * perColumn); ++i) {
            left += std::string(hints[i].control) + '\n';
            right += std::string(hints[i].action) + '\n';
        }
        if (controls[c]) controls[c]->text = left;
        if (actions[c]) actions[c]->text = right;
    }
}

void ControlHints::finish() {
    show(card, false);
    setEnabled(false);
}

void ControlHints::onUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    if (!wanted_ || !gm || !gm->gameStarted) return;
    if (gm->isGame) {
        shown_ += engine().time().unscaledDeltaTime;
        if (const eng::Input* input = eng::Input::find(engine())) {
            looked_ = looked_ || std::abs(input->axis(eng::InputAxis::MouseX)) > kLookSettled ||
                      std::abs(input->axis(eng::InputAxis::MouseY)) > kLookSettled;
            fired_ = fired_ || input->buttonDown(eng::InputButton::Fire1);
        }
    }
    if (shown_ >= kShowSeconds || (looked_ && fired_)) {
        finish();
        return;
    }
    // Through the scope the card would hide the view it teaches; it waits outside it.
    const bool on = gm->isGame && !ScopeMask::scopeShown();
    if (on) write(schemeInUse(engine()));
    show(card, on);
}

} // namespace hud
