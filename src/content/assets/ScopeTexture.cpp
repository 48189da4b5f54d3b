// The aim marks: the plain crosshair and the scope overlay.

#include "Painter.h"
#include "TextureRecipes.h"

#include <algorithm>
#include <cmath>

namespace content::recipes {
namespace {

// Turns a signed distance in pixels into opacity with a one-pixel soft edge: -0.5 or less gives 1,
// the edge itself 0.5, and 0.5 or more outside gives 0.
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace

eng::TexturePtr crosshair() {
    constexpr int kSize = 32;
    Painter p(kSize, kSize);
    const eng::Vec2 c(kSize * 0.5f);
    const eng::Vec2 dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // A faint dark edge keeps the white readable against bright sand.
    auto arms = [&](float width) {
        // `width` is copied because it dies when arms() returns; `c` and `dirs` are references, so
        // the shape must not outlive crosshair().
        return [&c, &dirs, width](eng::Vec2 q) {
            float d = sdf::circle(q, c, width * 0.65f);
            for (const auto& dir : dirs)
                d = std::min(d, sdf::segment(q, c + dir * 4.5f, c + dir * 12.0f, width));
            return d;
        };
    };
    // The wider dark shape has to go down first, or it would tint the white arms.
    p.fill(arms(4.0f), {0.0f, 0.0f, 0.0f, 0.35f});
    p.fill(arms(2.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    return p.toTexture("Crosshair");
}

eng::TexturePtr scopeOverlay(int size) {
    const float s = static_cast<float>(size);
    const float u = s / 1024.0f; // line widths are drawn for a 1024-pixel scope
    const float c = s * 0.5f;
    const float rim = c - 1.0f;
    const float thin = 2.2f * u, thick = 9.0f * u;
    const float gap = 5.0f * u, postFrom = 0.5f * rim;
    const float dotRadius = 3.4f * u, dotStep = 0.1f * rim;
    auto tex = std::make_shared<eng::Texture>(size, size, eng::Rgba8{}, "ScopeOverlay");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dy = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opacity climbs from 0 to 1 across the pixel centred on the rim, so everything beyond
            // it is solid black.
            float a = std::clamp(r - rim + 0.5f, 0.0f, 1.0f);
            if (a < 1.0f) {
                // The edge shading starts at 78% of the rim and grows with the square: at 89%, v
                // is 0.5 and the opacity about 0.14, against 0.55 at the rim.
                const float v = std::clamp((r - 0.78f * rim) / (0.22f * rim), 0.0f, 1.0f);
                a = std::max(a, 0.55f * v * v);
                // Cross hairs: thin in the middle, heavy posts from half way out, a clear centre.
                if (r > gap) {
                    const float ax = std::abs(dx), ay = std::abs(dy);
                    const float wh = ax > postFrom ? thick : thin;
                    const float wv = ay > postFrom ? thick : thin;
                    a = std::max(a, coverage(ay - wh * 0.5f));
                    a = std::max(a, coverage(ax - wv * 0.5f));
                    // Mil-dots along both thin lines.
                    const float along = std::max(ax, ay), across = std::min(ax, ay);
                    // Folding both axes into `along` and `across` lets one test serve all four
                    // arms. k is the nearest dot; 0 would fill the centre, and 4 ends at 0.4 of
                    // the rim, before the posts begin at 0.5.
                    const float k = std::round(along / dotStep);
                    if (k >= 1.0f && k <= 4.0f) {
                        const float d = std::hypot(along - k * dotStep, across) - dotRadius;
                        a = std::max(a, coverage(d));
                    }
                }
            }
            const auto alpha = static_cast<std::uint8_t>(std::lround(a * 255.0f));
            if (alpha > 0) tex->setPixel(x, y, {0, 0, 0, alpha});
        }
    return tex;
}

} // namespace content::recipes
