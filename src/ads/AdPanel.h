#pragma once
// A panel that a scene may offer around its ads. It only registers itself and holds the panel;
// what the panel shows is the scene's business. Inventory: no scene of the game places it; the ad
// flow shows its ads without a panel of its own.

#include "platform/core/Component.h"

class AdPanel : public eng::Component {
    ENG_COMPONENT(AdPanel, eng::Component)
  public:
    /// The last panel created.
    static inline eng::Handle<AdPanel> instance;

    /// The panel object, set in the scene.
    eng::Handle<eng::GameObject> adPanel;

    /// Registers this panel, replacing any earlier one.
    void onCreate() override;
};
