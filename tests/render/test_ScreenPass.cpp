// The 2D part of a frame: widgets, the overlay list, the canvases above it, text, and ads.

#include "RenderFixture.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/BannerAd.h"
#include "platform/scene/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayList.h"
#include "render/AdCardView.h"
#include "render/ScreenPass.h"

using namespace rtest;
using eng::Vec4;

namespace {

std::shared_ptr<eng::Texture> solid(eng::Rgba8 c) {
    return std::make_shared<eng::Texture>(8, 8, c);
}

class ScreenPassTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        camera(); // a bright sky behind everything
    }

    eng::Canvas& canvas(int sortOrder) {
        auto& c = engine.createObject("canvas").addComponent<eng::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    /// A widget of type W under the canvas, stretched over the screen minus `inset` pixels.
    template <class W> W& widget(eng::Canvas& c, float inset = 0.0f) {
        auto& o = engine.createObject("widget", &c.gameObject());
        W& w = o.addComponent<W>();
        w.stretch({0, 0}, {1, 1}, {inset, inset}, {inset, inset});
        return w;
    }

    eng::OverlayList& overlay() { return *eng::OverlayList::find(engine); }

    int countNear(int x0, int y0, int x1, int y1, int r, int g, int b) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += near(at(x, y), r, g, b, 40) ? 1 : 0;
        return n;
    }
};

