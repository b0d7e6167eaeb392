// The end of a level: share-out, completion, the final scene with the duel,
// the result screen and what the play flow records.
#include "engine/scene3d/Animator.h"
#include "game/puzzle/board/EffectMgr.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

// Six columns of six cells form six groups of 6. Tapping 3 makes the plants answer with 5, which
// leaves 4 touching only group 1 and 6 touching only group 2. Those two are handed out without
// another tap, so both sides end on 3 x 6 = 18 cells.
TEST_F(BoardTest, UncontestedGroupsAreSharedOutAndATieIsAWin) {
    // Columns 4 1 3 5 2 6: after 3 and the plants' 5 nothing is contested.
    Play(GridLevel({"413526", "413526", "413526", "413526", "413526", "413526"}, 1, 2));
    Tap(2, 0);
    RunToEnd();
    // The comparison is order-sensitive: start group first, then the claimed one, then the
    // shared-out one.
    EXPECT_EQ(scene->Logic().AnimalsGroup(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(scene->Logic().PlantsGroup(), (std::vector<int32_t>{2, 5, 6}));
    EXPECT_FALSE(BottomUnit::EnableClick);
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 2);  // 18 : 18 counts as won
    EXPECT_EQ(PlayerPrefsManager::PlayerTotalGetedBlocks(), 18);
    EXPECT_EQ(PlayerPrefsManager::PlayerTotalGetedBlocksInWeek(), 18);
    EXPECT_FALSE(scene->Undo());  // the level is over
}

// The rows and tapX belong together: exactly one group may be free, so that a single tap fills the
// board and leads straight to the end.
struct DuelCase {
    const char* name;
    std::vector<std::string> rows;
    int tapX;      // a cell of the one free group, in row 0
    int selected;  // SelectedAnimalOrPlant
    bool playerWins;
    const char* plantTrigger;
    const char* screen;
};

class DuelTest : public BoardTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(DuelTest, TheBiggerSideStrikesAndTheResultScreenOpens) {
    const DuelCase& c = GetParam();
    PlayerPrefsManager::SetSelectedAnimalOrPlant(c.selected);
    // The stored level must match the number given to Play, because a win on an already passed
    // level records nothing. From 4, a win moves it to 5 and a loss leaves it at 4.
    PlayerPrefsManager::SetCurrentLevel(4);
    Play(GridLevel(c.rows, 1, 2), {}, 4);
    // Capturing starts before the tap so that the request for the result screen is caught. The
    // test registers no screen class, so the logged message is what tells which screen was asked
    // for.
    engine::LogCapture log;
    Tap(c.tapX, 0);
    RunToEnd();
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), c.playerWins ? 5 : 4);
    EXPECT_TRUE(Walls().Content->ActiveSelf());

    Run(1.5f);  // 0.85 s on: walls gone, both sides gathered
    EXPECT_FALSE(Walls().Content->ActiveSelf());
    EXPECT_EQ(Sounds("HeCheng"), 1);
    for (const auto& p : Animals().Animals()) EXPECT_FALSE(p.Obj->ActiveSelf());

    Run(3.0f);
    const bool playerShowsAnimal = c.selected == 1;
    // With selection 1 the computer's side shows plants; with 0 the player's own side does, and
    // its pieces are held by Animals(). The cast gives both branches a common base type.
    const PiecesMgr& plantSide = playerShowsAnimal ? static_cast<PiecesMgr&>(Plants()) : Animals();
    // The big piece is the last node the plant side placed outside its piece list.
    const engine::Animator* plantAnimator = nullptr;
    // Size tells the big piece from the ordinary ones. The threshold leaves little room: the
    // smallest plant scale that BigPieceScaleByShareOfTheBoard expects on a 6 x 6 board is 0.12 *
    // 6 = 0.72.
    for (const auto& child : plantSide.Content->Children())
        if (child->ActiveSelf() && child->localScale.x > 0.7f)
            plantAnimator = child->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(plantAnimator, nullptr);
    const auto& history = plantAnimator->History();
    EXPECT_NE(std::find(history.begin(), history.end(), c.plantTrigger), history.end());
    EXPECT_TRUE(log.Contains(std::string("no screen class is registered for \"") + c.screen + "\""));
    EXPECT_EQ(Sounds("Failed"), c.playerWins ? 0 : 1);
    EXPECT_EQ(Vibration::Count(), 1);
    // Sound and effect depend on which model is struck, not on who wins: a dying plant brings the
    // hit sound and the stun effect, a striking plant the eating sound.
    if (std::string(c.plantTrigger) == "die") {
        EXPECT_EQ(Sounds("HitEnemy"), 1);
        engine::Node* stun = EffectMgr::Current()->Effects["EnemyStun"].Get();
        ASSERT_NE(stun, nullptr);
        EXPECT_TRUE(stun->ActiveSelf());
    } else {
        EXPECT_EQ(Sounds("EatAnimal"), 1);
    }
}

