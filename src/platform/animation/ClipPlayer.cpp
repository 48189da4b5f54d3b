/*
 * Advances an object's playing clips each late update and blends the tracks they share into one
 * write per property. play, crossFade and stop only set flags, weights and cursors; onLateUpdate
 * then moves the weights, binds a clip the first time it is needed, runs its cursor, sends the
 * events passed and lets blendAndApply write the result. Each start or halt raises the clip's
 * epoch, which is how a frame in progress notices that an event handler changed the clip it was
 * working on.
 */
#include "ClipPlayer.h"

#include "AnimationVisibility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// One property written this frame, with what every playing clip contributes to it.
struct Blend {
    BoundTimeline* owner = nullptr;
    // From the first clip that touches the property. The final write goes through this binding and
    // its owner, so a log line about it names that clip.
    const BoundTimeline::Binding* binding = nullptr;
    GameObject* target = nullptr;
    float weight = 0.0f;
    Vec4 sum{0.0f};
    Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool hasRotation = false;
    // Below any real weight, so the first contribution is taken.
    float strongest = -1.0f;
    Vec4 strongestValue{0.0f};
};

// An object has one position, one rotation and one active flag, so target and kind settle those;
// Float and Color tracks must also name the same property.
bool sameProperty(const Blend& b, GameObject* target, const Track& t) {
    const Track& o = *b.binding->track;
    if (b.target != target || o.kind != t.kind) return false;
    return (t.kind != TrackKind::Float && t.kind != TrackKind::Color) || o.property == t.property;
}

} // namespace

// --- Clips ----------------------------------------------------------------------------------

void ClipPlayer::addClip(std::string name, Timeline timeline) {
    addClip(std::move(name), std::make_shared<const Timeline>(std::move(timeline)));
}

void ClipPlayer::addClip(std::string name, std::shared_ptr<const Timeline> timeline) {
    if (!timeline) {
        Log::warning("Clip \"" + name + "\" has no timeline; it is not added");
        return;
    }
    if (timeline->wrap == WrapMode::Loop && timeline->length <= 0.0f)
        Log::warning("Clip \"" + name + "\" loops over no length; it plays once instead");
    if (Clip* c = find(name)) {
        // The old bindings point into the old timeline's tracks, so they are dropped with it; the
        // clip is bound again on the next frame that plays it.
        halt(*c);
        c->timeline = std::move(timeline);
        c->bound = {};
        return;
    }
    auto c = std::make_unique<Clip>();
    c->name = std::move(name);
    c->timeline = std::move(timeline);
    clips_.push_back(std::move(c));
}

ClipPlayer::Clip* ClipPlayer::find(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

ClipPlayer::Clip* ClipPlayer::findOrWarn(std::string_view name) const {
    Clip* c = find(name);
    if (!c && warned_.insert(std::string(name)).second)
        Log::warning("Clip player of \"" + gameObject().name() + "\" has no clip \"" +
                     std::string(name) + "\"");
    return c;
}

bool ClipPlayer::hasClip(std::string_view name) const {
    return find(name) != nullptr;
}

void ClipPlayer::setDefaultClip(std::string_view name) {
    if (!findOrWarn(name)) return;
    default_ = std::string(name);
}

// --- Playing --------------------------------------------------------------------------------

void ClipPlayer::start(Clip& c) {
    if (c.playing) return;
    c.playing = true;
    c.cursor.restart();
    ++c.epoch;
}

void ClipPlayer::halt(Clip& c) {
    c.playing = false;
    c.weight = c.target = 0.0f;
    c.cursor.restart();
    // Raised even if a handler starts the clip again at once: playing would then read true as
    // before, and only the epoch shows the change.
    ++c.epoch;
}

bool ClipPlayer::play() {
    return !default_.empty() && play(default_);
}

bool ClipPlayer::play(std::string_view name) {
    Clip* clip = findOrWarn(name);
    if (!clip) return false;
    for (auto& c : clips_)
        if (c.get() != clip && c->playing) halt(*c);
    start(*clip);
    clip->weight = clip->target = 1.0f;
    return true;
}

bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    // A fade of zero or less would make the speed below infinite or negative, so it becomes a hard
    // switch.
    if (fadeSeconds <= 0.0f) return play(name);
    Clip* clip = findOrWarn(name);
    if (!clip) return false;
    // Speed for the whole way from 0 to 1: a fade of 0.5 s gives 2 per second. A clip caught at
    // weight 0.5 therefore arrives in 0.25 s, not 0.5 s.
    const float speed = 1.0f / fadeSeconds;
    for (auto& c : clips_) {
        if (c.get() == clip || !c->playing) continue;
        c->target = 0.0f;
        c->fadeSpeed = speed;
    }
    // A clip that is still fading out is not restarted; it keeps its time and climbs back from its
    // present weight.
    if (!clip->playing) {
        start(*clip);
        clip->weight = 0.0f;
    }
    clip->target = 1.0f;
    clip->fadeSpeed = speed;
    return true;
}

