#pragma once
// What the level selection says beyond its locks: a completed level carries a mark on its
// button, and a tap on a locked level shakes it and says which level unlocks it.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Texture.h"

#include <string>
#include <vector>

namespace eng {
class Label;
class Widget;
} // namespace eng

namespace menus {

class LevelSelectionFeedback;

/// The press area over a locked level's button: a press released on it tells the feedback.
/// Not a button: the level's own button stays the one button there.
class LockedLevelTap : public eng::Control {
    ENG_COMPONENT(LockedLevelTap, eng::Control)
  public:
    /// The locked level (from 1) and the feedback told of a tap on it.
    int level = 0;
    eng::Handle<LevelSelectionFeedback> feedback;

    void pointerUp(const eng::PointerEvent& e, bool inside) override;
};

class LevelSelectionFeedback : public eng::Component {
    ENG_COMPONENT(LevelSelectionFeedback, eng::Component)
  public:
    /// Real seconds a shake lasts and the note shows.
    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kNoteSeconds = 2.5f;
    /// Shake amplitude, reference pixels.
    static constexpr float kShakePixels = 18.0f;

    /// The level buttons in level order, and the mark each shows once its level is completed.
    std::vector<eng::Handle<eng::Widget>> buttons;
    std::vector<eng::Handle<eng::GameObject>> doneMarks;
    /// The line that says what unlocks a tapped locked level.
    eng::Handle<eng::Label> note;
    /// Clicked on a tap of a locked level.
    eng::AudioClipPtr clickSound;

    /// What the note says of locked level `level` (from 1).
    static std::string unlockText(int level);
    /// True when the level numbered `level` (from 1) has been completed: the next one is open.
    bool completed(int level) const;

    /// A tap on locked level `level` (from 1).
    void LockedTap(int level);

    static void bindMethods(eng::MethodBinder<LevelSelectionFeedback>& b);

    void onStart() override;
    void onUpdate() override;

  private:
    int shaking_ = -1;
    double shakeAt_ = -1.0;
    double noteAt_ = -1.0;
    eng::Vec2 restMin_{0.0f};
    eng::Vec2 restMax_{0.0f};
};

} // namespace menus
