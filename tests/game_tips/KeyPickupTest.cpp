// A key picked up on the board lights a slot of the play screen's counter.
#include "game/GameComponents.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

class KeyPickupTest : public BoardTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BoardTest::SetUp());
        // The play screen's template from the shipped assets, behind the board's own.
        engine::Paths::SetAssetsDirs({root_, PAWTROVE_SOURCE_DIR "/assets"});
        engine::Resources::ClearCache();
        RegisterGameComponents();
        std::unique_ptr<engine::Node> play = engine::Template::Instantiate("UIPrefab/PrePlaced/UIPlay");
        ASSERT_TRUE(play);
        play->SetActive(true);
        panel = engine.GetScene().Add(std::move(play));
        Frame();
    }
    int FullSlots() const {
        engine::Node* light = panel->Find("Root/TopBar/KeyCounter/LightKeyContent");
        int n = 0;
        for (int i = 0; i < light->ChildCount(); ++i) n += light->Child(i)->ActiveInHierarchy();
        return n;
    }
    engine::Node* panel = nullptr;
};

TEST_F(KeyPickupTest, AKeyOnAStartCellLightsASlot) {
    PlayerPrefsManager::SetGoldKeyCount(1);
    Frame();
    ASSERT_EQ(FullSlots(), 1);
    // Keys on the two start groups: the player's piece takes its key at once.
    Play(TurnLevel(), {1, 2}, 5);
    Run(0.1f);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 2);
    EXPECT_EQ(FullSlots(), 2);
}

}  // namespace
}  // namespace pawtrove::test
