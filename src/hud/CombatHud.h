#pragma once
// The play panel's answers to the fighting. Hit markers: a short tick round the crosshair on
// every stretch of a bullet that strikes an enemy, amber for a head, red and wider for a kill,
// and "HEADSHOT" on a killing head hit; beside the clock the targets taken against the level's
// count. Being shot: a red flash at the screen's edges, stronger as health falls and heavier on
// the side the shot came from, and a shake of the health bar.

#include "platform/core/Component.h"
#include "platform/scene/Color.h"

namespace eng {
class Image;
class Label;
class Widget;
} // namespace eng

namespace hud {

class HitMarkers : public eng::Component {
    ENG_COMPONENT(HitMarkers, eng::Component)
  public:
    /// Real seconds a tick shows, and the call-out.
    static constexpr float kTickSeconds = 0.35f;
    static constexpr float kCalloutSeconds = 1.2f;
    /// What a killing head hit calls out.
    static constexpr const char* kHeadshotText = "HEADSHOT";
    /// Side of the tick in pixels, and the colour of a killing hit.
    static constexpr float kTickSize = 84.0f;
    static constexpr eng::Vec4 kKillRed = eng::colorFromHex(0xff3b2b);

    eng::Handle<eng::Image> tick;
    eng::Handle<eng::Label> callout;
    /// "kills / count" of the level.
    eng::Handle<eng::Label> targets;

    /// Text of the targets readout ("1 / 4").
    static std::string targetsText(int kills, int count);

    void onUpdate() override;

  private:
    int seenHits_ = 0;
    double tickAt_ = -1.0;
    double calloutAt_ = -1.0;
};

class DamageFlash : public eng::Component {
    ENG_COMPONENT(DamageFlash, eng::Component)
  public:
    /// Real seconds the flash and the shake last.
    static constexpr float kFlashSeconds = 0.6f;
    static constexpr float kShakeSeconds = 0.4f;
    /// Shake amplitude of the health bar, reference pixels.
    static constexpr float kShakePixels = 14.0f;

    /// The red rim round the whole screen and the bands at its left and right edges.
    eng::Handle<eng::Image> rim;
    eng::Handle<eng::Image> left;
    eng::Handle<eng::Image> right;
    /// The health bar's box, shaken.
    eng::Handle<eng::Widget> healthBox;

    /// Strength of a flash at `health` of the player's 200: from a half at full health up to
    /// all at none.
    static float strengthAt(int health);
    /// The side of the view a shot from `from` came from: -1 left, 1 right, 0 ahead or behind.
    static int sideOf(const eng::Transform& view, const eng::Vec3& from);

    void onStart() override;
    void onUpdate() override;

  private:
    void begin(int health);
    void shake(float t);

    int lastHealth_ = 0;
    int seenShots_ = 0;
    double flashAt_ = -1.0;
    float strength_ = 0.0f;
    int side_ = 0;
    eng::Vec2 restMin_{0.0f};
    eng::Vec2 restMax_{0.0f};
};

} // namespace hud
