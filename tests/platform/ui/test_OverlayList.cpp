/*
 * Checks that the overlay list is rebuilt on each engine frame and sorted back to front. Two
 * components record into the one shared list from their overlay callbacks, and the test then reads
 * the entries in recording order and in draw order.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/OverlayList.h"

#include <gtest/gtest.h>

namespace {

// Draws a texture each overlay pass while `draws` is set, the way a crosshair does.
class Crosshair : public eng::Component {
    ENG_COMPONENT(Crosshair, eng::Component)
  public:
    void onOverlay() override {
        auto* list = eng::OverlayList::find(engine());
        if (!draws || !list) return;
        // Depth is state of the shared list, so each component sets its own before drawing.
        list->setDepth(depth);
        list->draw({10, 20, 30, 40}, texture, {1, 1, 1, 0.8f});
        list->draw({0, 0, 5, 5}, texture); // current tint
    }
    eng::TexturePtr texture = std::make_shared<eng::Texture>(32, 32);
    bool draws = true;
    int depth = 0;
};

TEST(OverlayListTest, RecordsEachFrameAfresh) {
    eng::Engine engine;
    auto& list = eng::OverlayList::install(engine);
    EXPECT_EQ(&eng::OverlayList::install(engine), &list);
    auto& a = engine.createObject("A").addComponent<Crosshair>();
    auto& b = engine.createObject("B").addComponent<Crosshair>();
    b.depth = 5; // behind a
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(list.entries().size(), 4u);
    EXPECT_EQ(list.entries()[0].rect, (eng::Rect{10, 20, 30, 40}));
    EXPECT_FLOAT_EQ(list.entries()[0].tint.w, 0.8f);
    // The 0.8 alpha passed to the first draw applied to that call alone.
    EXPECT_FLOAT_EQ(list.entries()[1].tint.w, 1.0f);
    EXPECT_EQ(list.entries()[0].texture.get(), a.texture.get());
    // Recorded as a, a, b, b with depths 0, 0, 5, 5; drawn as b, b, a, a.
    auto order = list.inDrawOrder();
    EXPECT_EQ(order[0].texture.get(), b.texture.get());
    EXPECT_EQ(order[1].rect, (eng::Rect{0, 0, 5, 5})); // equal depths keep their order
    EXPECT_EQ(order[2].texture.get(), a.texture.get());
    EXPECT_EQ(order[2].rect, (eng::Rect{10, 20, 30, 40}));

    a.draws = false;
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(list.entries().size(), 2u);
    a.gameObject().setActive(false);
    // b still has `draws` set, so only its inactive object keeps it from recording.
    b.gameObject().setActive(false);
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(list.entries().empty());

    eng::LogCapture log;
    list.draw({0, 0, 1, 1}, nullptr);
    list.draw({0, 0, 1, 1}, nullptr);
    EXPECT_TRUE(list.entries().empty());
    // Two refused draws leave one message.
    EXPECT_EQ(log.count("without a texture"), 1);
}

} // namespace
