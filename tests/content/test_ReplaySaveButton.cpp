// The level's panels offer to save the run as a replay only where the host keeps one, and to
// share it as a link only where the host shares runs; each button says how it went.

#include "ContentFixture.h"
#include "hud/ReplaySaveButton.h"
#include "hud/RunShareButton.h"
#include "levelplay/Helper.h"
#include "platform/core/ReplayShelf.h"
#include "platform/ui/Label.h"

namespace contenttest {
namespace {

class Shelf final : public eng::ReplayShelf {
  public:
    std::vector<std::string> labels;
    bool works = true;
    bool shares = false;
    int shared = 0;
    std::string saveReplay(const std::string& label) override {
        labels.push_back(label);
        return works ? "/replays/" + label + ".replay" : std::string();
    }
    bool sharesRuns() const override { return shares; }
    std::string shareRun() override {
        ++shared;
        return works ? "LINK COPIED" : std::string();
    }
};

class ReplaySave : public ContentFixture {
  protected:
    void playLevel(int number) {
        engine.prefs().setInt(Helper::PrefKeys::Level, number);
        enter("5.Levels");
        run(1);
    }
    std::vector<eng::GameObject*> buttons(const std::string& name) const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* o : engine.allObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    std::vector<eng::GameObject*> saveButtons() const { return buttons("SaveReplayButton"); }
};

TEST_F(ReplaySave, APanelWithoutAHostShelfHasNoSaveButton) {
    playLevel(1);
    EXPECT_TRUE(saveButtons().empty());
}

TEST_F(ReplaySave, EachPanelsButtonSavesTheRunUnderItsLevelAndSaysHowItWent) {
    auto owned = std::make_unique<Shelf>();
    Shelf& shelf = *owned;
    engine.addService<eng::ReplayShelf>(std::move(owned));
    playLevel(3);
    auto buttons = saveButtons();
    ASSERT_EQ(buttons.size(), 3u); // pause, complete and failed panels
    for (eng::GameObject* b : buttons) {
        SCOPED_TRACE(b->parent()->name());
        auto* saver = b->getComponent<hud::ReplaySaveButton>();
        ASSERT_NE(saver, nullptr);
        shelf.works = true;
        saver->SaveReplay();
        EXPECT_EQ(saver->caption->text, hud::ReplaySaveButton::kSaved);
        shelf.works = false;
        saver->SaveReplay();
        EXPECT_EQ(saver->caption->text, hud::ReplaySaveButton::kNotSaved);
    }
    EXPECT_EQ(shelf.labels, std::vector<std::string>(6, "level3"));
}

TEST_F(ReplaySave, OnlyTheEndPanelsShareTheRunAndOnlyWhereTheHostSharesRuns) {
    auto owned = std::make_unique<Shelf>();
    Shelf& shelf = *owned;
    engine.addService<eng::ReplayShelf>(std::move(owned));
    playLevel(2);
    EXPECT_TRUE(buttons("ShareRunButton").empty()); // a shelf that keeps files only

    shelf.shares = true;
    playLevel(2);
    auto share = buttons("ShareRunButton");
    ASSERT_EQ(share.size(), 2u);
    for (eng::GameObject* b : share) {
        const std::string panel = b->parent()->name();
        EXPECT_TRUE(panel == "LevelCompletePanel" || panel == "LevelFailedPanel") << panel;
        auto* sharer = b->getComponent<content::RunShareButton>();
        ASSERT_NE(sharer, nullptr);
        shelf.works = true;
        sharer->ShareRun();
        EXPECT_EQ(sharer->caption->text, "LINK COPIED");
        shelf.works = false;
        sharer->ShareRun();
        EXPECT_EQ(sharer->caption->text, content::RunShareButton::kNotShared);
    }
    EXPECT_EQ(shelf.shared, 4);
}

} // namespace
} // namespace contenttest
