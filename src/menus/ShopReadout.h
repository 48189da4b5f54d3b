#pragma once
// The gun shop's live texts that the shop controller does not write: the name and feel of the
// gun on show, its place in the list, the player's coins and the select button's caption,
// which offers a purchase while the gun on show is locked and fades back with the price in
// red while the coins do not reach it; paging buttons that cannot page fade back.

#include "platform/core/Component.h"

#include <string>
#include <vector>

class GunSelection;

namespace eng {
class Button;
class Label;
} // namespace eng

namespace menus {

class ShopReadout : public eng::Component {
    ENG_COMPONENT(ShopReadout, eng::Component)
  public:
    /// Caption of the select button for an owned gun and for a locked one.
    static constexpr const char* kSelectCaption = "SELECT";
    static constexpr const char* kBuyCaption = "BUY";

    /// The shop whose gun on show is described.
    eng::Handle<GunSelection> shop;
    /// Name and one line of feel per gun, in gun-index order.
    std::vector<std::string> names;
    std::vector<std::string> notes;
    eng::Handle<eng::Label> nameTxt;
    eng::Handle<eng::Label> noteTxt;
    /// "2 / 5": the gun on show and the number of guns.
    eng::Handle<eng::Label> pageTxt;
    /// The stored coins ("cash").
    eng::Handle<eng::Label> coinTxt;
    /// The select button's caption, the button, and the price of a locked gun.
    eng::Handle<eng::Label> equipTxt;
    eng::Handle<eng::Button> equipBtn;
    eng::Handle<eng::Label> priceTxt;

    /// Opacity of a paging button that is not interactable, and of the buy button while the
    /// coins do not reach the price (it still answers, with the not-enough-coins message).
    static constexpr float kIdlePagerAlpha = 0.35f;
    static constexpr float kUnaffordableAlpha = 0.5f;

    /// True when the gun on show is locked and the stored coins do not buy it (a purchase needs
    /// more coins than the price).
    bool unaffordable() const;

    /// The paging buttons, faded while not interactable.
    std::vector<eng::Handle<eng::Button>> pagers;

    /// Writes every text and fade from the shop's state and the store.
    void refresh();

    void onStart() override { refresh(); }
    void onUpdate() override { refresh(); }
};

} // namespace menus