TEST_F(ScreenPassTest, ScopeMaskIsBlackAtTheCornersAndClearInTheCentre) {
    // The mask: opaque black with a see-through circle, stretched over a square of the
    // screen's height, as the rifle's overlay draws it.
    auto mask = std::make_shared<eng::Texture>(64, 64, eng::Rgba8{0, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30.0f * 30.0f)
                mask->setPixel(x, y, {0, 0, 0, 0});
    float side = kHeight;
    overlay().draw({(kWidth - side) / 2.0f, 0.0f, side, side}, mask);
    // Black outside the square, as the scope's pure black surround.
    auto black = solid({0, 0, 0, 255});
    overlay().draw({0.0f, 0.0f, (kWidth - side) / 2.0f, side}, black);
    overlay().draw({(kWidth + side) / 2.0f, 0.0f, (kWidth - side) / 2.0f, side}, black);
    draw();
    for (Px p : {at(0, 0), at(kWidth - 1, 0), at(0, kHeight - 1), at(kWidth - 1, kHeight - 1)})
        EXPECT_TRUE(near(p, 0, 0, 0, 0)) << p;
    Px c = center();
    EXPECT_GT(c.r + c.g + c.b, 450) << c;
}

TEST_F(ScreenPassTest, OverlayEntriesDrawBackToFrontByDepthThenInRecordingOrder) {
    const eng::Rect all{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    overlay().setDepth(0);
    overlay().draw(all, solid({200, 0, 0, 255}));
    overlay().setDepth(5); // behind the red one, though recorded later
    overlay().draw(all, solid({0, 200, 0, 255}));
    overlay().setDepth(0);
    overlay().draw({0, 0, 40, 40}, solid({0, 0, 200, 255})); // same depth, later: on top
    draw();
    EXPECT_TRUE(near(center(), 200, 0, 0)) << center();
    EXPECT_TRUE(near(at(10, 10), 0, 0, 200)) << at(10, 10);
}

TEST_F(ScreenPassTest, CanvasesAboveTheOverlayCoverItAndOthersLieUnderIt) {
    const eng::Rect all{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    overlay().draw({0, 0, kWidth / 2.0f, static_cast<float>(kHeight)}, solid({255, 255, 255, 255}));
    widget<eng::Image>(canvas(0)).color = eng::colorFromHex(0x204080);
    auto& fade = widget<eng::Image>(canvas(eng::kAboveOverlaySortOrder));
    fade.color = {0, 0, 0, 0.5f}; // halfway through a fade to black
    draw();
    EXPECT_TRUE(near(at(kWidth / 4, kHeight / 2), 128, 128, 128, 3)) << at(kWidth / 4, 90);
    EXPECT_TRUE(near(at(3 * kWidth / 4, kHeight / 2), 0x10, 0x20, 0x40, 3))
        << at(3 * kWidth / 4, 90);
    (void)all;
}

TEST_F(ScreenPassTest, ImagesFillStraightAndRadially) {
    auto& c = canvas(0);
    auto& bar = widget<eng::Image>(c);
    bar.color = eng::colorFromHex(0xf2a531);
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.setFillAmount(0.25f);
    draw();
    EXPECT_TRUE(near(at(kWidth / 8, kHeight / 2), 0xf2, 0xa5, 0x31)) << at(kWidth / 8, 90);
    EXPECT_FALSE(near(at(kWidth / 2, kHeight / 2), 0xf2, 0xa5, 0x31)) << center();

    // Half a clockwise turn from the top covers the right half of the image.
    bar.fillMethod = eng::FillMethod::Radial360;
    bar.fillOrigin = eng::FillOrigin::Top;
    bar.setFillAmount(0.5f);
    draw();
    EXPECT_TRUE(near(at(kWidth - 20, 20), 0xf2, 0xa5, 0x31)) << at(kWidth - 20, 20);
    EXPECT_TRUE(near(at(kWidth - 20, kHeight - 20), 0xf2, 0xa5, 0x31));
    EXPECT_FALSE(near(at(20, 20), 0xf2, 0xa5, 0x31)) << at(20, 20);
    EXPECT_FALSE(near(at(20, kHeight - 20), 0xf2, 0xa5, 0x31));
}

TEST_F(ScreenPassTest, LabelsDrawTheirTextInsideTheirRectangleAtTheirAlignment) {
    auto& c = canvas(0);
    auto& backdrop = widget<eng::Image>(c);
    backdrop.color = eng::kColorBlack;
    auto& label = widget<eng::Label>(c);
    label.text = "LONGSHOT";
    label.bold = true;
    label.fontSize = 60.0f; // reference pixels of a 1080-high layout: a third of that here
    label.align = eng::TextAlign::Left;
    draw();
    int left = countNear(0, 0, kWidth / 2, kHeight, 255, 255, 255);
    int right = countNear(kWidth / 2, 0, kWidth, kHeight, 255, 255, 255);
    EXPECT_GT(left, 80);
    EXPECT_EQ(right, 0);
    // Above and below the one line stays black.
    EXPECT_EQ(countNear(0, 0, kWidth, kHeight / 3, 255, 255, 255), 0);
}

TEST_F(ScreenPassTest, ShownAdsCoverTheScreenAndBannersSitAtTheTop) {
    eng::adsdk::AdSimulation ads;
    ads.setLatency(0.0);
    auto banner = ads.primary().createBanner("banner-unit", eng::adsdk::AdSize::banner(),
                                             eng::adsdk::AdPosition::Top);
    banner->load({});
    ads.beginFrame(0.0);
    ads.endFrame(0.0);
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    renderer().setAdSimulation(&ads);
    draw();
    // The 320 x 50 strip across the top of this 320-wide screen, light as paper; the scene
    // below it.
    EXPECT_TRUE(near(at(kWidth - 10, 44), 0xf4, 0xf1, 0xea, 12)) << at(kWidth - 10, 44);
    EXPECT_FALSE(near(at(kWidth - 10, 60), 0xf4, 0xf1, 0xea, 12));

    ads.primary().openAdInspector({});
    ASSERT_TRUE(ads.fullScreenAd().has_value());
    draw();
    renderer().setAdSimulation(nullptr);
    // Slate everywhere but the panel and the close button, and text on the panel.
    EXPECT_TRUE(near(at(4, kHeight - 4), 0x1b, 0x20, 0x26, 2)) << at(4, kHeight - 4);
    eng::Rect close = eng::AdCardView::closeButtonRect({kWidth, kHeight});
    Px button = at(static_cast<int>(close.center().x), static_cast<int>(close.center().y));
    EXPECT_FALSE(near(button, 0x1b, 0x20, 0x26, 2)) << button;
    EXPECT_GT(countNear(kWidth / 4, kHeight / 4, 3 * kWidth / 4, kHeight / 2, 255, 255, 255), 50);
}

} // namespace

namespace {

TEST_F(ScreenPassTest, ANineSliceKeepsItsCornersAtTheirSizeAndStretchesTheRest) {
    // 256 x 256: a red frame 96 pixels wide round a green middle, as a nine-slice of 96
    // reference pixels (16 screen pixels here) over the screen less 20 screen pixels: the
    // frame stays 16 pixels wide on every side, however the middle stretches.
    constexpr int kSide = 256, kFrame = 96;
    auto picture = std::make_shared<eng::Texture>(kSide, kSide, eng::Rgba8{0xc0, 0x20, 0x20, 255});
    for (int y = kFrame; y < kSide - kFrame; ++y)
        for (int x = kFrame; x < kSide - kFrame; ++x)
            picture->setPixel(x, y, {0x20, 0xc0, 0x20, 255});
    auto& image = widget<eng::Image>(canvas(0), 120.0f);
    image.texture = picture;
    image.sliceBorder = static_cast<float>(kFrame);
    draw();
    const int in = 20, frame = 16;
    const int right = kWidth - in - 1, bottom = kHeight - in - 1;
    for (int d : {2, frame - 3}) {
        for (auto [x, y] : {std::pair{in + d, in + d}, std::pair{right - d, bottom - d},
                            std::pair{kWidth / 2, in + d}, std::pair{in + d, kHeight / 2},
                            std::pair{right - d, kHeight / 2}})
            EXPECT_TRUE(near(at(x, y), 0xc0, 0x20, 0x20, 20)) << x << "," << y << " " << at(x, y);
    }
    for (auto [x, y] :
         {std::pair{in + frame + 3, in + frame + 3}, std::pair{kWidth / 2, kHeight / 2},
          std::pair{right - frame - 3, bottom - frame - 3}})
        EXPECT_TRUE(near(at(x, y), 0x20, 0xc0, 0x20, 20)) << x << "," << y << " " << at(x, y);
}

} // namespace
