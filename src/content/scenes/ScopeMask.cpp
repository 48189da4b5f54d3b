/*
 * Fills the strips beside the scope with black during the overlay pass, after checking the carried
 * rifle, its camera and the state of the game.
 */
#include "ScopeMask.h"

#include "content/assets/Textures.h"
#include "levelplay/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/OverlayList.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace content {

bool ScopeMask::scopeShown() {
    const GunHanddle* handler = GunHanddle::Instance();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    if (!gun || !gun->Active || !gun->Zooming || !gun->CrosshairZoom) return false;
    const eng::Camera* view = gun->NormalCamera.get();
    if (!view || !view->isActiveAndEnabled()) return false;
    const GameManager* gm = GameManager::Instance.get();
    // The scope counts as shown without a game manager or before the game has started; after that
    // only while isGame holds.
    return !gm || !gm->gameStarted || gm->isGame;
}

void ScopeMask::onOverlay() {
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    if (!overlay || !scopeShown()) return;
    const eng::Vec2 screen = engine().screenSize();
    // On 1920 by 1080 each strip is (1920 - 1080) / 2 = 420 wide, leaving 420 to 1500 for the
    // scope. A square or upright screen gives zero or less and needs no strips.
    const float side = (screen.x - screen.y) * 0.5f;
    if (side <= 0.0f) return;
    const eng::TexturePtr& white = Textures::get().white;
    const eng::Vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    overlay->draw({0.0f, 0.0f, side, screen.y}, white, black);
    overlay->draw({screen.x - side, 0.0f, side, screen.y}, white, black);
}

} // namespace content
