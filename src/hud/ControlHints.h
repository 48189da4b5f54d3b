#pragma once
// The first level's control hints: when play starts a card near the top of the view says, for
// the input in use, how to look, scope, zoom, hold the breath, fire, reload, switch and pause.
// It steps aside while the scope is up and leaves for good once the player has looked and
// fired, or after its seconds. Once the first level has been completed (the unlock key it
// writes is stored) the card never shows again.

#include "platform/core/Component.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace eng {
class Engine;
class Label;
} // namespace eng

namespace hud {

class ControlHints : public eng::Component {
    ENG_COMPONENT(ControlHints, eng::Component)
  public:
    /// The input the hints are worded for.
    enum class Scheme { KeyboardMouse, Touch, Controller };
    /// One hint: the control, and what it does.
    struct Hint {
        std::string_view control;
        std::string_view action;
    };
    /// The hints stand in this many columns on the card.
    static constexpr std::size_t kColumns = 2;

    /// Seconds of play the card stays up at most.
    static constexpr float kShowSeconds = 8.0f;
    /// The card (hidden outside its seconds) and, per column, the controls and the actions.
    eng::Handle<eng::GameObject> card;
    std::array<eng::Handle<eng::Label>, kColumns> controls;
    std::array<eng::Handle<eng::Label>, kColumns> actions;

    /// The scheme of the input in use: the device last used, else touch on touch screens,
    /// else mouse and keyboard.
    static Scheme schemeInUse(const eng::Engine& engine);
    /// The hints for a scheme, in reading order.
    static std::span<const Hint> hintsFor(Scheme scheme);
    /// True when the hints belong in this run: level 1, not yet completed.
    static bool wanted(eng::Engine& engine);
    /// Everything the card says, one "control  action" line per hint.
    std::string shownText() const;

    void onStart() override;
    void onUpdate() override;

  private:
    void write(Scheme scheme);
    void finish();

    float shown_ = 0.0f;
    bool wanted_ = false;
    bool looked_ = false;
    bool fired_ = false;
    int written_ = -1; // the scheme the labels hold
};

} // namespace hud
