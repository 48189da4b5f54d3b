#include "Particle.h"

namespace eng {

float Particle::size() const {
    const float k = progress();
    return sizeStart + (sizeEnd - sizeStart) * (k > 1.0f ? 1.0f : k);
}

Vec4 Particle::color() const {
    const float k = progress();
    return glm::mix(colorStart, colorEnd, k > 1.0f ? 1.0f : k);
}

} // namespace eng
