#include "CutSceneManager.h"

#include "GameManager.h"
#include "Helper.h"
#include "LevelManager.h"
#include "Links.h"
#include "SoundManager.h"
#include "Triggers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void CutSceneManager::bindMethods(eng::MethodBinder<CutSceneManager>& m) {
    m.bind("ShowEffect", &CutSceneManager::ShowEffect);
    m.bind("DoAdjustZoom", &CutSceneManager::DoAdjustZoom);
    m.bind("ReAdjustZoom", &CutSceneManager::ReAdjustZoom);
    m.bind("EnableTrucksMovement", &CutSceneManager::EnableTrucksMovement);
    m.bind("EnableNoise", &CutSceneManager::EnableNoise);
    m.bind("DisableNoise", &CutSceneManager::DisableNoise);
    m.bind("HideEffect", &CutSceneManager::HideEffect);
    m.bind("DisableAnimator", &CutSceneManager::DisableAnimator);
    m.bind("OnSkip", &CutSceneManager::OnSkip);
}

void CutSceneManager::onStart() {
    const LevelManager* levels = LevelManager::Instance();
    const int level = levels ? levels->PlayedLevel() : -1;
    const std::string key = indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, level);
    eng::PrefStore& prefs = engine().prefs();
    if (prefs.hasKey(key)) {
        if (skipBtn) skipBtn->setActive(true);
    } else {
        prefs.setInt(key, 1);
        prefs.save();
    }
    gunHanddle = dynamic_cast<eng::Component*>(WeaponHandlerLink::on(&gameObject()));
}

void CutSceneManager::ShowEffect() {
    zoom();
    if (GameManager* gm = GameManager::Instance.get())
        for (const auto& blur : gm->sideBlurImg)
            if (blur) blur->setActive(true);
}

void CutSceneManager::DoAdjustZoom() {
    // Five steps of +1, which the five steps of -1 in ReAdjustZoom take back.
    for (int i = 0; i < kZoomSteps; ++i)
        adjustZoom(1);
}

void CutSceneManager::ReAdjustZoom() {
    for (int i = 0; i < kZoomSteps; ++i)
        adjustZoom(-1);
}

void CutSceneManager::EnableTrucksMovement() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    for (const auto& truck : levels->GetLevelObjects()) {
        if (DriverLink* driver = DriverLink::on(truck.get())) {
            driver->StartDriving();
            continue;
        }
        // A truck without its driver (or one already gone) stays where it is.
        eng::Log::warning(std::string("EnableTrucksMovement: ") +
                          (truck ? "\"" + truck->name() + "\"" : std::string("a removed object")) +
                          " has no driver; skipped.");
    }
}

void CutSceneManager::EnableNoise() {
    setNoise(true);
}

void CutSceneManager::DisableNoise() {
    setNoise(false);
}

void CutSceneManager::HideEffect() {
    GameManager* gm = GameManager::Instance.get();
    // Play starts first, so the countdown and the play panel are under way while the overlays are
    // still hiding.
    if (gm) gm->StartGame();
    if (skipBtn) skipBtn->setActive(false);
    zoom();
    // The overlays are hidden by their own animation and not switched off, so one without an
    // Animator stays as it is.
    if (gm)
        for (const auto& blur : gm->sideBlurImg)
            if (blur)
                if (auto* animator = blur->getComponent<eng::Animator>())
                    animator->setTrigger(kHideTrigger);
    if (eventSystem) eventSystem->setActive(true);
}

void CutSceneManager::DisableAnimator() {
    if (auto* animator = getComponent<eng::Animator>()) animator->setEnabled(false);
}

void CutSceneManager::OnSkip() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        GameManager* gm = GameManager::Instance.get();
        sound->PlaySoundEffect(gm ? gm->buttonClickSound : nullptr, 1.0f);
    }
    // Closes the scope and starts play before the zoom steps are taken back.
    HideEffect();
    ReAdjustZoom();
    // Stops the intro animation, which would otherwise run on and call its remaining steps, among
    // them a second HideEffect that toggles the scope again.
    DisableAnimator();
}

void CutSceneManager::zoom() {
    // The cast gives null for an empty handle too, so a rig without a weapon is simply skipped.
    if (auto* weapon = dynamic_cast<WeaponHandlerLink*>(gunHanddle.get())) weapon->Zoom();
}

void CutSceneManager::adjustZoom(int delta) {
    if (auto* weapon = dynamic_cast<WeaponHandlerLink*>(gunHanddle.get()))
        weapon->ZoomAdjust(delta);
}

void CutSceneManager::setNoise(bool on) {
    if (AimLink* aim = AimLink::on(&gameObject())) aim->SetNoise(on);
}
