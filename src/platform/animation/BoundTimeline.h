#pragma once
// The tracks of one timeline tied to the objects they move, below one animated object.
// Targets are found once; a target destroyed later is skipped without a word.

#include "Timeline.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace eng {

class Animatable;

class BoundTimeline {
  public:
    struct Binding {
        const Track* track = nullptr;
        Handle<GameObject> target;
        Handle<Component> animatable; // Float and Color tracks only
    };

    /// Finds the target of every track of `timeline` below `root`; `who` names the animation in
    /// log lines. Missing targets are logged once here and skipped from then on.
    void bind(GameObject& root, const Timeline& timeline, const std::string& who);
    bool bound() const { return bound_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

    /// Writes every track's value at `seconds` into its target.
    void apply(float seconds);
    /// Writes one value of a binding's kind into its target; logs an unknown property once.
    void write(const Binding& b, const Vec4& value);

    /// The Animatable of a binding, or nullptr once it is gone.
    static Animatable* animatable(const Binding& b);

  private:
    std::vector<Binding> bindings_;
    std::vector<bool> warned_;
    std::string who_;
    bool bound_ = false;
};

} // namespace eng
