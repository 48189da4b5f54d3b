// The shape classes' sizes and their Bullet shapes.

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "GroundCollider.h"
#include "ShapeSizes.h"
#include "SphereCollider.h"
#include "internal/BulletMath.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace eng {

using physics::kMargin;
using physics::usable;

void BoxCollider::setSize(const Vec3& size) {
    // The value is stored as given and before shapeChanged, so whatever that call sets off reads
    // the new size; makeShape does the raising of bad values.
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    // Scaling comes first and the minimum last, so a zero, mirrored or non-finite extent still
    // gives a solid box: size 2 at scale -3 becomes 6, half 3.
    Vec3 half(usable(size_.x * scale.x) * 0.5f, usable(size_.y * scale.y) * 0.5f,
              usable(size_.z * scale.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(physics::toBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    // Bullet takes a box's margin out of its half extents, so a thin box needs less than 0.04: a
    // smallest half of 0.05 gets a margin of 0.025.
    if (smallest < 2.0f * kMargin) box->setMargin(smallest * 0.5f);
    return box;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    // A sphere cannot be stretched unevenly, so the largest axis wins: radius 0.5 at scale (1, 2,
    // 3) becomes 1.5.
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(usable(radius_ * s));
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    float along = axis_ == Axis::X ? scale.x : axis_ == Axis::Y ? scale.y : scale.z;
    float across = axis_ == Axis::X   ? std::max(scale.y, scale.z)
                   : axis_ == Axis::Y ? std::max(scale.x, scale.z)
                                      : std::max(scale.x, scale.y);
    float r = usable(radius_ * across);
    // Bullet counts a capsule's height without its caps. Height 2 with radius 0.5 leaves a
    // cylinder of 1; height 0.8 would go negative and is held at 0, a plain sphere.
    float cylinder = std::max(0.0f, usable(height_ * along) - 2.0f * r);
    switch (axis_) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    case Axis::Y:
        // Y is the axis of Bullet's plain capsule, made after the switch.
        break;
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

void GroundCollider::setExtent(Vec2 extent) {
    extent_ = extent;
    shapeChanged();
}

void GroundCollider::setThickness(float thickness) {
    thickness_ = thickness;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> GroundCollider::makeShape(const Vec3& scale) const {
    // The extent lies flat, so its y runs along the object's z axis.
    Vec3 half(usable(extent_.x * scale.x) * 0.5f, usable(thickness_ * scale.y) * 0.5f,
              usable(extent_.y * scale.z) * 0.5f);
    return std::make_unique<btBoxShape>(physics::toBt(half));
}

Vec3 GroundCollider::shapeCenter() const {
    // The slab hangs below the origin so that its top face lies there.
    return center() - Vec3(0.0f, usable(thickness_) * 0.5f, 0.0f);
}

} // namespace eng
