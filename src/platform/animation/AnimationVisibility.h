#pragma once
// How clip players learn whether their object is on screen. The renderer registers one as an
// engine service under this interface type:
//     engine.addService<eng::AnimationVisibility>(std::make_unique<MyVisibility>());
// Without one, everything counts as visible.

namespace eng {

class GameObject;

class AnimationVisibility {
  public:
    virtual ~AnimationVisibility() = default;
    /// False only when every mesh of the object and its descendants was outside every view last
    /// frame; objects without meshes count as visible.
    virtual bool isVisible(const GameObject& object) const = 0;
};

} // namespace eng
