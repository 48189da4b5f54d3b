#pragma once
// What the rest of the game asks of the ad facade. The facade itself (`AdManager`) lives in the
// ads room and derives from this class; screens below that room reach it through `instance`,
// which reads empty until a facade registers, and skip their ad requests while it does.

#include "platform/core/Component.h"

class AdFacade : public eng::Component {
    ENG_COMPONENT(AdFacade, eng::Component)
  public:
    /// The registered facade; empty until the first facade is created.
    static inline eng::Handle<AdFacade> instance;

    /// Set by a network controller when one of the game's full-screen ads goes on screen.
    bool isAdShow = false;

    /// Asks for an interstitial, primary network first; returns at once.
    virtual void Interstitial_Google_First() = 0;
    /// Asks for an interstitial, second network first; returns at once.
    virtual void Interstitial_Pallo_First() = 0;
};
