#pragma once
// What any enemy kind's component says of him, for the code that reacts to hits without
// deciding them (the bullet's report of a struck stretch, the kill camera): whether a scene
// object is an enemy, whether he lives, and whether the next bullet hit takes him down.

namespace eng {
class GameObject;
}

namespace enemystatus {

struct Status {
    /// The object carries one of the four enemy components.
    bool enemy = false;
    bool alive = false;
    /// Hit points, and what one bullet hit takes off them.
    int health = 0;
    int hitDamage = 0;
};

/// The status of the enemy whose component sits on `o`; not an enemy otherwise.
Status of(const eng::GameObject& o);
/// True when `o` is a live enemy whom the next bullet hit takes down.
bool nextHitKills(const eng::GameObject& o);

} // namespace enemystatus
