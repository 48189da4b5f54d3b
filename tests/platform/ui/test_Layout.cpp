#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace {

using eng::Rect;
using eng::Vec2;

class LayoutTest : public test::UiFixture {};

void expectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

// A corner button, a centred dialog and a full-screen panel on screens of several aspects:
// anchors keep each at its edge or centre, and everything stays on the screen.
TEST_F(LayoutTest, AnchorsKeepWidgetsOnScreenAtAnyAspect) {
    auto& corner = add<eng::Image>("Fire");
    corner.place({1.0f, 1.0f}, {-40.0f, -40.0f}, {200.0f, 200.0f}, {1.0f, 1.0f});
    auto& dialog = add<eng::Panel>("Dialog");
    dialog.place({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 400.0f});
    auto& full = add<eng::Image>("Fade");
    full.stretch();

    struct Case {
        Vec2 screen;
        float scale;
    };
    // The blend of the two ratios, but never past the one at which the reference screen fits:
    // a wide screen scales by its height, a squarer one by its width.
    for (const Case& c :
         {Case{{1920, 1080}, 1.0f}, Case{{3840, 2160}, 2.0f}, Case{{2400, 1080}, 1.0f},
          Case{{1440, 1080}, 0.75f}, Case{{3840, 1080}, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.setScreenSize(c.screen);
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
        const float s = c.scale;
        expectRect(corner.screenRect(),
                   {c.screen.x - 240 * s, c.screen.y - 240 * s, 200 * s, 200 * s});
        expectRect(dialog.screenRect(),
                   {c.screen.x / 2 - 400 * s, c.screen.y / 2 - 200 * s, 800 * s, 400 * s});
        expectRect(full.screenRect(), {0, 0, c.screen.x, c.screen.y});
    }
}

// A notch and a home bar: widgets lay out inside the safe area and scale to fit it, while
// full-bleed backgrounds still cover the whole screen; margins wider than the screen leave an
// empty area, never a negative one.
TEST_F(LayoutTest, SafeAreaKeepsWidgetsClearOfTheNotchAndBackgroundsBleed) {
    auto* ui = eng::UiSystem::find(engine);
    ASSERT_NE(ui, nullptr);
    auto& corner = add<eng::Image>("Pause");
    corner.place({0.0f, 1.0f}, {40.0f, -40.0f}, {100.0f, 100.0f}, {0.0f, 1.0f});
    auto& layer = add<eng::Image>("Layer");
    layer.stretch();
    auto& dim = add<eng::Image>("Dim", &layer.gameObject());
    dim.stretch();
    dim.fullBleed = true;
    auto& dialog = add<eng::Panel>("Dialog");
    dialog.place({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 400.0f});
    auto& inDialog = add<eng::Image>("Shade", &dialog.gameObject());
    inDialog.stretch();
    inDialog.fullBleed = true; // its parent is no screen-wide layer: it stays in the dialog

    engine.setScreenSize({2340.0f, 1080.0f});
    ui->setSafeArea({132.0f, 0.0f, 60.0f, 54.0f});
    EXPECT_NEAR(canvas->scale(), (1080.0f - 54.0f) / 1080.0f, 1e-5f);
    const float s = canvas->scale();
    expectRect(canvas->screenRect(), {132, 0, 2340 - 192, 1026});
    expectRect(corner.screenRect(), {132 + 40 * s, 1026 - 140 * s, 100 * s, 100 * s});
    expectRect(layer.screenRect(), {132, 0, 2148, 1026});
    expectRect(dim.screenRect(), {0, 0, 2340, 1080});
    expectRect(inDialog.screenRect(), dialog.screenRect());
    EXPECT_NEAR(dialog.screenRect().center().x, 132 + 2148 / 2.0f, 0.01f);

    ui->setSafeArea({3000.0f, -5.0f, NAN, 0.0f});
    expectRect(canvas->screenRect(), {2340, 0, 0, 1080});
    ui->setSafeArea({});
    expectRect(canvas->screenRect(), {0, 0, 2340, 1080});
}

// Children lay out against their parent widget, through objects that carry no widget.
TEST_F(LayoutTest, ChildrenLayOutInsideTheirParentWidget) {
    engine.setScreenSize({3840.0f, 2160.0f});
    auto& panel = add<eng::Panel>("Panel");
    panel.place({0.0f, 0.0f}, {100.0f, 100.0f}, {600.0f, 400.0f}, {0.0f, 0.0f});
    eng::GameObject& group = panel.gameObject().createChild("Group"); // no widget
    auto& title = add<eng::Label>("Title", &group);
    // The anchors span the panel's top edge, and the last two pairs are margins from it. The sides
    // move in by 10 units, and a bottom margin of -50 reaches 50 units below the edge. At scale 2
    // that is x = 200 + 20, width 1200 - 40 and height 100.
    title.stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, -50.0f});
    expectRect(panel.screenRect(), {200, 200, 1200, 800});
    expectRect(title.screenRect(), {220, 200, 1160, 100});
    EXPECT_FLOAT_EQ(title.pixelFontSize(), 72.0f);
}

