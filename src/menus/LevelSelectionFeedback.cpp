#include "LevelSelectionFeedback.h"

#include "levelplay/Helper.h"
#include "levelplay/Palette.h"
#include "levelplay/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace menus {

void LockedLevelTap::pointerUp(const eng::PointerEvent&, bool inside) {
    if (LevelSelectionFeedback* f = feedback.get(); f && inside) f->LockedTap(level);
}

void LevelSelectionFeedback::bindMethods(eng::MethodBinder<LevelSelectionFeedback>& b) {
    b.bind("LockedTap", &LevelSelectionFeedback::LockedTap);
}

std::string LevelSelectionFeedback::unlockText(int level) {
    return "Complete level " + std::to_string(level - 1) + " to unlock level " +
           std::to_string(level);
}

bool LevelSelectionFeedback::completed(int level) const {
    // Completing level N stores "level" + N = 1, which opens the button of level N + 1.
    return engine().prefs().getInt(indexedKey(Helper::PrefKeys::Level, level), 0) == 1;
}

void LevelSelectionFeedback::onStart() {
    for (std::size_t i = 0; i < doneMarks.size(); ++i)
        if (eng::GameObject* mark = doneMarks[i].get())
            mark->setActive(completed(static_cast<int>(i) + 1));
    if (eng::Label* l = note.get()) l->setAlpha(0.0f);
}

void LevelSelectionFeedback::LockedTap(int level) {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySoundEffect(clickSound, 1.0f);
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    if (eng::Widget* previous =
            shaking_ >= 0 ? buttons[static_cast<std::size_t>(shaking_)].get() : nullptr) {
        previous->offsetMin = restMin_;
        previous->offsetMax = restMax_;
    }
    eng::Widget* button = buttons[static_cast<std::size_t>(index)].get();
    if (!button) return;
    shaking_ = index;
    restMin_ = button->offsetMin;
    restMax_ = button->offsetMax;
    const double now = engine().time().realTime;
    shakeAt_ = now;
    noteAt_ = now;
    if (eng::Label* l = note.get()) l->text = unlockText(level);
}

void LevelSelectionFeedback::onUpdate() {
    const double now = engine().time().realTime;
    if (shaking_ >= 0) {
        eng::Widget* button = buttons[static_cast<std::size_t>(shaking_)].get();
        const float t = static_cast<float>(now - shakeAt_);
        const float k = std::max(0.0f, 1.0f - t / kShakeSeconds);
        const eng::Vec2 offset{kShakePixels * k * std::sin(t * 60.0f), 0.0f};
        if (button) {
            button->offsetMin = restMin_ + offset;
            button->offsetMax = restMax_ + offset;
        }
        if (k <= 0.0f) shaking_ = -1;
    }
    if (eng::Label* l = note.get()) {
        const float t = noteAt_ < 0.0 ? kNoteSeconds : static_cast<float>(now - noteAt_);
        l->setAlpha(std::clamp((kNoteSeconds - t) * 2.0f, 0.0f, 1.0f));
    }
}

} // namespace menus
