#pragma once
// The card a portrait window shows instead of a squeezed game: "turn your phone", over
// everything, taking every touch. It lives for the whole run; a level in play is paused when
// the card comes up, so the player comes back to the pause panel. Every host installs it once
// (installTurnPhoneCard).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace menus {

class TurnPhoneCard : public eng::Component {
    ENG_COMPONENT(TurnPhoneCard, eng::Component)
  public:
    /// Name of the card's object (its canvas is a child of it).
    static constexpr const char* kObjectName = "TurnPhoneCard";
    /// Canvas sort order: above the fades and the ad cards of the screens.
    static constexpr int kSortOrder = 5000;

    /// The card's canvas object, shown while the screen is taller than wide.
    eng::Handle<eng::GameObject> card;

    /// True while the card is up.
    bool showing() const;
    /// True when a screen of `width` × `height` pixels is played in portrait.
    static bool portrait(float width, float height) { return height > width; }

    void onUpdate() override;
};

} // namespace menus
