#pragma once
// The parts of a rifle that do not depend on its own cycle or scope: bullets from the centre of the
// view, spent cases, the model's sway and bob, the plain crosshair and the sound pitch under bullet
// time. Every rifle kind uses them, so they behave alike.

#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {
class Camera;
class Engine;
class GameObject;
class OverlayList;
class Template;
class Transform;
struct Time;
} // namespace eng

class FPSController;

struct RifleParts {
    /// A freshly carried rifle starts this far below its rest position and rises into view.
    static constexpr eng::Vec3 kLowered{0.0f, 1.0f, 0.0f};
    /// Cross-fade into the bolt and reload clips, seconds.
    static constexpr float kClipFade = 0.5f;
    /// Normalised time of the bolt clip at which a round is chambered.
    static constexpr float kChamberedAt = 0.9f;
    /// Normalised time of the reload clip at which the clip is refilled.
    static constexpr float kRefilledAt = 0.8f;

    /// Spawns `count` copies of `bullet` at the view's screen centre with its rotation, aimed along
    /// its forward plus -`spread` to `spread` - 1 thousandths per axis; each copy goes after
    /// `lifetime` seconds.
    static void fireBullets(eng::Engine& engine, const eng::Camera& view,
                            const eng::Template& bullet, int count, int spread, float lifetime);
    /// Spawns a copy of `shell` at `port`, pushed to the port's right and spun at random; it goes
    /// after 5 s. An unset template spawns nothing.
    static void ejectCase(eng::Engine& engine, const eng::Template& shell,
                          const eng::GameObject& port);
    /// One physics step of the model's bob (by the rig's speed) and sway (by the aim's turn) toward
    /// its rest pose.
    static void sway(eng::Transform& model, const FPSController& aim, const eng::Vec3& restPosition,
                     const eng::Quat& restRotation, const eng::Time& clock);
    /// `texture` at its own pixel size, centred on a screen of `screen` pixels.
    static eng::Rect centred(const eng::Texture& texture, eng::Vec2 screen);
    /// The unscoped crosshair: centred, white at alpha 0.8; the tint is opaque white after.
    static void drawCrosshair(eng::OverlayList& overlay, eng::Vec2 screen,
                              const eng::TexturePtr& crosshair);
    /// Pitch of a rifle's sounds at `timeScale`: the scale itself, never below 0.5.
    static float soundPitch(float timeScale);
};
