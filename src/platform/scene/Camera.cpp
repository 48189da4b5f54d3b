#include "Camera.h"

#include "RenderRegistry.h"
#include "platform/core/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Mat4 Camera::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Mat4 Camera::view() const {
    // Our forward is +z and our axes are left-handed; the projection looks down -z in
    // right-handed axes, so flip z alone (flipping x too would mirror the picture).
    Mat4 world = glm::translate(Mat4(1.0f), transform().position()) *
                 glm::mat4_cast(transform().rotation()) *
                 glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    return glm::inverse(world);
}

Vec3 Camera::screenPointToDirection(Vec2 p) const {
    Vec2 size = engine().screenSize();
    float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = (p.x / size.x) * 2.0f - 1.0f;
    float ny = 1.0f - (p.y / size.y) * 2.0f;
    Vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1.0f);
    return glm::normalize(transform().rotation() * local);
}

Vec3 Camera::screenToWorldPoint(Vec2 p, float distance) const {
    Vec3 dir = screenPointToDirection(p);
    Vec3 fwd = transform().forward();
    float along = glm::dot(dir, fwd);
    return transform().position() + dir * (along > 1e-6f ? distance / along : distance);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec2 size = engine().screenSize();
    float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    if (std::abs(local.z) < 1e-6f) return {0.0f, 0.0f, local.z};
    float nx = local.x / (local.z * tanHalf * aspect);
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1.0f) * 0.5f * size.x, (1.0f - ny) * 0.5f * size.y, local.z};
}

Camera* Camera::main(const Engine& engine) {
    const RenderRegistry* registry = RenderRegistry::find(engine);
    if (!registry) return nullptr;
    for (Camera* c : registry->cameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return registry->cameras().empty() ? nullptr : registry->cameras().front();
}

void Camera::onEnable() {
    RenderRegistry::of(engine()).add(*this);
}

void Camera::onDisable() {
    // find, not of: an engine being torn down must not grow a registry.
    if (RenderRegistry* r = RenderRegistry::find(engine())) r->remove(*this);
}

} // namespace eng
