#include "KillCamBuilder.h"

#include "ScreenWidgets.h"
#include "hud/CombatHud.h"
#include "hud/KillCamView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace content {
namespace {

eng::Image& bar(eng::GameObject& parent, const char* name) {
    eng::Image& b = screens::addFill(parent, name, eng::colorFromHex(0x000000));
    b.fullBleed = true;
    return b;
}

} // namespace

hud::KillCamView& buildKillCam(eng::Scene& scene, int sortOrder,
                               std::initializer_list<eng::Canvas*> hidden) {
    eng::GameObject& root = screens::addCanvas(scene, "KillCamCanvas", sortOrder).gameObject();
    auto& view = root.addComponent<hud::KillCamView>();
    for (eng::Canvas* c : hidden)
        if (c) view.hidden.emplace_back(c);
    view.top = &bar(root, "LetterboxTop");
    view.bottom = &bar(root, "LetterboxBottom");
    view.top->anchorMax.y = 0.0f; // in only while filming
    view.bottom->anchorMin.y = 1.0f;
    eng::Label& headshot = screens::addLabel(
        *view.bottom->gameObject().parent(), "KillCamHeadshot", hud::HitMarkers::kHeadshotText,
        screens::Place{
            {0.5f, 1.0f - hud::KillCamView::kBarShare * 0.5f}, {0.0f, 0.0f}, {520.0f, 90.0f}},
        {64.0f, true, eng::TextAlign::Center, hud::HitMarkers::kKillRed});
    headshot.setAlpha(0.0f);
    view.headshot = &headshot;
    return view;
}

} // namespace content
