#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world read-backs.

#include "MathUtil.h"
#include "TransformChanges.h"
#include "TransformWatcher.h"

#include <cstdint>
#include <string_view>

namespace eng {

class GameObject;

enum class Space { World, Self };

class Transform {
  public:
    /// A transform of `owner`, counting its changes in its engine's `changes`.
    Transform(GameObject& owner, TransformChanges& changes) : owner_(&owner), changes_(&changes) {}

    GameObject& gameObject() const { return *owner_; }
    /// Parent transform, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Topmost ancestor (itself for a root).
    Transform& root();
    int childCount() const;
    /// Child at index in child order.
    Transform& child(int index) const;
    /// Direct child by name, or a '/'-separated path of names; nullptr when absent.
    Transform* find(std::string_view path) const;
    /// Reparents; keeps the world pose when worldPositionStays.
    void setParent(Transform* parent, bool worldPositionStays = true);

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        if (p == localPosition_) return; // an animation holding a pose moves nothing
        localPosition_ = p;
        touch();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        Quat n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        touch();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        ++changes_->scales;
        touch();
    }
    /// Local Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(math::euler(deg)); }

    /// World position in units.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    /// World rotation.
    Quat rotation() const;
    void setRotation(const Quat& q);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(math::euler(deg)); }
    /// Product of the scales up the hierarchy (rotation ignored).
    Vec3 lossyScale() const;
    /// Sets position and rotation in world space at once.
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kVecForward; }
    Vec3 right() const { return rotation() * kVecRight; }
    Vec3 up() const { return rotation() * kVecUp; }
    /// Turns the object so that its forward is `dir` (world).
    void setForward(const Vec3& dir) { setRotation(math::lookRotation(dir, kVecUp)); }

    /// Local-to-world matrix.
    Mat4 localToWorld() const;
    /// Point from local space to world space.
    Vec3 transformPoint(const Vec3& p) const;
    /// Point from world space to local space.
    Vec3 inverseTransformPoint(const Vec3& p) const;
    /// Direction from local space to world space (rotation only).
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    /// Direction from world space to local space (rotation only).
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    /// Moves by `delta`, in world axes or the object's own.
    void translate(const Vec3& delta, Space space = Space::Self);
    /// Rotates by Euler degrees, about the object's own axes or the world's.
    void rotate(const Vec3& eulerDeg, Space space = Space::Self);
    /// Rotates by `angleDeg` about `axis`, in the object's own axes or the world's.
    void rotate(const Vec3& axis, float angleDeg, Space space = Space::Self);
    /// Turns the forward axis towards a world point.
    void lookAt(const Vec3& target, const Vec3& up = kVecUp);

    /// Counts every change of this transform's local values (physics and renderers compare it).
    unsigned version() const { return version_; }
    /// The change counts of this transform's engine (every transform and layer of it).
    const TransformChanges& changes() const { return *changes_; }

    // Watchers follow TransformWatcher.h's rules: none of these while one is being told.
    /// Tells `w` of the next move of this transform or an ancestor; `w` outlives its place
    /// here (removeWatcher).
    void addWatcher(TransformWatcher& w);
    /// Stops telling `w`.
    void removeWatcher(TransformWatcher& w);
    /// A watcher of this transform has read its pose: the next move is told again.
    void rearmWatchers();
    /// Counts a layer change of the object and tells this transform's own watchers of it
    /// (not those below).
    void tellLayerChanged();

  private:
    friend class GameObject;
    void touch() {
#ifndef NDEBUG
        checkNotTelling();
#endif
        ++version_;
        ++changes_->moves;
        if (!told_) tell();
    }
    /// Tells the watchers of this transform and of every descendant not yet told.
    void tell();
    void tellBelow();
    /// In debug builds, stops when a watcher's callback changes the watcher lists.
    void checkNotTelling() const;
    /// Takes this transform off its parent's list of children not yet told (before a
    /// reparenting or a destruction takes it from the parent).
    void unlistFromParent();

    GameObject* owner_;
    TransformChanges* changes_;   // the engine's
    Transform* parent_ = nullptr; // the owner's parent's transform; GameObject keeps it
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kQuatIdentity;
    Vec3 localScale_{1.0f};
    unsigned version_ = 0;
    // Every watcher here and below has been told of a move and not yet rearmed. A told
    // transform has only told descendants, so a move stops where the last one stopped.
    bool told_ = true;
    bool listed_ = false; // in the parent's armedChildren_ list
    TransformWatcher* watchers_ = nullptr;
    // The children not yet told, so that a move reaches only the paths to armed watchers and
    // never reads the other children.
    Transform* armedChildren_ = nullptr;
    Transform* nextArmed_ = nullptr; // next in the parent's list
};

} // namespace eng
