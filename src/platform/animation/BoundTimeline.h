#pragma once
// The tracks of one timeline tied to the objects they move, below one animated object.
// Targets are found once; a target destroyed later is skipped without a word. Every frame's
// writes go straight to the targets while nothing has left the hierarchy below the animated
// object; after a removal the handles are read again. A pose, arm or flag that a track holds
// still need not be written again every frame: a crowd of idle soldiers then touches only
// the joints that move.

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
    /// Writes the value at `seconds` of every track but the transform and active tracks that
    /// hold one value throughout; what `apply` wrote of those stands.
    void applyChanging(float seconds);
    /// True when what applyChanging writes includes flags or properties, whose writes run the
    /// code of the components they reach (poses run none).
    bool changingRunsCode() const { return changingRunsCode_; }
    /// Writes one value of a binding's kind into its target; logs an unknown property once.
    void write(const Binding& b, const Vec4& value);

    /// The Animatable of a binding, or nullptr once it is gone.
    static Animatable* animatable(const Binding& b);

  private:
    /// Reads every target afresh and notes where the root's removal count stands.
    void resolve();
    /// Writes `value` of binding `index`, whose track is `t`, into `target`.
    void writeTo(GameObject* target, const Track& t, std::size_t index, const Vec4& value);

    // What apply reads for each binding, packed apart from the handles: a frame walks every
    // animation there is.
    struct Resolved {
        const Track* track = nullptr;
        GameObject* object = nullptr; // the target as last read; null: read the handle each time
        std::uint32_t binding = 0;
    };
    /// Writes the value at `seconds` of `entries[k]`, read after any resolve that a removal
    /// calls for.
    void applyEntry(const std::vector<Resolved>& entries, std::size_t k, float seconds);

    GameObject* root_ = nullptr;
    std::uint32_t resolvedAt_ = 0; // the root's removalsBelow() when last resolved
    std::vector<Binding> bindings_;
    std::vector<Resolved> resolved_; // by binding
    std::vector<Resolved> changing_; // what applyChanging writes, packed on its own
    std::vector<bool> warned_;
    std::string who_;
    bool bound_ = false;
    bool changingRunsCode_ = false;
};

} // namespace eng
