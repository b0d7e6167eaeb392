// The territory rules on small drawn boards: claims, the computer's answer,
// ties, share-out, undo, where a claim starts and how it spreads, and staying
// safe on broken level data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardSketch.h"
#include "game/puzzle/rules/PlayLogic.h"
#include "game/puzzle/rules/TurnDriver.h"

namespace pawtrove::test {
namespace {

using GameLevel::CellPos;
using GameLevel::Level;
using Layers = PlayLogic::Layers;

// The ids of a list as drawn characters, for readable failures.
std::string Drawn(const std::vector<int32_t>& ids) {
    std::string s;
    for (int32_t id : ids) s += char(id);
    return s;
}

PlayLogic Start(const Level& level) {
    PlayLogic logic;
    logic.Init(level);
    return logic;
}

TEST(PlayLogicTest, InitSplitsTheGroupsAndCountsTheirCells) {
    PlayLogic logic = Start(Sketch({"AAb", "cPb"}, 'A', 'P'));
    EXPECT_EQ(Drawn(logic.AnimalsGroup()), "A");
    EXPECT_EQ(Drawn(logic.PlantsGroup()), "P");
    EXPECT_EQ(Drawn(logic.LeftGroup()), "bc");  // level order without the start groups
    EXPECT_EQ(logic.AnimalsCount(), 2);
    EXPECT_EQ(logic.PlantsCount(), 1);
    EXPECT_EQ(logic.LeftEmptyCount(), 3);
    EXPECT_FALSE(logic.IsOver());

    // A second Init starts over, whatever happened before.
    logic.PlayTurn(Id('b'));
    logic.Init(Sketch({"AxP"}, 'A', 'P'));
    EXPECT_EQ(Drawn(logic.LeftGroup()), "x");
    EXPECT_EQ(logic.AnimalsCount(), 1);
    EXPECT_EQ(logic.LeftEmptyCount(), 1);
}

TEST(PlayLogicTest, WholeLevelsPlayedThroughTheReplay) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::string moves;  // the player's claims, one turn each
        std::string animals, plants;
        int32_t animalsCount, plantsCount;
        bool wins;
    } cases[] = {
        // The only free group borders both starts: the plants never move.
        {"last group, player ahead", {"AbP"}, "b", "Ab", "P", 2, 1, true},
        {"last group, tie is a win", {"AbPP"}, "b", "Ab", "P", 2, 2, true},
        {"last group, player behind", {"AbPPP"}, "b", "Ab", "P", 2, 3, false},
        // The plants answer with their largest bordering group (z, two cells),
        // the player takes the contested rest.
        {"plants take the largest", {"AxyP", "AzzP"}, "xy", "Axy", "Pz", 4, 4, true},
        // After b nothing is contested: no plants' move, the share-out gives
        // each side what it reaches, the player's first, in the order a
        // front-first scan finds them (x before z; q before the bigger r).
        {"share-out instead of an answer", {"zxAbPq", "....rr"}, "b", "Abxz", "Pqr", 4, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLogic logic = Start(Sketch(c.board, 'A', 'P'));
        for (char move : c.moves) {
            ASSERT_FALSE(logic.IsOver());
            ASSERT_TRUE(logic.PlayTurn(Id(move))) << move;
        }
        EXPECT_TRUE(logic.IsOver());
        EXPECT_EQ(logic.LeftEmptyCount(), 0);
        EXPECT_EQ(Drawn(logic.AnimalsGroup()), c.animals);
        EXPECT_EQ(Drawn(logic.PlantsGroup()), c.plants);
        EXPECT_EQ(logic.AnimalsCount(), c.animalsCount);
        EXPECT_EQ(logic.PlantsCount(), c.plantsCount);
        EXPECT_EQ(logic.PlayerWins(), c.wins);
        EXPECT_TRUE(logic.LegalPlayerMoves().empty());
    }
}

TEST(PlayLogicTest, ShareOutComesWhenNothingIsContested) {
    PlayLogic logic = Start(Sketch({"zxAbPq", "....rr"}, 'A', 'P'));
    EXPECT_TRUE(logic.HasGroupForBothPA());
    logic.GetAnimalsPositions(Id('b'));
    EXPECT_FALSE(logic.HasGroupForBothPA());
    std::vector<int32_t> animals = {Id('#')}, plants;  // the lists are appended to
    logic.GetGroupForPA(animals, plants);
    EXPECT_EQ(Drawn(animals), "#xz");
    EXPECT_EQ(Drawn(plants), "qr");
    EXPECT_EQ(logic.GetPlantsNextGroupId(), Id('r'));  // what an answer would have taken first
    EXPECT_EQ(Drawn(logic.GetAllEnableConnectIds(Ids("Ab"))), "xz");
}

TEST(PlayLogicTest, TiesGoToTheLatestBorderThenToLeftGroupOrder) {
    // x, m and y are one cell each; A touches everything and plays no part.
    PlayLogic logic = Start(Sketch({"xPmy", "AAAA"}, 'A', 'P'));
    EXPECT_EQ(logic.GetPlantsNextGroupId(), Id('x'));  // x and m both border P: earlier in LeftGroup
    ASSERT_TRUE(logic.AddPlantsGroup(Id('m')));
    EXPECT_EQ(logic.GetPlantsNextGroupId(), Id('y'));  // y borders m, the plants' latest
    EXPECT_EQ(logic.GetNextGroupIdByBiggestGroup(Ids("mP")), Id('x'));
    EXPECT_EQ(logic.GetNextGroupIdByLatestGroup(Ids("Pm")), Id('y'));
    EXPECT_EQ(logic.GetNextGroupIdByLatestGroup(Ids("mP")), Id('x'));
    EXPECT_EQ(logic.GetNextGroupIdByBiggestGroup(Ids("q")), PlayLogic::kNoGroup);

    // Size comes first: two cells bordering the old start beat one cell
    // bordering the latest claim.
    logic.Init(Sketch({"xxPmy", "AAAAA"}, 'A', 'P'));
    logic.AddPlantsGroup(Id('m'));
    EXPECT_EQ(logic.GetPlantsNextGroupId(), Id('x'));

    // Both border the latest claim: LeftGroup order decides.
    logic.Init(Sketch({"PmA", "xmy"}, 'A', 'P'));
    logic.AddPlantsGroup(Id('m'));
    EXPECT_EQ(logic.GetPlantsNextGroupId(), Id('x'));
    EXPECT_EQ(logic.GetNextGroupIdByBiggestGroup(Ids("m")), Id('x'));
}

TEST(PlayLogicTest, TipsAndHintOnlyReachThroughThePlayersOwnGroups) {
    PlayLogic logic = Start(Sketch({"cAbbPd"}, 'A', 'P'));
    EXPECT_EQ(Drawn(logic.GetAnimalsTipGroupIds()), "cb");
    EXPECT_EQ(logic.GetAnimalsTipPositions(), (std::vector<CellPos>{{0, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(logic.GetAnimalsNextGroupIdByHint(), Id('b'));
    for (char held : std::string("AP")) EXPECT_FALSE(logic.EnableConnectToAnimalsGroup(Id(held))) << held;
    EXPECT_FALSE(logic.EnableConnectToAnimalsGroup(Id('d')));  // only through the plants
    EXPECT_FALSE(logic.EnableConnectToAnimalsGroup(Id('?')));  // no such group
    EXPECT_FALSE(logic.ApplyPlayerMove(Id('d')));
    EXPECT_EQ(Drawn(logic.LeftGroup()), "cbd");
    EXPECT_TRUE(logic.IdEnableConnect(Id('d'), Ids("xP")));
    EXPECT_FALSE(logic.IdEnableConnect(Id('d'), Ids("A")));
    EXPECT_FALSE(logic.IdEnableConnect(Id('?'), Ids("A")));
}

TEST(PlayLogicTest, UndoTakesBackAWholeTurnAndFreedGroupsGoLast) {
    // a borders A; g and h (one cell each) both border a and P.
    TurnDriver driver;
    driver.Start(Sketch({"AagP", "AahP"}, 'A', 'P'));
    EXPECT_FALSE(driver.Undo());
    EXPECT_EQ(Drawn(driver.State().LeftGroup()), "agh");
    EXPECT_EQ(driver.State().LeftEmptyCount(), 4);

    // One turn as the board plays it: the claim, then the answer.
    const std::vector<TurnEvent> turn = driver.Play(Id('a'));
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0].layers, (Layers{{{1, 0}}, {{1, 1}}}));
    EXPECT_TRUE(turn[0].after.HasGroupForBothPA());
    EXPECT_EQ(turn[1].stage, TurnStage::Answer);
    EXPECT_EQ(turn[1].groupId, Id('g'));
    const PlayLogic& played = driver.State();
    EXPECT_EQ(played.GetLastPlantsGroupPositions(), (std::vector<CellPos>{{2, 0}}));
    EXPECT_TRUE(played.HasGroupForBothPA());
    EXPECT_EQ(Drawn(played.GetAnimalsTipGroupIds()), "h");
    EXPECT_EQ(played.AnimalsCount(), 4);
    EXPECT_EQ(played.PlantsCount(), 3);
    EXPECT_EQ(played.LeftEmptyCount(), 1);

    ASSERT_TRUE(driver.Undo());
    EXPECT_EQ(Drawn(driver.State().AnimalsGroup()), "A");
    EXPECT_EQ(Drawn(driver.State().PlantsGroup()), "P");
    EXPECT_EQ(Drawn(driver.State().LeftGroup()), "hag");  // the player's claim, then the plants'
    EXPECT_EQ(driver.State().AnimalsCount(), 2);
    EXPECT_EQ(driver.State().PlantsCount(), 2);
    EXPECT_EQ(driver.State().LeftEmptyCount(), 4);
    EXPECT_FALSE(driver.Undo());

    // The same claim again: the tie between g and h now goes to h.
    ASSERT_FALSE(driver.Play(Id('a')).empty());
    EXPECT_EQ(Drawn(driver.State().PlantsGroup()), "Ph");
}

TEST(PlayLogicTest, UndoAndRestartWhenOnlyOneSideMoved) {
    TurnDriver driver;
    driver.Start(Sketch({"AbPc"}, 'A', 'P'));
    ASSERT_FALSE(driver.Play(Id('b')).empty());  // nothing contested after b: c goes to the plants
    EXPECT_EQ(Drawn(driver.State().PlantsGroup()), "Pc");
    EXPECT_TRUE(driver.State().IsOver());

    ASSERT_TRUE(driver.Undo());
    EXPECT_EQ(Drawn(driver.State().LeftGroup()), "bc");
    EXPECT_EQ(driver.State().LeftEmptyCount(), 2);

    // Taking back claims one side made more of: rounds of the player's
    // latest, then the plants' latest.
    PlayLogic logic = Start(Sketch({"AxyzP"}, 'A', 'P'));
    const PlayLogic start = logic;
    logic.AddAnimalsGroup(Id('x'));
    logic.AddAnimalsGroup(Id('y'));
    logic.AddPlantsGroup(Id('z'));
    EXPECT_TRUE(logic.IsOver());
    logic = logic.TakenBackTo(start);
    EXPECT_EQ(Drawn(logic.AnimalsGroup()), "A");
    EXPECT_EQ(Drawn(logic.PlantsGroup()), "P");
    EXPECT_EQ(Drawn(logic.LeftGroup()), "yzx");
    EXPECT_EQ(logic.AnimalsCount(), 1);
    EXPECT_EQ(logic.PlantsCount(), 1);
    EXPECT_EQ(logic.LeftEmptyCount(), 3);
}

TEST(PlayLogicTest, TurnEventsSayWhatHappenedInOrder) {
    // b borders A; c borders b and P; d only P. After b the plants answer
    // with c (a tie with d, earlier in LeftGroup), and then d is theirs alone.
    TurnDriver driver;
    driver.Start(Sketch({"AbcPd"}, 'A', 'P'));
    const PlayLogic start = driver.State();
    EXPECT_TRUE(driver.Play(Id('P')).empty());  // not the player's to claim
    EXPECT_TRUE(driver.Play(Id('d')).empty());
    EXPECT_EQ(driver.TurnsPlayed(), 0u);

    const std::vector<TurnEvent> turn = driver.Play(Id('b'));
    struct Want {
        TurnStage stage;
        bool animals;
        char group;
        CellPos cell;
        std::string animalsAfter, plantsAfter;
    } const want[] = {
        {TurnStage::Player, true, 'b', {1, 0}, "Ab", "P"},
        {TurnStage::Answer, false, 'c', {2, 0}, "Ab", "Pc"},
        {TurnStage::ShareOut, false, 'd', {4, 0}, "Ab", "Pcd"},
    };
    ASSERT_EQ(turn.size(), std::size(want));
    for (std::size_t i = 0; i < turn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(turn[i].stage, want[i].stage);
        EXPECT_EQ(turn[i].animals, want[i].animals);
        EXPECT_EQ(turn[i].groupId, Id(want[i].group));
        EXPECT_EQ(turn[i].layers, (Layers{{want[i].cell}}));
        EXPECT_EQ(Drawn(turn[i].after.AnimalsGroup()), want[i].animalsAfter);
        EXPECT_EQ(Drawn(turn[i].after.PlantsGroup()), want[i].plantsAfter);
    }
    EXPECT_TRUE(turn[0].after.HasGroupForBothPA());  // c is contested: the plants answer
    EXPECT_FALSE(turn[1].after.AwaitsPlayer());      // nothing contested: the share-out follows
    EXPECT_TRUE(driver.State().IsOver());
    EXPECT_EQ(driver.State().LeftEmptyCount(), 0);

    // The solver's turn, without events, ends in the same state.
    PlayLogic solver = start;
    ASSERT_TRUE(solver.PlayTurn(Id('b')));
    EXPECT_EQ(solver.PlantsGroup(), driver.State().PlantsGroup());
    EXPECT_EQ(solver.LeftGroup(), driver.State().LeftGroup());

    // A restart takes back every turn, freed groups last as always: b, then
    // the plants' d and c. So the same claim now meets the answer d.
    driver.Restart();
    EXPECT_EQ(driver.TurnsPlayed(), 0u);
    EXPECT_EQ(Drawn(driver.State().LeftGroup()), "bdc");
    EXPECT_EQ(driver.State().LeftEmptyCount(), 3);
    const std::vector<TurnEvent> again = driver.Play(Id('b'));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].groupId, Id('d'));
    EXPECT_TRUE(driver.State().AwaitsPlayer());  // c is still contested
    EXPECT_EQ(driver.TurnsPlayed(), 1u);
}

TEST(PlayLogicTest, OnlyFreeGroupsCanBeClaimed) {
    PlayLogic logic = Start(Sketch({"AxP"}, 'A', 'P'));
    EXPECT_FALSE(logic.AddAnimalsGroup(Id('A')));
    EXPECT_FALSE(logic.AddPlantsGroup(Id('A')));
    EXPECT_FALSE(logic.AddAnimalsGroup(Id('?')));
    EXPECT_TRUE(logic.GetPlantsPositions(Id('P')).empty());
    ASSERT_TRUE(logic.AddAnimalsGroup(Id('x')));
    EXPECT_FALSE(logic.AddPlantsGroup(Id('x')));
    EXPECT_TRUE(logic.GetAnimalsPositions(Id('x')).empty());
    EXPECT_EQ(Drawn(logic.AnimalsGroup()), "Ax");
    EXPECT_EQ(Drawn(logic.PlantsGroup()), "P");
    EXPECT_EQ(logic.AnimalsCount(), 2);
    EXPECT_EQ(logic.PlantsCount(), 1);
}

TEST(PlayLogicTest, CopiesAreIndependentStates) {
    const PlayLogic start = Start(Sketch({"AxyP"}, 'A', 'P'));
    PlayLogic branch = start;
    ASSERT_TRUE(branch.PlayTurn(Id('x')));
    EXPECT_EQ(Drawn(start.LeftGroup()), "xy");
    EXPECT_EQ(start.LeftEmptyCount(), 2);
    EXPECT_EQ(Drawn(branch.PlantsGroup()), "Py");
    EXPECT_TRUE(branch.IsOver());
    EXPECT_EQ(start.GetGroupByPos({1, 0})->GroupId, Id('x'));  // shared level stays readable
}

TEST(PlayLogicTest, ClaimStartsAtTheFirstTouchingCellOfTheEarliestBorder) {
    // Held group 1 has the cells (2,3), (3,3); the target holds (3,4) and (2,2).
    Level level;
    level.AnimalsStartGroupId = 1;
    level.PlantsStartGroupId = 3;
    level.LevelGroups = {{1, {{2, 3}, {3, 3}}, {2}}, {2, {{3, 4}, {2, 2}}, {1, 3}}, {3, {{4, 4}}, {2}}};
    PlayLogic logic = Start(level);
    EXPECT_EQ(logic.GetStartPositionByGroupId(2, std::vector<int32_t>{1}), (CellPos{2, 2}));  // above (2,3)
    EXPECT_EQ(logic.GetStartPositionByGroupId(2, std::vector<int32_t>{3}), (CellPos{3, 4}));
    EXPECT_EQ(logic.GetStartPositionByGroupId(3, std::vector<int32_t>{1}),
              (CellPos{0, 0}));  // 1 does not list 3

    // Two held groups list the target: the earlier taken one is used.
    logic.Init(Sketch({"aTTb"}, 'a', 'b'));
    EXPECT_EQ(logic.GetStartPositionByGroupId(Id('T'), Ids("ab")), (CellPos{1, 0}));
    EXPECT_EQ(logic.GetStartPositionByGroupId(Id('T'), Ids("ba")), (CellPos{2, 0}));

    // Listed as a neighbour without touching: no start cell.
    level.LevelGroups = {{1, {{0, 0}}, {2}}, {2, {{5, 5}}, {1}}, {3, {{9, 9}}, {}}};
    logic.Init(level);
    EXPECT_EQ(logic.GetStartPositionByGroupId(2, std::vector<int32_t>{1}), (CellPos{0, 0}));
}

TEST(PlayLogicTest, LayersSpreadFromTheStartCell) {
    Level level;
    level.LevelGroups = {
        {1, {{0, 0}, {1, 0}, {2, 0}}, {}},                          // 1 x 3
        {2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {}},  // 3 x 2
        {3, {{0, 0}, {2, 0}}, {}},                                  // in two pieces
        {4, {}, {}},                                                // empty
        {5, {{0, 0}, {1, 0}, {0, 0}}, {}},                          // a cell listed twice
    };
    PlayLogic logic = Start(level);
    struct Case {
        int32_t group;
        CellPos start;
        Layers layers;
    } cases[] = {
        {1, {0, 0}, {{{0, 0}}, {{1, 0}}, {{2, 0}}}},
        {1, {1, 0}, {{{1, 0}}, {{0, 0}, {2, 0}}}},  // above, below, left, right
        {2, {0, 0}, {{{0, 0}}, {{0, 1}, {1, 0}}, {{1, 1}, {2, 0}}, {{2, 1}}}},
        // Broken data still shows every cell exactly once.
        {3, {0, 0}, {{{0, 0}}, {{2, 0}}}},
        {1, {7, 7}, {{{0, 0}}, {{1, 0}}, {{2, 0}}}},  // start outside the group
        {4, {0, 0}, {}},
        {5, {0, 0}, {{{0, 0}}, {{1, 0}}, {{0, 0}}}},
        {9, {0, 0}, {}},  // no such group
    };
    for (const Case& c : cases)
        EXPECT_EQ(logic.GetPositionList(c.group, c.start), c.layers)
            << "group " << c.group << " from " << c.start.x << "," << c.start.y;
}

TEST(PlayLogicTest, LookupsByIdAndCell) {
    PlayLogic logic = Start(Sketch({"AA.", "xPP"}, 'A', 'P'));
    ASSERT_NE(logic.GetGroupByPos({1, 0}), nullptr);
    EXPECT_EQ(logic.GetGroupByPos({1, 0})->GroupId, Id('A'));
    EXPECT_EQ(logic.GetGroupByPos({2, 0}), nullptr);  // plain floor
    EXPECT_EQ(logic.GetGroupByPos({-1, 0}), nullptr);
    EXPECT_EQ(logic.GetGroupByGroupId(Id('x')), &logic.CurGameLevel().LevelGroups[1]);
    EXPECT_EQ(logic.GetGroupByGroupId(Id('?')), nullptr);
    EXPECT_EQ(logic.GetPositionsByGroupId(Id('P')), (std::vector<CellPos>{{1, 1}, {2, 1}}));
    EXPECT_TRUE(logic.GetPositionsByGroupId(Id('?')).empty());
    EXPECT_EQ(logic.GroupCellCount(Id('A')), 2);
}

TEST(PlayLogicTest, BrokenLevelDataStaysSafe) {
    // The player's start id names no group but group 1 lists it; group 2 is
    // listed twice; group 1 also lists an id nobody has.
    Level level;
    level.AnimalsStartGroupId = 99;
    level.PlantsStartGroupId = 2;
    level.LevelGroups = {{1, {{0, 0}}, {2, 99, 77}}, {2, {{1, 0}}, {1}}, {2, {{2, 0}, {3, 0}}, {}}};
    PlayLogic logic = Start(level);
    EXPECT_EQ(logic.AnimalsGroup(), (std::vector<int32_t>{99}));
    EXPECT_EQ(logic.AnimalsCount(), 0);
    EXPECT_EQ(logic.PlantsCount(), 1);  // the first group 2
    EXPECT_EQ(logic.LeftGroup(), (std::vector<int32_t>{1}));
    EXPECT_EQ(logic.LeftEmptyCount(), 1);
    EXPECT_EQ(logic.GetGroupByGroupId(99), nullptr);
    EXPECT_EQ(logic.GetAnimalsTipGroupIds(), (std::vector<int32_t>{1}));
    ASSERT_TRUE(logic.PlayTurn(1));
    EXPECT_TRUE(logic.IsOver());
    EXPECT_TRUE(logic.PlayerWins());

    // Cells at the ends of the numbers have no neighbour past them: nothing
    // wraps round to the other end (and nothing overflows). Group 1's cell
    // at x = 2147483647 would otherwise "touch" group 2's at x = -2147483648.
    constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
    level.AnimalsStartGroupId = 1;
    level.PlantsStartGroupId = 3;
    level.LevelGroups = {{1, {{kMax, 0}, {kMax, kMax}}, {2}},
                         {2, {{kMin, 0}, {kMin, kMin}, {kMin, kMax}}, {1, 3}},
                         {3, {{0, 0}}, {2}}};
    logic = Start(level);
    EXPECT_EQ(logic.GetStartPositionByGroupId(2, std::vector<int32_t>{1}), (CellPos{0, 0}));
    EXPECT_EQ(logic.GetPositionList(2, {kMin, kMin}), (Layers{{{kMin, kMin}}, {{kMin, 0}}, {{kMin, kMax}}}));
    ASSERT_TRUE(logic.PlayTurn(2));
    EXPECT_TRUE(logic.IsOver());

    // Nothing at all before Init.
    PlayLogic empty;
    EXPECT_TRUE(empty.IsOver());
    EXPECT_TRUE(empty.LegalPlayerMoves().empty());
    TurnDriver notStarted;
    EXPECT_FALSE(notStarted.Undo());
    EXPECT_TRUE(notStarted.Play(1).empty());
    EXPECT_EQ(empty.GetPlantsNextGroupId(), PlayLogic::kNoGroup);
    EXPECT_TRUE(empty.GetLastPlantsGroupPositions().empty());
}

}  // namespace
}  // namespace pawtrove::test
