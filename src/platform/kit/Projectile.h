#pragma once
// What the shooter kit reads of a bullet that strikes a hit receiver. The game's bullet
// component implements it beside being a component.

namespace eng {

class GameObject;

class Projectile {
  public:
    virtual ~Projectile() = default;
    /// The bullet's scene object; its forward axis is the flight direction.
    virtual GameObject& projectileObject() const = 0;
    /// Base damage handed to hit receivers.
    virtual int projectileDamage() const = 0;
    /// Push per unit of flight direction; also scales the velocity handed to a damage holder.
    virtual float projectileHitForce() const = 0;
};

} // namespace eng
