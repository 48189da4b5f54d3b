#pragma once
// What level play asks of the player rig's weapon handler and aim controller. Both live in the
// weapon room, which builds on this one, so they implement these small interfaces and level play
// finds them on the rig by looking the rig's components over. A rig without them is logged and
// its calls are skipped.

namespace eng {
class GameObject;
}

/// The weapon handler's scope requests.
class WeaponHandlerLink {
  public:
    /// Toggles the current rifle's scope; nothing without a current rifle.
    virtual void Zoom() = 0;
    /// Steps the current rifle's zoom index: up for delta >= 1, down otherwise.
    virtual void ZoomAdjust(int delta) = 0;

    /// The weapon handler on `rig`, or nullptr.
    static WeaponHandlerLink* on(const eng::GameObject* rig);

  protected:
    ~WeaponHandlerLink() = default;
};

/// The aim controller's sway switch (its `Noise` flag).
class AimLink {
  public:
    /// Turns the view's sway on or off.
    virtual void SetNoise(bool on) = 0;

    /// The aim controller on `rig`, or nullptr.
    static AimLink* on(const eng::GameObject* rig);

  protected:
    ~AimLink() = default;
};
