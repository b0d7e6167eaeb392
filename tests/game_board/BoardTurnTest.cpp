// The turn cycle through real taps: claim, growth wave, the plants' answer,
// input hold-back, tips, walls, undo and restart.
#include "game/puzzle/board/AnimalsTipMgr.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

TEST_F(BoardTest, OneTurnClaimsAnswersAndHandsBackInput) {
    Play(TurnLevel());
    EXPECT_EQ(scene->AnimalsTipMgrRef->ShownCount(), 6 + 4 + 4);  // groups 3, 4, 5
    EXPECT_EQ(Animals().Animals().size(), 6u);
    EXPECT_EQ(Plants().Plants().size(), 6u);

    Tap(4, 0);  // group 3
    EXPECT_FALSE(BottomUnit::EnableClick);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 1);
    EXPECT_EQ(scene->AnimalsTipMgrRef->ShownCount(), 0);
    EXPECT_EQ(scene->AnimalsCount(), 12);
    // A tap while the claim grows is held back.
    std::string why;
    EXPECT_FALSE(scene->TapCell(0, 2, why));
    EXPECT_EQ(why, "a claim is being shown");

    Run(2);
    // The plants took their largest bordering group, 7, and the player may tap again.
    EXPECT_EQ(scene->Logic().PlantsGroup(), (std::vector<int32_t>{2, 7}));
    EXPECT_EQ(scene->PlantsCount(), 12);
    EXPECT_TRUE(BottomUnit::EnableClick);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_EQ(scene->LeftEmptyCount(), 12);
    EXPECT_EQ(scene->AnimalsTipMgrRef->ShownCount(), 12);  // 4, 5, 6
    for (const auto& p : Animals().Animals())
        EXPECT_FLOAT_EQ(p.Obj->localScale.x, p.UndoIndex ? 0.65f : 1.0f);
    for (const auto& p : Plants().Plants()) EXPECT_FLOAT_EQ(p.Obj->localScale.x, p.UndoIndex ? 0.6f : 1.0f);

    // Walls inside one side's land are gone; between the sides they stay.
    EXPECT_FALSE(WallShown("2_0_3_0"));
    EXPECT_FALSE(WallShown("2_1_3_1"));
    EXPECT_FALSE(WallShown("2_4_3_4"));
    EXPECT_TRUE(WallShown("4_1_4_2"));
    EXPECT_TRUE(WallShown("0_1_0_2"));

    nlohmann::ordered_json dump = scene->DumpBoard();
    EXPECT_EQ(dump["width"], 6);
    EXPECT_EQ(dump["cells"].size(), 36u);
    auto owner = [&](int x, int y) { return dump["cells"][size_t(x * 6 + y)]["owner"].get<std::string>(); };
    EXPECT_EQ(owner(4, 0), "animals");
    EXPECT_EQ(owner(0, 5), "plants");
    EXPECT_EQ(owner(2, 2), "");
}

