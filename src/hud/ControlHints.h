#pragma once
// The first level's control hints: for the first seconds of play a short card says how to
// scope, zoom, hold the breath, fire and reload, worded for the input in use; it steps aside
// while the scope is up. Once the first level has been completed (the unlock key it writes is
// stored) the card never shows again.

#include "platform/core/Component.h"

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

    /// Seconds of play the card stays up.
    static constexpr float kShowSeconds = 14.0f;
    /// The card (hidden outside its seconds) and its text.
    eng::Handle<eng::GameObject> card;
    eng::Handle<eng::Label> text;

    /// The scheme of the input in use: touch on touch screens, else mouse and keyboard.
    static Scheme schemeInUse(const eng::Engine& engine);
    /// The hint lines for a scheme.
    static std::string_view hintsFor(Scheme scheme);
    /// True when the hints belong in this run: level 1, not yet completed.
    static bool wanted(eng::Engine& engine);

    void onStart() override;
    void onUpdate() override;

  private:
    float shown_ = 0.0f;
    bool wanted_ = false;
};

} // namespace hud
