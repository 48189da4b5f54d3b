#include "FPSInputController.h"

#include "FPSController.h"
#include "GunHanddle.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

void FPSInputController::onCreate() {
    FPSmotor = getComponent<FPSController>();
    gunHanddle = getComponent<GunHanddle>();
}

void FPSInputController::onStart() {
    engine().time().targetFrameRate = kTargetFrameRate;
    controlstat = engine().prefs().getInt(kControlsKey, 1);
}

void FPSInputController::onUpdate() {
    const eng::Input* input = eng::Input::find(engine());
    if (!input) return;
    using eng::InputAxis;
    using eng::InputButton;
    using eng::Key;
    const bool shift = input->keyHeld(Key::LeftShift);
    if (FPSController* aim = FPSmotor.get()) {
        aim->mouseDirection = {input->axis(InputAxis::MouseX), input->axis(InputAxis::MouseY)};
        aim->Move({input->axis(InputAxis::Horizontal), 0.0f, input->axis(InputAxis::Vertical)});
        aim->Jump(input->buttonHeld(InputButton::Jump));
        if (shift) aim->Boost(kSprintMult);
        aim->breathHolderValtarget = shift ? 0.0f : 1.0f;
    }
    GunHanddle* weapon = gunHanddle.get();
    // The rifle answers the player only while the level plays: not behind the pause panel,
    // not during the intro, not over the end panels.
    const GameManager* gm = GameManager::Instance.get();
    if (!weapon || (gm && !gm->isGame)) return;
    if (input->buttonHeld(InputButton::Fire1)) weapon->Shoot();
    if (input->buttonDown(InputButton::Fire2)) weapon->Zoom();
    if (input->keyDown(Key::R)) weapon->Reload();
    if (input->keyDown(Key::Q)) weapon->SwitchGun();
}
