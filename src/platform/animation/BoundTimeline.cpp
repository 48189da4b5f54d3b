#include "BoundTimeline.h"

#include "Animatable.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

bool isPropertyTrack(TrackKind kind) {
    return kind == TrackKind::Float || kind == TrackKind::Color;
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
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        GameObject* target = bindings_[i].target.get();
        const GameObject* o = target;
        while (o && o != root_)
            o = o->parent();
        // A target that left the hierarchy may go without the root hearing of it.
        resolved_[i] = {bindings_[i].track, o ? target : nullptr};
    }
}

Animatable* BoundTimeline::animatable(const Binding& b) {
    return dynamic_cast<Animatable*>(b.animatable.get());
}

void BoundTimeline::write(const Binding& b, const Vec4& value) {
    writeTo(b.target.get(), b, value);
}

void BoundTimeline::writeTo(GameObject* target, const Binding& b, const Vec4& value) {
    if (!target || target->destroying()) return;
    const Track& t = *b.track;
    switch (t.kind) {
    case TrackKind::Position:
        target->transform().setLocalPosition(Vec3(value));
        return;
    case TrackKind::Rotation:
        target->transform().setLocalRotation(trackQuat(value));
        return;
    case TrackKind::Active:
        target->setActive(value.x > 0.5f);
        return;
    case TrackKind::Float:
    case TrackKind::Color: {
        Animatable* a = animatable(b);
        if (!a) return;
        bool known = t.kind == TrackKind::Float ? a->setAnimatedFloat(t.property, value.x)
                                                : a->setAnimatedColor(t.property, value);
        auto index = static_cast<std::size_t>(&b - bindings_.data());
        if (!known && index < warned_.size() && !warned_[index]) {
            warned_[index] = true;
            Log::warning(who_ + ": \"" + shownPath(t) + "\" has no animated property \"" +
                         t.property + "\"");
        }
        return;
    }
    }
}

void BoundTimeline::apply(float seconds) {
    // Index loop: writing an active flag may run hooks that touch this animation, and that
    // may take objects away.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (root_->removalsBelow() != resolvedAt_) resolve();
        const Resolved& r = resolved_[i];
        GameObject* target = r.object ? r.object : bindings_[i].target.get();
        writeTo(target, bindings_[i], r.track->sample(seconds));
    }
}

} // namespace eng
