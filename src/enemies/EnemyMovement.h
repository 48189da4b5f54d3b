#pragma once
// An inert mover: it only takes its character mover at its first step. Inventory: no scene places
// it.

#include "platform/core/Component.h"

#include <vector>

namespace eng {
class Animator;
class CharacterMover;
} // namespace eng

class EnemyMovement : public eng::Component {
    ENG_COMPONENT(EnemyMovement, eng::Component)
  public:
    /// Units per second; nothing reads it.
    float Speed = 0.0f;
    /// Degrees per second; nothing reads it.
    float Rotation = 0.0f;
    /// Nothing reads them.
    std::vector<eng::Handle<eng::GameObject>> WayPoints;
    /// The own character mover, taken at the first step.
    eng::Handle<eng::CharacterMover> Controller;
    /// Nothing sets it.
    eng::Handle<eng::Animator> anim;

    void onStart() override;
};
