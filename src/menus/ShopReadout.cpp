#include "ShopReadout.h"

#include "levelplay/Helper.h"
#include "levelplay/Palette.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "weapon/GunSelection.h"

namespace menus {
namespace {

constexpr eng::Vec4 kShortColor = eng::colorFromHex(0xe0574a);

void show(const eng::Handle<eng::Label>& label, const std::vector<std::string>& texts,
          std::size_t at) {
    if (eng::Label* l = label.get()) l->text = at < texts.size() ? texts[at] : std::string();
}

} // namespace

bool ShopReadout::unaffordable() const {
    const GunSelection* s = shop.get();
    if (!s || !s->isLock || s->index < 0 || s->index >= static_cast<int>(s->prices.size()))
        return false;
    return engine().prefs().getInt(Helper::PrefKeys::Cash, 0) <=
           s->prices[static_cast<std::size_t>(s->index)];
}

void ShopReadout::refresh() {
    for (const auto& pager : pagers)
        if (eng::Button* b = pager.get()) b->groupAlpha = b->interactable ? 1.0f : kIdlePagerAlpha;
    if (eng::Label* l = coinTxt.get())
        l->text = std::to_string(engine().prefs().getInt(Helper::PrefKeys::Cash, 0));
    const GunSelection* s = shop.get();
    if (!s) return;
    // An index off the list (never at open) wraps past the texts and shows nothing.
    const auto at = static_cast<std::size_t>(s->index);
    show(nameTxt, names, at);
    show(noteTxt, notes, at);
    if (eng::Label* l = pageTxt.get())
        l->text = std::to_string(s->index + 1) + " / " + std::to_string(s->guns.size());
    if (eng::Label* l = equipTxt.get()) l->text = s->isLock ? kBuyCaption : kSelectCaption;
    const bool short_ = unaffordable();
    if (eng::Button* b = equipBtn.get()) b->groupAlpha = short_ ? kUnaffordableAlpha : 1.0f;
    if (eng::Label* l = priceTxt.get()) l->color = short_ ? kShortColor : Palette::kAmber;
}

} // namespace menus