TEST_F(BoardTest, TouchesThatDoNotClaim) {
    Play(TurnLevel());
    struct Case {
        int x, y;
        std::function<void()> before;
        bool delivered;
        std::string why;
    };
    const std::vector<Case> cases = {
        {4, 5, [] {}, true, "no claim: the cell's group is not claimable"},  // the plants' start
        {0, 0, [] {}, true, "no claim: the cell's group is not claimable"},  // already the player's
        {5, 2, [] {}, true, "no claim: the cell's group is not claimable"},  // 6 borders only through 3
        {6, 0, [] {}, false, "no floor tile at (6, 0)"},
        {0, 2, [] { BottomUnit::LockInClickUI = true; }, false, "a 2D control is pressed"},
        {0, 2,
         [] {
             UIManager::UIStack = {"UISetting", "UIPlay"};
         },
         false, "the play screen is not on top (UISetting)"},
    };
    for (const Case& c : cases) {
        BottomUnit::LockInClickUI = false;
        UIManager::UIStack = {"UIPlay"};
        c.before();
        std::string why;
        EXPECT_EQ(scene->TapCell(c.x, c.y, why), c.delivered) << c.x << "," << c.y;
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(scene->Logic().AnimalsGroup(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(BottomUnit::EnableClick);
}

TEST_F(BoardTest, ClaimGrowsLayerByLayerWithOneSoundPerLayer) {
    Play(TurnLevel());
    PlayLogic preview = scene->Logic();
    const PlayLogic::Layers layers = preview.GetAnimalsPositions(5);  // 2 x 2 from its border cell
    ASSERT_EQ(layers.size(), 3u);
    ASSERT_EQ(layers[1].size(), 2u);
    engine::Audio::ClearRecord();
    Tap(2, 2);
    std::vector<engine::Node*> grown = PieceNodes(Animals(), 1);
    ASSERT_EQ(grown.size(), 4u);
    auto scaleOf = [&](size_t i) { return grown[i]->localScale.x; };
    Run(0.1f);  // layer 0 grows, layer 1 waits for its 0.12 s
    EXPECT_GT(scaleOf(0), 0);
    EXPECT_EQ(scaleOf(1), 0);
    Run(0.1f);
    EXPECT_GT(scaleOf(1), 0);
    EXPECT_GT(scaleOf(2), 0);
    EXPECT_EQ(scaleOf(3), 0);
    Run(0.1f);  // 0.3 s: layer 0 has overshot to 0.75 and settled back to 0.65
    EXPECT_FLOAT_EQ(scaleOf(0), 0.65f);
    EXPECT_EQ(scene->LeftEmptyCount(), 24 - 1);
    Run(1.0f);
    EXPECT_EQ(Sounds("AnimalOut"), 3);
    EXPECT_EQ(scene->LeftEmptyCount(), 24 - 4 - 6);  // and it has appeared by now
}

TEST_F(BoardTest, UndoTakesBackOneTurnAndReusesTheNodes) {
    Play(TurnLevel());
    EXPECT_FALSE(scene->Undo());  // nothing to take back at level start
    EXPECT_TRUE(WallShown("2_0_3_0"));

    Tap(4, 0);
    // Not while the claim grows: pieces and cell counts would fall out of step.
    EXPECT_FALSE(scene->Undo());
    Run(2);
    std::vector<engine::Node*> claimed = PieceNodes(Animals(), 1);
    ASSERT_EQ(claimed.size(), 6u);

    ASSERT_TRUE(scene->Undo());
    EXPECT_EQ(scene->AnimalsCount(), 6);
    EXPECT_EQ(scene->PlantsCount(), 6);
    EXPECT_EQ(scene->LeftEmptyCount(), 24);
    EXPECT_EQ(scene->Logic().LeftGroup(), (std::vector<int32_t>{4, 5, 6, 3, 7}));
    EXPECT_TRUE(WallShown("2_0_3_0"));
    EXPECT_TRUE(WallShown("2_4_3_4"));
    EXPECT_EQ(Animals().UndoIndex, 0);
    EXPECT_EQ(Plants().UndoIndex, 0);
    EXPECT_EQ(scene->AnimalsTipMgrRef->ShownCount(), 14);
    Run(0.3f);
    for (engine::Node* n : claimed) EXPECT_EQ(n->localScale.x, 0);
    for (const auto& n : Plants().UndoContent) EXPECT_FALSE(n->ActiveSelf());

    // The next claim takes the pooled nodes back, last taken back first:
    // taken back from the end of the list, they come back in placing order.
    Tap(4, 0);
    EXPECT_EQ(PieceNodes(Animals(), 1), claimed);
    Run(2);
    EXPECT_FALSE(WallShown("2_0_3_0"));
}

TEST_F(BoardTest, RestartTakesEverythingBack) {
    Play(TurnLevel());
    Tap(4, 0);
    Run(2);
    Tap(0, 2);  // group 4
    Run(2);
    ASSERT_EQ(scene->Logic().AnimalsGroup().size(), 3u);
    scene->Restart();
    EXPECT_EQ(scene->Logic().AnimalsGroup(), (std::vector<int32_t>{1}));
    EXPECT_EQ(scene->Logic().PlantsGroup(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Animals().Animals().size(), 6u);
    EXPECT_EQ(Plants().Plants().size(), 6u);
    for (const auto& [key, wall] : Walls().ObsDic) EXPECT_TRUE(wall->ActiveSelf()) << key;
    EXPECT_EQ(scene->LeftEmptyCount(), 24);
    // Back at the level's start: the next claim hides the walls inside the
    // player's land again.
    Tap(4, 0);
    Run(2);
    EXPECT_FALSE(WallShown("2_0_3_0"));
    EXPECT_TRUE(WallShown("4_1_4_2"));
}

TEST_F(BoardTest, HintPlaysTheLargestBorderingGroup) {
    Play(TurnLevel());
    PlayMgr::Instance().Hint();
    EXPECT_EQ(scene->Logic().AnimalsGroup(), (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(BottomUnit::EnableClick);
}

}  // namespace
}  // namespace pawtrove::test