void ClipPlayer::stop(std::string_view name) {
    if (Clip* c = findOrWarn(name)) halt(*c);
}

void ClipPlayer::stop() {
    for (auto& c : clips_)
        halt(*c);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const Clip* c = find(name);
    return c && c->playing;
}

bool ClipPlayer::isPlaying() const {
    for (auto& c : clips_)
        if (c->playing) return true;
    return false;
}

float ClipPlayer::normalizedTime(std::string_view name) const {
    const Clip* c = findOrWarn(name);
    return c && c->playing ? c->cursor.normalizedTime(*c->timeline) : 0.0f;
}

float ClipPlayer::weight(std::string_view name) const {
    const Clip* c = find(name);
    return c ? c->weight : 0.0f;
}

// --- The frame ------------------------------------------------------------------------------

void ClipPlayer::onStart() {
    if (playAutomatically_ && !isPlaying()) play();
}

bool ClipPlayer::visible() const {
    if (animateOffscreen_) return true;
    // Without a visibility service the object counts as visible.
    const auto* v = engine().service<AnimationVisibility>();
    return !v || v->isVisible(gameObject());
}

void ClipPlayer::bind(Clip& c) {
    c.bound.bind(gameObject(), *c.timeline,
                 "Clip \"" + c.name + "\" of \"" + gameObject().name() + "\"");
    for (const auto& b : c.bound.bindings()) {
        const GameObject* t = b.target.get();
        // The first pose recorded for an object stays. When a later clip binds, the object may
        // already stand in an animated pose, which must not become its rest.
        if (!t || rest(*t)) continue;
        TrackKind k = b.track->kind;
        if (k == TrackKind::Position || k == TrackKind::Rotation)
            rests_.push_back(
                {b.target, t->transform().localPosition(), t->transform().localRotation()});
    }
}

const ClipPlayer::Rest* ClipPlayer::rest(const GameObject& object) const {
    for (const Rest& r : rests_)
        if (r.object.get() == &object) return &r;
    return nullptr;
}

bool ClipPlayer::advance(Clip& c, float seconds) {
    Handle<ClipPlayer> self(this);
    const unsigned epoch = c.epoch;
    auto timeline = c.timeline; // an event may replace the clip
    // The handle is tested before c, because c belongs to this player and goes with it if an event
    // destroys it.
    auto same = [&] { return self && c.epoch == epoch && isActiveAndEnabled(); };
    c.cursor.advance(*timeline, seconds, [&](const TimelineEvent& e) {
        gameObject().sendMessage(e.method, e.arg);
        return same();
    });
    return same();
}

