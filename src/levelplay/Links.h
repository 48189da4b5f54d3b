#pragma once
// How a room reaches a component of a room above it on a given scene object. The static slots
// (`GameManager::Instance`, `AdFacade::instance`, `LoadingSlot::Scene`, ...) name the singletons;
// every other look-up goes through a link declared here: the called class implements it, the
// caller asks the object for it with `on`. No room names another room's class as a string, and
// an object without the link is skipped.

namespace eng {
class GameObject;
}

/// The weapon handler's scope requests, on the player rig.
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

/// The aim controller's sway switch (its `Noise` flag), on the player rig.
class AimLink {
  public:
    /// Turns the view's sway on or off.
    virtual void SetNoise(bool on) = 0;

    /// The aim controller on `rig`, or nullptr.
    static AimLink* on(const eng::GameObject* rig);

  protected:
    ~AimLink() = default;
};

/// The driving soldier's start, on each truck of a level.
class DriverLink {
  public:
    /// Sets the truck driving its circuit.
    virtual void StartDriving() = 0;
    /// True once the truck has reached the last point of its circuit.
    virtual bool ReachedCircuitEnd() const = 0;

    /// The driver on `truck`, or nullptr.
    static DriverLink* on(const eng::GameObject* truck);

  protected:
    ~DriverLink() = default;
};
