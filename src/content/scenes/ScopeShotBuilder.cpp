#include "ScopeShotBuilder.h"

#include "ScreenWidgets.h"
#include "hud/ScopeShotFlash.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {
namespace {

constexpr int kSize = 192;
// The scope's glass: a circle the height of the reference screen.
constexpr float kGlass = 1080.0f;

eng::TexturePtr painted(const char* name, float (*alphaAt)(float u, float v)) {
    auto t = std::make_shared<eng::Texture>(kSize, kSize, eng::Rgba8{}, name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // Only on the glass: nothing of it lies on the black round the scope.
            const float glass =
                std::clamp((0.49f - std::hypot(u - 0.5f, v - 0.5f)) * 60.0f, 0.0f, 1.0f);
            const float a = std::clamp(alphaAt(u, v), 0.0f, 1.0f) * glass;
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * a)});
        }
    return t;
}

// Bright at the bottom of the glass, where the muzzle lies below the line of sight.
float flashAt(float u, float v) {
    const float d = std::hypot(u - 0.5f, (v - 1.1f) * 0.8f);
    const float k = 1.0f - d / 1.1f;
    return k > 0.0f ? k * k : 0.0f;
}

// A few soft overlapping billows.
float smokeAt(float u, float v) {
    constexpr float kBillows[][3] = {{0.36f, 0.62f, 0.2f}, {0.6f, 0.58f, 0.22f},
                                     {0.5f, 0.74f, 0.2f},  {0.3f, 0.76f, 0.14f},
                                     {0.7f, 0.74f, 0.15f}, {0.5f, 0.48f, 0.16f}};
    float a = 0.0f;
    for (const auto& b : kBillows) {
        const float d = std::hypot(u - b[0], v - b[1]) / b[2];
        a += std::max(0.0f, 1.0f - d * d) * 0.55f;
    }
    return a;
}

eng::Image& layer(eng::GameObject& parent, const char* name, eng::TexturePtr picture,
                  const eng::Vec4& tint, eng::Vec2 size, eng::Vec2 offset) {
    eng::Image& image =
        screens::addImage(parent, name, screens::centred(size, offset), std::move(picture), tint);
    image.preserveAspect = false;
    image.blocksPointer = false;
    image.setAlpha(0.0f);
    return image;
}

} // namespace

void buildScopeShotFlash(eng::GameObject& play) {
    eng::GameObject& root = play.createChild("ScopeShot");
    root.addComponent<eng::Widget>().stretch();
    auto& shot = root.addComponent<hud::ScopeShotFlash>();
    shot.smoke = &layer(root, "ScopeSmoke", painted("scope-smoke", smokeAt),
                        eng::colorFromHex(0xd9d3c7), {kGlass, kGlass}, {0.0f, 0.0f});
    shot.flash = &layer(root, "ScopeFlash", painted("scope-flash", flashAt),
                        eng::colorFromHex(0xffe2a0), {kGlass, kGlass}, {0.0f, 0.0f});
}

} // namespace content
