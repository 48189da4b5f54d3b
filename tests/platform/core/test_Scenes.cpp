#include "CoreFixture.h"
#include "platform/core/Log.h"

namespace {

class Marker : public eng::Component {
    ENG_COMPONENT(Marker, eng::Component)
  public:
    void onDestroy() override { ++destroyed; }
    // Static, because the count has to be read after the component itself is gone. It is shared
    // between tests, so SetUp resets it.
    static inline int destroyed = 0;
};

class ScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Marker::destroyed = 0;
        // Registration order gives the index: "0.First" is 0 and "1.Second" is 1. Registering does
        // not make a scene active.
        engine.scenes().addScene(
            "0.First", [](eng::Scene& s) { s.createObject("first").addComponent<Marker>(); });
        engine.scenes().addScene(
            "1.Second", [](eng::Scene& s) { s.createObject("second").addComponent<Marker>(); });
    }
    eng::Engine engine;
};

TEST_F(ScenesTest, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_TRUE(engine.scenes().load(0));
    engine.frame(0.016f);
    EXPECT_EQ(engine.scenes().activeName(), "0.First");
    EXPECT_EQ(engine.scenes().activeIndex(), 0);
    engine.scenes().load("1.Second");
    EXPECT_NE(engine.find("first"), nullptr); // until the frame ends
    engine.frame(0.016f);
    EXPECT_EQ(engine.find("first"), nullptr);
    EXPECT_NE(engine.find("second"), nullptr);
    // Exactly one: the marker of the first scene. The one in the second scene is alive.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

TEST_F(ScenesTest, UnknownScenesAreRefusedWithALogLine) {
    eng::LogCapture log;
    EXPECT_FALSE(engine.scenes().load("9.Nowhere"));
    EXPECT_FALSE(engine.scenes().load(7));
    EXPECT_EQ(engine.scenes().loadAsync("9.Nowhere"), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
    // A frame after the refusals shows that none of them left a load pending.
    engine.frame(0.016f);
    EXPECT_EQ(engine.scenes().activeScene(), nullptr);
}

TEST_F(ScenesTest, GatedLoadWaitsForItsGate) {
    engine.scenes().load(0);
    // The lines below rely on the first scene being active after this call, without a frame.
    engine.flush();
    auto op = engine.scenes().loadAsync("1.Second");
    ASSERT_TRUE(op);
    op->setAllowActivation(false);
    // However many frames pass, a closed gate holds progress at 0.9 and keeps the old scene
    // active.
    for (int i = 0; i < 10; ++i)
        engine.frame(0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeName(), "0.First");
    op->setAllowActivation(true);
    engine.frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeName(), "1.Second");
}

TEST_F(ScenesTest, SurvivorsKeepLivingAcrossLoads) {
    engine.scenes().load(0);
    engine.flush();
    auto& keeper = engine.createObject("keeper");
    keeper.createChild("part");
    eng::Handle<eng::GameObject> part(keeper.child("part"));
    // Called on the child, yet its parent "keeper" must survive as well.
    engine.dontDestroyOnLoad(*part); // the whole hierarchy survives
    engine.scenes().load(1);
    engine.frame(0.016f);
    EXPECT_TRUE(part);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_EQ(&part->scene(), &engine.scenes().persistent());
}

TEST_F(ScenesTest, StaticSlotReadsEmptyAfterItsSceneUnloads) {
    // Static storage outlives the scene, so the handle must turn empty by itself; nothing here
    // resets it.
    static eng::Handle<Marker> slot;
    engine.scenes().load(0);
    engine.flush();
    slot = engine.find("first")->getComponent<Marker>();
    EXPECT_TRUE(slot);
    engine.scenes().load(1);
    engine.frame(0.016f);
    EXPECT_FALSE(slot);
}

class Listener : public eng::Component {
    ENG_COMPONENT(Listener, eng::Component)
  public:
    void onAppPause(bool p) override {
        pauses += p ? 1 : 0;
        resumes += p ? 0 : 1;
    }
    void onAppQuit() override { ++quits; }
    int pauses = 0, resumes = 0, quits = 0;
};

TEST_F(ScenesTest, AppNotificationsReachLiveComponents) {
    engine.scenes().load(0);
    engine.flush();
    auto& l = engine.createObject("l").addComponent<Listener>();
    engine.notifyAppPause(true);
    engine.notifyAppPause(false);
    engine.notifyAppQuit();
    EXPECT_EQ(l.pauses, 1);
    EXPECT_EQ(l.resumes, 1);
    EXPECT_EQ(l.quits, 1);
}

TEST(WebAddress, OnlyHttpAndHttpsReachTheOpener) {
    eng::Engine engine;
    std::vector<std::string> opened;
    engine.setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    eng::LogCapture log;
    struct Case {
        const char* url;
        bool accepted;
    };
    for (Case c : {Case{"https://example.org/game", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://x.org/a b", false}, Case{"https://", false}, Case{"--help", false},
                   Case{"https://x.org/\n", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine.openUrl(c.url), c.accepted);
    }
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 6);

    // The engine opens nothing by itself: a host that set no opener gets a refusal and a line.
    eng::Engine bare;
    EXPECT_FALSE(bare.openUrl("https://example.org/game"));
    EXPECT_TRUE(log.contains("No web opener in this host; not opening https://example.org/game"));
}

} // namespace
