#pragma once
// The level's bullet-time preset: it films a shot that is about to take an enemy down, to the
// head or to the body (the kit's own presets film head hits alone). The look-ahead also reports
// what lies behind the first thing a shot will strike; those reports are passed over. A strike the
// camera was not told of before is filmed on the impact when it took the enemy down in that frame.

#include "platform/kit/ActionPreset.h"

class KillShotPreset : public eng::ActionPreset {
    ENG_COMPONENT(KillShotPreset, eng::ActionPreset)
  public:
    bool caresFor(const eng::AS_BulletHiter& receiver) const override;
    void FirstDetected(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                       const eng::Vec3& point) override;
    void TargetDetected(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                        const eng::Vec3& point) override;

    void TargetHited(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                     const eng::Vec3& point) override;

  private:
    bool striking_ = false;
    // True when the first thing on the line from the bullet to `point` is the receiver's enemy.
    bool strikesFirst(const eng::GameObject& bullet, const eng::AS_BulletHiter& receiver,
                      const eng::Vec3& point) const;
};
