#pragma once
// The gun shop: one gun model on show at a time, paged with next and previous; a gun not yet
// owned shows its lock and price and is bought with more coins than its price. Choosing a gun
// stores its index and goes on through the loading screen to the level scene.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AsyncLoad;
class Button;
class Label;
} // namespace eng

class GunSelection : public eng::Component {
    ENG_COMPONENT(GunSelection, eng::Component)
  public:
    /// Fade-in object, activated at start.
    eng::Handle<eng::GameObject> fromBlack;
    /// Fade-out object, activated when a scene load starts.
    eng::Handle<eng::GameObject> toBlack;
    /// The gun models in gun-index order; the one at `index` is shown.
    std::vector<eng::Handle<eng::GameObject>> guns;
    /// Price in coins of each gun, same order.
    std::vector<int> prices;
    /// Lock picture over a gun not yet owned.
    eng::Handle<eng::GameObject> lockImg;
    /// Price of a gun not yet owned ("500$"), empty for an owned one.
    eng::Handle<eng::Label> priceTxt;
    /// The not-enough-coins message; the scene hides it again.
    eng::Handle<eng::GameObject> messageImg;
    /// Paging buttons, made interactable or not at the ends of the list.
    eng::Handle<eng::Button> nextBtn;
    eng::Handle<eng::Button> previousBtn;
    /// Click played by every button of the screen.
    eng::AudioClipPtr buttonClickSound;
    /// Index of the gun on show; the screen opens at 0.
    int index = 0;
    /// The gun on show is not owned.
    bool isLock = false;
    /// The load started by LoadScene, held at its gate.
    std::shared_ptr<eng::AsyncLoad> operation;

    /// Next button: shows the following gun. Past the last gun: ignored with one log line.
    void Next();
    /// Previous button: shows the preceding gun. Before the first gun: ignored with one line.
    void Previous();
    /// Select button: chooses an owned gun, or buys the gun on show if the coins exceed its
    /// price and then chooses it; otherwise shows the not-enough-coins message.
    void Equip();
    /// Back button: click, back to the level selection; nothing is stored.
    void Back();
    /// Opens the gate of the load that LoadScene started; the fade to black calls it.
    void ActivateScene();
    /// Shows or hides the lock and the price of the gun on show, from its "gun" + index key.
    void CheckForLockUnlock();
    /// Asks for an interstitial, stores "gun" and goes on to the level through the loading
    /// screen.
    void SelectGun();
    /// Starts loading `scene` held at its gate and fades to black.
    void LoadScene(const std::string& scene);

    void onStart() override;

    static void bindMethods(eng::MethodBinder<GunSelection>& m);

  private:
    /// Hides the gun on show and shows the one at `target`; false (one log line) when either
    /// index lies outside the gun list.
    bool page(int target, const char* operationName);
    /// The price of the gun on show, or nullptr when the price list stops short of it.
    const int* price() const;
};
