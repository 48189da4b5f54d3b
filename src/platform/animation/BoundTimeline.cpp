#include "BoundTimeline.h"

#include "Animatable.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

bool isPropertyTrack(TrackKind kind) {
    return kind == TrackKind::Float || kind == TrackKind::Color;
}

bool isPoseTrack(TrackKind kind) {
    return kind == TrackKind::Position || kind == TrackKind::Rotation;
}

// Properties belong to components that may read a write as an event, so they are always
// written; only transforms and active flags are held.
bool holdsOneValue(const Track& t) {
    return !isPropertyTrack(t.kind) && t.constant();
}

std::string shownPath(const Track& t) {
    return t.path.empty() ? std::string("(self)") : t.path;
}

} // namespace

void BoundTimeline::bind(GameObject& root, const Timeline& timeline, const std::string& who) {
    bindings_.clear();
    warned_.clear();
    who_ = who;
    bound_ = true;
    root_ = &root;
    for (const Track& t : timeline.tracks) {
        if (t.times.empty()) continue;
        GameObject* target = t.path.empty() ? &root : root.findPath(t.path);
        if (!target) {
            Log::warning(who + ": no child \"" + t.path + "\" to animate; its track is skipped");
            continue;
        }
        Binding b{&t, target, {}};
        if (isPropertyTrack(t.kind)) {
            for (auto& c : target->components())
                if (dynamic_cast<Animatable*>(c.get())) {
                    b.animatable = c.get();
                    break;
                }
            if (!b.animatable) {
                Log::warning(who + ": \"" + shownPath(t) + "\" has no animatable component for \"" +
                             t.property + "\"; its track is skipped");
                continue;
            }
        }
        bindings_.push_back(std::move(b));
    }
    warned_.assign(bindings_.size(), false);
    resolve();
}

void BoundTimeline::resolve() {
    resolvedAt_ = root_->removalsBelow();
    resolved_.resize(bindings_.size());
    changing_.clear();
    changingRunsCode_ = false;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        GameObject* target = bindings_[i].target.get();
        const GameObject* o = target;
        while (o && o != root_)
            o = o->parent();
        // A target that left the hierarchy may go without the root hearing of it.
        resolved_[i] = {bindings_[i].track, o ? target : nullptr, static_cast<std::uint32_t>(i)};
        const Track& t = *bindings_[i].track;
        if (holdsOneValue(t)) continue;
        changing_.push_back(resolved_[i]);
        changingRunsCode_ = changingRunsCode_ || !isPoseTrack(t.kind);
    }
}

Animatable* BoundTimeline::animatable(const Binding& b) {
    return dynamic_cast<Animatable*>(b.animatable.get());
}

void BoundTimeline::write(const Binding& b, const Vec4& value) {
    writeTo(b.target.get(), *b.track, static_cast<std::size_t>(&b - bindings_.data()), value);
}

void BoundTimeline::writeTo(GameObject* target, const Track& t, std::size_t index,
                            const Vec4& value) {
    if (!target) return;
    // A pose written to an object on its way out is harmless and saves reading its flags;
    // flags and properties run hooks, so those wait for no one leaving.
    switch (t.kind) {
    case TrackKind::Position:
        target->transform().setLocalPosition(Vec3(value));
        return;
    case TrackKind::Rotation:
        target->transform().setLocalRotation(trackQuat(value));
        return;
    case TrackKind::Active:
        if (!target->destroying()) target->setActive(value.x > 0.5f);
        return;
    case TrackKind::Float:
    case TrackKind::Color: {
        const Binding& b = bindings_[index];
        Animatable* a = animatable(b);
        if (!a || target->destroying()) return;
        bool known = t.kind == TrackKind::Float ? a->setAnimatedFloat(t.property, value.x)
                                                : a->setAnimatedColor(t.property, value);
        if (!known && !warned_[index]) {
            warned_[index] = true;
            Log::warning(who_ + ": \"" + shownPath(t) + "\" has no animated property \"" +
                         t.property + "\"");
        }
        return;
    }
    }
}

void BoundTimeline::applyEntry(const std::vector<Resolved>& entries, std::size_t k, float seconds) {
    if (root_->removalsBelow() != resolvedAt_) resolve(); // rewrites the entries in place
    const Resolved& r = entries[k];
    // Poses go straight from the entry: a crowd's frame reads nothing else of a binding.
    GameObject* target = r.object ? r.object : bindings_[r.binding].target.get();
    writeTo(target, *r.track, r.binding, r.track->sample(seconds));
}

// Index loops: writing an active flag may run hooks that touch this animation, and that may
// take objects away.

void BoundTimeline::apply(float seconds) {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        applyEntry(resolved_, i, seconds);
}

void BoundTimeline::applyChanging(float seconds) {
    for (std::size_t k = 0; k < changing_.size(); ++k)
        applyEntry(changing_, k, seconds);
}

} // namespace eng