void ClipPlayer::onLateUpdate() {
    // Off screen everything freezes: no time passes, no fade moves and no event fires until the
    // object is visible again.
    if (!visible()) return;
    const float dt = engine().time().deltaTime;
    std::vector<Clip*> finished;
    // Index loop: events may add clips.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        Clip& c = *clips_[i];
        if (!c.playing) continue;
        if (c.weight != c.target)
            c.weight = math::moveTowards(c.weight, c.target, c.fadeSpeed * dt);
        // Both must be zero: a clip that starts to fade in may have weight 0, but its target is 1.
        // Halting here, before the cursor runs, means a faded-out clip sends no more events.
        if (c.target <= 0.0f && c.weight <= 0.0f) {
            halt(c);
            continue;
        }
        if (!c.bound.bound()) bind(c);
        if (!advance(c, dt)) {
            if (!isActiveAndEnabled()) return;
            continue;
        }
        const WrapMode wrap = c.timeline->wrap;
        // A loop without length is treated as Once, as the warning in addClip says.
        const bool once =
            wrap == WrapMode::Once || (wrap == WrapMode::Loop && c.timeline->length <= 0.0f);
        // Only noted here, since halting now would clear the weight and rewind before the last
        // frame is written. The test is repeated after the write, whose hooks may have restarted
        // the clip.
        if (once && c.cursor.ended()) finished.push_back(&c);
    }
    blendAndApply();
    // A clip that plays once shows its last frame, then stops.
    for (Clip* c : finished)
        if (c->playing && c->cursor.ended()) halt(*c);
}

void ClipPlayer::blendAndApply() {
    std::vector<Blend> blends;
    for (auto& clip : clips_) {
        Clip& c = *clip;
        // A clip started by an event after the loop has passed it may not be bound yet; it then
        // joins on the next frame.
        if (!c.playing || c.weight <= 0.0f || !c.bound.bound()) continue;
        for (const auto& b : c.bound.bindings()) {
            GameObject* target = b.target.get();
            if (!target) continue;
            const Track& t = *b.track;
            // Looked up afresh for each track, because emplace_back may move the entries and leave
            // an older pointer dangling.
            Blend* blend = nullptr;
            for (Blend& x : blends)
                if (sameProperty(x, target, t)) blend = &x;
            if (!blend) blend = &blends.emplace_back(Blend{&c.bound, &b, target});
            Vec4 v = t.sample(c.cursor.time());
            float w = c.weight;
            blend->weight += w;
            if (t.kind == TrackKind::Rotation) {
                Quat q = trackQuat(v);
                // q and -q are the same rotation. Taking the one on the sum's side keeps two
                // similar rotations from cancelling out.
                if (blend->hasRotation && glm::dot(blend->rotation, q) < 0.0f) q = -q;
                blend->rotation = blend->rotation + q * w;
                blend->hasRotation = true;
            } else {
                blend->sum += v * w;
            }
            // An active flag cannot be averaged, so the heaviest clip decides it; on a tie the
            // clip added first wins.
            if (w > blend->strongest) {
                blend->strongest = w;
                blend->strongestValue = v;
            }
        }
    }
    for (Blend& b : blends) {
        const Track& t = *b.binding->track;
        const Rest* r = rest(*b.target);
        // Two clips at 0.25 and 0.75 leave nothing for the rest pose; a single clip at 0.25 leaves
        // 0.75.
        const float left = b.weight < 1.0f ? 1.0f - b.weight : 0.0f;
        Vec4 value;
        switch (t.kind) {
        case TrackKind::Position:
            // Example: a clip at weight 0.25 with x = 8 sums to 2; a rest x of 4 adds 4 * 0.75 =
            // 3, giving 5. With nothing left over, or no rest pose, the sum is divided by its
            // weight.
            value = left > 0.0f && r ? b.sum + Vec4(r->position, 0.0f) * left : b.sum / b.weight;
            break;
        case TrackKind::Rotation: {
            Quat q = b.rotation;
            if (left > 0.0f && r) {
                Quat rq = glm::dot(q, r->rotation) < 0.0f ? -r->rotation : r->rotation;
                q = q + rq * left;
            }
            // Opposite rotations can cancel to almost nothing, which has no direction to
            // normalise; the object then keeps its rotation for this frame.
            if (glm::dot(q, q) < 1e-12f) continue;
            value = trackValue(glm::normalize(q));
            break;
        }
        case TrackKind::Active:
            value = b.strongestValue;
            break;
        default:
            // Float and Color have no recorded rest value, so a single clip at weight 0.25 already
            // shows its full value.
            value = b.sum / b.weight;
            break;
        }
        b.owner->write(*b.binding, value);
    }
}

} // namespace eng
