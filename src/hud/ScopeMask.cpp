#include "ScopeMask.h"

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/ui/OverlayList.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace hud {

bool ScopeMask::scopeShown() {
    const GunHanddle* handler = GunHanddle::Instance();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    if (!gun || !gun->Active || !gun->Zooming || !gun->CrosshairZoom) return false;
    const eng::Camera* view = gun->NormalCamera.get();
    if (!view || !view->isActiveAndEnabled()) return false;
    const GameManager* gm = GameManager::Instance.get();
    return !gm || !gm->gameStarted || gm->isGame;
}

void ScopeMask::setDisc(eng::Camera* view, float radius) {
    eng::Camera* last = discView_.get();
    if (last && last != view) last->viewDiscRadius = 0.0f;
    discView_ = view;
    if (view) view->viewDiscRadius = radius;
}

void ScopeMask::onDisable() {
    setDisc(nullptr, 0.0f);
}

void ScopeMask::onOverlay() {
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    const bool shown = overlay && scopeShown();
    const eng::Vec2 screen = engine().screenSize();
    if (!shown || screen.y <= 0.0f) {
        setDisc(nullptr, 0.0f);
        return;
    }
    const Gun* gun = GunHanddle::Instance()->CurrentGun.get();
    setDisc(gun->NormalCamera.get(), gun->scopeArea(screen).width * 0.5f / screen.y);
    const float side = (screen.x - screen.y) * 0.5f;
    if (side <= 0.0f) return;
    const eng::Vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    if (!white) return;
    overlay->draw({0.0f, 0.0f, side, screen.y}, white, black);
    overlay->draw({screen.x - side, 0.0f, side, screen.y}, white, black);
}

} // namespace hud