// Both outcomes run with both models because the trigger follows from the pair: the plant strikes
// when the player wins as plant or loses as animal, and dies in the other two cases.
INSTANTIATE_TEST_SUITE_P(Outcomes, DuelTest,
                         ::testing::Values(
                             // The player's 24 cells against 12.
                             DuelCase{"WinAsAnimal",
                                      {"113322", "113322", "113322", "113322", "113322", "113322"},
                                      2,
                                      1,
                                      true,
                                      "die",
                                      "UICompleted"},
                             DuelCase{"WinAsPlant",
                                      {"113322", "113322", "113322", "113322", "113322", "113322"},
                                      2,
                                      0,
                                      true,
                                      "atk",
                                      "UICompleted"},
                             // 12 against 24.
                             DuelCase{"LoseAsAnimal",
                                      {"132222", "132222", "132222", "132222", "132222", "132222"},
                                      1,
                                      1,
                                      false,
                                      "atk",
                                      "UIFailed"},
                             DuelCase{"LoseAsPlant",
                                      {"132222", "132222", "132222", "132222", "132222", "132222"},
                                      1,
                                      0,
                                      false,
                                      "die",
                                      "UIFailed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Same board and tap as WinAsAnimal. The HitEnemy count proves that the duel was reached, without
// which zero vibrations would mean nothing.
TEST_F(BoardTest, DuelDoesNotVibrateWhenSwitchedOff) {
    PlayerPrefsManager::SetVibrate(0);
    Play(GridLevel({"113322", "113322", "113322", "113322", "113322", "113322"}, 1, 2));
    Tap(2, 0);
    Run(5);
    EXPECT_EQ(Vibration::Count(), 0);
    EXPECT_EQ(Sounds("HitEnemy"), 1);
}

TEST_F(BoardTest, BigPieceScaleByShareOfTheBoard) {
    Play(GridLevel({"111222", "111222", "111222", "111222", "111222", "111222"}, 1, 2));
    // Exactly half the board: big for the player's side, not for the computer's.
    EXPECT_FLOAT_EQ(Animals().GetBigAnimalScale(6, 6), 0.18f * 6);
    EXPECT_FLOAT_EQ(Plants().GetBigPlantScale(6, 6), 0.12f * 6);
    // Only the preference changes while the same board stays up, yet the plants' factor rises from
    // 0.12 to 0.15, so the selection has to be read when the scale is asked for.
    PlayerPrefsManager::SetSelectedAnimalOrPlant(0);
    EXPECT_FLOAT_EQ(Plants().GetBigPlantScale(6, 6), 0.15f * 6);
}

TEST_F(BoardTest, ANewLevelDropsTheOldFinalScene) {
    Play(GridLevel({"113322", "113322", "113322", "113322", "113322", "113322"}, 1, 2));
    Tap(2, 0);
    RunToEnd();
    engine::LogCapture log;
    // The end is handled but the gathering has not begun. Starting a level here must cancel what
    // is still pending and turn clicks back on, which the finished level had switched off; five
    // seconds are enough for a leftover scene to show itself.
    Play(TurnLevel(), {}, 2);  // skip or next level before the duel
    Run(5);
    EXPECT_FALSE(log.Contains("UICompleted"));
    EXPECT_EQ(Sounds("HeCheng"), 0);
    EXPECT_TRUE(BottomUnit::EnableClick);
}

TEST_F(BoardTest, PlayFlowRecords) {
    Play(TurnLevel(), {}, 3);
    EXPECT_EQ(PlayerPrefsManager::PlayerMaxEnterLevel(), 3);
    Play(TurnLevel(), {}, 2);
    EXPECT_EQ(PlayerPrefsManager::PlayerMaxEnterLevel(), 3);
    // Both start groups of this board hold six cells, so the player's share is 6 / 12.
    EXPECT_FLOAT_EQ(PlayMgr::Instance().GetAnimalsRate(), 0.5f);
    // Replaying a passed level records nothing.
    PlayerPrefsManager::SetCurrentLevel(5);
    // Called directly with level 2 loaded and 5 stored, so neither the level nor the block total
    // may move.
    PlayMgr::Instance().SuccessAct();
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 5);
    EXPECT_EQ(PlayerPrefsManager::PlayerTotalGetedBlocks(), 0);
}

}  // namespace
}  // namespace pawtrove::test
