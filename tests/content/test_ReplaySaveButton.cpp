// The level's panels offer to save the run as a replay only where the host keeps one, and the
// button says whether the save worked.

#include "ContentFixture.h"
#include "hud/ReplaySaveButton.h"
#include "levelplay/Helper.h"
#include "platform/core/ReplayShelf.h"
#include "platform/ui/Label.h"

namespace contenttest {
namespace {

class Shelf final : public eng::ReplayShelf {
  public:
    std::vector<std::string> labels;
    bool works = true;
    std::string saveReplay(const std::string& label) override {
        labels.push_back(label);
        return works ? "/replays/" + label + ".replay" : std::string();
    }
};

class ReplaySave : public ContentFixture {
  protected:
    void playLevel(int number) {
        engine.prefs().setInt(Helper::PrefKeys::Level, number);
        enter("5.Levels");
        run(1);
    }
    std::vector<eng::GameObject*> saveButtons() const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* o : engine.allObjects())
            if (o->name() == "SaveReplayButton") out.push_back(o);
        return out;
    }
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

} // namespace
} // namespace contenttest
