#include "BulletTimeView.h"

#include "platform/core/Engine.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"

namespace hud {

void BulletTimeView::onStart() {
    action_ = eng::ActionCamera::find(engine());
}

void BulletTimeView::onUpdate() {
    const eng::ActionCamera* action = action_.get();
    const bool chasing = action && action->active();
    if (chasing == chasing_) return;
    chasing_ = chasing;
    if (chasing) weaponWasOn_ = weaponView && weaponView->enabled();
    if (view) view->setEnabled(!chasing);
    // The rifle decides the weapon camera again from the next frame on.
    if (weaponView) weaponView->setEnabled(!chasing && weaponWasOn_);
}

} // namespace hud
