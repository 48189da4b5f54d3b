// The 3D part at a scale of its own: the same picture over the whole frame from fewer pixels,
// and the frame's own target bound again for the widgets after it.

#include "RenderFixture.h"
#include "platform/scene/Color.h"

#include <limits>

using namespace rtest;

namespace {

class SceneScalerTest : public RenderFixture {
  protected:
    void TearDown() override {
        if (gpu_) renderer().setSceneScale(1.0f);
    }
};

TEST_F(SceneScalerTest, AHalfScaleSceneFillsTheFrameFromAQuarterOfThePixels) {
    camera();
    plainLight();
    // A red box on the left half of the view, sky elsewhere.
    shape(eng::PrimitiveShape::Box, {-2.0f, 0.0f, 6.0f}, eng::colorFromHex(0xc02020),
          {3.0f, 3.0f, 1.0f})
        .lit = false;
    draw();
    const std::vector<std::uint8_t> full = pixels;
    EXPECT_EQ(renderer().scenePixels(), static_cast<long>(kWidth) * kHeight);

    renderer().setSceneScale(0.5f);
    draw();
    EXPECT_EQ(renderer().scenePixels(), static_cast<long>(kWidth / 2) * (kHeight / 2));
    // Away from the box's edges every pixel is close to the full-scale frame's: nothing
    // shifted, mirrored or left black in a corner.
    auto fullAt = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return Px{full[i], full[i + 1], full[i + 2]};
    };
    int compared = 0, far = 0;
    for (int y = 4; y < kHeight - 4; y += 4)
        for (int x = 4; x < kWidth - 4; x += 4) {
            const Px f = fullAt(x, y);
            if (!near(fullAt(x - 3, y), f.r, f.g, f.b, 8) ||
                !near(fullAt(x + 3, y), f.r, f.g, f.b, 8) ||
                !near(fullAt(x, y - 3), f.r, f.g, f.b, 8) ||
                !near(fullAt(x, y + 3), f.r, f.g, f.b, 8))
                continue;
            ++compared;
            if (!near(at(x, y), f.r, f.g, f.b, 12)) ++far;
        }
    EXPECT_GT(compared, 2000);
    EXPECT_EQ(far, 0) << "of " << compared;
    EXPECT_TRUE(near(at(kWidth / 2 - 40, kHeight / 2), 0xc0, 0x20, 0x20, 20))
        << at(kWidth / 2 - 40, kHeight / 2);
}

TEST_F(SceneScalerTest, ScalesOutsideTheRangeAreClampedAndTheFramesTargetIsBoundAfter) {
    camera();
    plainLight();
    const struct {
        float scale;
        long pixels;
    } cases[] = {
        {2.0f, static_cast<long>(kWidth) * kHeight},
        {std::numeric_limits<float>::quiet_NaN(), static_cast<long>(kWidth) * kHeight},
        {0.0f, 16L * 9L}, // the floor of 0.05
    };
    for (const auto& c : cases) {
        renderer().setSceneScale(c.scale);
        engine.flush();
        gpu_->window.makeCurrent();
        gpu_->target.bind();
        renderer().drawFrame(engine, kWidth, kHeight);
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        eng::RenderTarget::unbind();
        EXPECT_EQ(renderer().scenePixels(), c.pixels) << c.scale;
        EXPECT_EQ(static_cast<GLuint>(bound), gpu_->target.framebuffer()) << c.scale;
    }
}

} // namespace
