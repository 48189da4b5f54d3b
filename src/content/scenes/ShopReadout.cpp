/*
 * Rewrites the shop's labels on every update by reading the state afresh, so it keeps no copy of
 * its own and needs no notice from the shop; labels that are not set are skipped.
 */
#include "ShopReadout.h"

#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "weapon/GunSelection.h"

namespace content {
namespace {

void show(const eng::Handle<eng::Label>& label, const std::vector<std::string>& texts,
          std::size_t at) {
    if (eng::Label* l = label.get()) l->text = at < texts.size() ? texts[at] : std::string();
}

} // namespace

void ShopReadout::refresh() {
    for (const auto& pager : pagers)
        if (eng::Button* b = pager.get()) b->groupAlpha = b->interactable ? 1.0f : kIdlePagerAlpha;
    if (eng::Label* l = coinTxt.get())
        l->text = std::to_string(engine().prefs().getInt(Helper::PrefKeys::Cash, 0));
    // The pagers and coins above do not depend on the shop, so they stay current even when this
    // handle is empty.
    const GunSelection* s = shop.get();
    if (!s) return;
    // An index off the list (never at open) wraps past the texts and shows nothing.
    const auto at = static_cast<std::size_t>(s->index);
    show(nameTxt, names, at);
    show(noteTxt, notes, at);
    if (eng::Label* l = pageTxt.get())
        l->text = std::to_string(s->index + 1) + " / " + std::to_string(s->guns.size());
    if (eng::Label* l = equipTxt.get()) l->text = s->isLock ? kBuyCaption : kSelectCaption;
}

} // namespace content
