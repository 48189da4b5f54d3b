#include "Transform.h"

#include "GameObject.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return *t;
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children().size());
}

Transform& Transform::child(int index) const {
    // A negative index becomes a huge size_t, so at() rejects it just like one past the end.
    return owner_->children().at(static_cast<std::size_t>(index))->transform();
}

Transform* Transform::find(std::string_view path) const {
    GameObject* o = owner_->findPath(path);
    return o ? &o->transform() : nullptr;
}

void Transform::checkNotTelling() const {
    assert(changes_->telling == 0 && "a watcher's callback may not change the watcher lists");
}

void Transform::addWatcher(TransformWatcher& w) {
    checkNotTelling();
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
    checkNotTelling();
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_) {
        if (*at != &w) continue;
        *at = w.nextWatcher_;
        w.nextWatcher_ = nullptr;
        return;
    }
}

void Transform::rearmWatchers() {
    checkNotTelling();
    for (Transform* t = this; t && t->told_;) {
        t->told_ = false;
        Transform* p = t->parent();
        if (p && !t->listed_) {
            t->nextArmed_ = p->armedChildren_;
            p->armedChildren_ = t;
            t->listed_ = true;
        }
        t = p;
    }
}

void Transform::tellLayerChanged() {
    ++changes_->moves;
    checkNotTelling();
    ++changes_->telling;
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        w->layerChanged();
    --changes_->telling;
}

void Transform::tell() {
    checkNotTelling();
    ++changes_->telling;
    tellBelow();
    --changes_->telling;
}

void Transform::tellBelow() {
    told_ = true;
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        w->transformMoved();
    Transform* c = armedChildren_;
    armedChildren_ = nullptr;
    while (c) {
        Transform* next = c->nextArmed_;
        c->nextArmed_ = nullptr;
        c->listed_ = false;
        if (!c->told_) c->tellBelow(); // told by a move of its own since it was listed
        c = next;
    }
}

void Transform::unlistFromParent() {
    if (!listed_) return;
    Transform* p = parent();
    for (Transform** at = &p->armedChildren_; *at; at = &(*at)->nextArmed_) {
        if (*at != this) continue;
        *at = nextArmed_;
        break;
    }
    nextArmed_ = nullptr;
    listed_ = false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    owner_->setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& pos) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(pos) : pos);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each ancestor multiplies on the left, so the object's own rotation applies first and the
    // root's last.
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& q) {
    Transform* p = parent();
    // Solves parent * local = q for local, which puts the parent's inverse on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s *= p->localScale_;
    return s;
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both conversions depend on the parent's pose alone, so neither step disturbs the other;
    // version() rises by two.
    setPosition(p);
    setRotation(q);
}

Mat4 Transform::localToWorld() const {
    // Read right to left: scale, then rotate, then move. transformPoint and inverseTransformPoint
    // must keep to the same order.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::transformPoint(const Vec3& pt) const {
    Vec3 local = localRotation_ * (localScale_ * pt) + localPosition_;
    Transform* p = parent();
    return p ? p->transformPoint(local) : local;
}

Vec3 Transform::inverseTransformPoint(const Vec3& pt) const {
    Transform* p = parent();
    // Undoes the outermost ancestor first, then this object's offset, rotation and scale. With no
    // parent or rotation, position x 1 and scale 2, world x 5 gives (5 - 1) / 2 = 2.
    Vec3 inParent = p ? p->inverseTransformPoint(pt) : pt;
    Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it maps to 0 instead of dividing by zero.
    auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return unrotated * Vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::translate(const Vec3& delta, Space space) {
    // The delta is a world distance either way: a Self delta is only rotated, so scale does not
    // stretch it.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDeg, Space space) {
    Quat r = math::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(const Vec3& axis, float angleDeg, Space space) {
    Quat r = math::angleAxis(angleDeg, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) > 1e-12f) setRotation(math::lookRotation(dir, up));
}

} // namespace eng
