#include "ModelPieces.h"

#include "levelplay/Palette.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace content::pieces {

eng::Mat4 place(const eng::Vec3& position, const eng::Vec3& size, const eng::Vec3& eulerDeg) {
    return glm::translate(eng::Mat4(1.0f), position) * glm::mat4_cast(eng::math::euler(eulerDeg)) *
           glm::scale(eng::Mat4(1.0f), size);
}

void shape(eng::MeshBuilder& b, eng::PrimitiveShape s, const eng::Vec3& position,
           const eng::Vec3& size, const eng::Vec4& color, const eng::Vec3& eulerDeg) {
    b.addShape(s, place(position, size, eulerDeg), color);
}

void dome(eng::MeshBuilder& b, const eng::Vec3& base, float radius, float height, int segments,
          int rings, const eng::Vec4& a, const eng::Vec4& b2) {
    const float pi = std::numbers::pi_v<float>;
    auto at = [&](int ring, int seg) {
        const float lat = 0.5f * pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float lon = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(segments);
        const float r = radius * std::cos(lat);
        return base + eng::Vec3(r * std::sin(lon), height * std::sin(lat), r * std::cos(lon));
    };
    for (int seg = 0; seg < segments; ++seg) {
        const eng::Vec4& color = seg % 2 == 0 ? a : b2;
        const eng::Vec4 inside(eng::Vec3(color) * 0.8f, color.w);
        for (int ring = 0; ring < rings; ++ring) {
            const eng::Vec3 p00 = at(ring, seg), p01 = at(ring, seg + 1);
            const eng::Vec3 p10 = at(ring + 1, seg), p11 = at(ring + 1, seg + 1);
            // Outside faces up and out; the inside is seen from below, so it is drawn too.
            b.addTriangle(p00, p01, p11, color);
            b.addTriangle(p00, p11, p01, inside);
            if (ring + 1 < rings) {
                b.addTriangle(p00, p11, p10, color);
                b.addTriangle(p00, p10, p11, inside);
            }
        }
    }
}

void wheel(eng::MeshBuilder& b, const eng::Vec3& center, float radius, float width) {
    const eng::Vec3 sideways(0.0f, 0.0f, 90.0f); // cylinders stand on y; wheels turn about x
    shape(b, eng::PrimitiveShape::Cylinder, center, {radius * 2.0f, width, radius * 2.0f},
          Palette::kRubber, sideways);
    shape(b, eng::PrimitiveShape::Cylinder, center, {radius * 1.1f, width + 0.04f, radius * 1.1f},
          Palette::kOliveDrab, sideways);
    b.addBox(center, {width + 0.07f, radius * 0.9f, radius * 0.2f}, Palette::kGunMetal);
}

eng::GameObject& pivot(eng::GameObject& parent, std::string name, const eng::Vec3& position) {
    eng::GameObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(position);
    return o;
}

eng::GameObject& part(eng::GameObject& parent, std::string name, const eng::Vec3& position,
                      eng::MeshPtr mesh) {
    eng::GameObject& o = pivot(parent, std::move(name), position);
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}

} // namespace content::pieces