// Group alpha fades a widget with everything below it; animation reaches both by name.
TEST_F(LayoutTest, GroupAlphaFadesChildrenAndAnimationWritesByName) {
    auto& panel = add<eng::Panel>("Panel");
    auto& label = add<eng::Label>("Text", &panel.gameObject());
    label.color = {1.0f, 0.0f, 0.0f, 0.8f};
    eng::Animatable& anim = panel;
    EXPECT_TRUE(anim.setAnimatedFloat(eng::kAnimGroupAlpha, 0.5f));
    EXPECT_FLOAT_EQ(label.effectiveColor().w, 0.4f);
    EXPECT_TRUE(static_cast<eng::Animatable&>(label).setAnimatedFloat(eng::kAnimAlpha, 0.2f));
    EXPECT_FLOAT_EQ(label.effectiveColor().w, 0.1f);
    // The canvas's own opacity hides the whole layer over the fades its widgets play.
    canvas->groupAlpha = 0.0f;
    EXPECT_FLOAT_EQ(label.effectiveColor().w, 0.0f);
    canvas->groupAlpha = 0.5f;
    EXPECT_FLOAT_EQ(label.effectiveColor().w, 0.05f);
    canvas->groupAlpha = 1.0f;
    EXPECT_FALSE(anim.setAnimatedFloat("volume", 1.0f));
    EXPECT_TRUE(anim.setAnimatedFloat(eng::kAnimFillAmount, 2.0f));
    EXPECT_FLOAT_EQ(panel.fillAmount(), 1.0f);
}

TEST_F(LayoutTest, FillShowsThePartItsMethodAndOriginName) {
    auto& bar = add<eng::Image>("Health");
    bar.place({0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 100.0f}, {0.0f, 0.0f});
    struct Case {
        eng::FillMethod method;
        eng::FillOrigin origin;
        float amount;
        Vec2 uv;
        bool shown;
    };
    using M = eng::FillMethod;
    using O = eng::FillOrigin;
    // The uv points run from the top left with y downwards, so a bottom fill of 0.3 covers y above
    // 0.7. With no fill method the whole image shows, even at an amount of 0.
    const Case cases[] = {
        {M::Horizontal, O::Left, 0.5f, {0.4f, 0.5f}, true},
        {M::Horizontal, O::Left, 0.5f, {0.6f, 0.5f}, false},
        {M::Horizontal, O::Right, 0.25f, {0.8f, 0.5f}, true},
        {M::Vertical, O::Bottom, 0.3f, {0.5f, 0.9f}, true},
        {M::Vertical, O::Bottom, 0.3f, {0.5f, 0.5f}, false},
        // Clockwise from the top: a quarter covers the upper right, not the upper left.
        {M::Radial360, O::Top, 0.25f, {0.8f, 0.3f}, true},
        {M::Radial360, O::Top, 0.25f, {0.2f, 0.3f}, false},
        {M::Radial360, O::Top, 0.0f, {0.5f, 0.1f}, false},
        {M::None, O::Left, 0.0f, {0.9f, 0.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.method) << "/" << int(c.origin) << " at " << c.amount);
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.setFillAmount(c.amount);
        EXPECT_EQ(bar.fillCovers(c.uv), c.shown);
    }
    bar.fillMethod = M::Horizontal;
    bar.fillOrigin = O::Left;
    // Half of the 400-unit width gives a fill rectangle 200 wide. The negative amount after it is
    // clamped to 0.
    bar.setFillAmount(100.0f / 200.0f);
    expectRect(bar.fillRect(), {0, 0, 200, 100});
    bar.setFillAmount(-10.0f / 200.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
}

TEST_F(LayoutTest, PreserveAspectFitsTheTextureInside) {
    auto& logo = add<eng::Image>("Logo");
    logo.texture = std::make_shared<eng::Texture>(512, 256);
    logo.place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    logo.preserveAspect = true;
    // The 2:1 texture takes the full width of 400 and so only 200 of the height. Centred on (960,
    // 540), it starts at 960 - 200 = 760 and 540 - 100 = 440.
    expectRect(logo.drawRect(), {760, 440, 400, 200});
}

} // namespace
