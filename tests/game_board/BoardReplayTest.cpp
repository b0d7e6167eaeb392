// The board's turns are the rules' turns. Random boards are played through
// real taps, every animation let run to its end, and through the turn
// driver alone; after every turn, undo and restart both hold the same state,
// the board has a piece on every held cell and nowhere else, and after going
// back it shows the walls it showed when it last stood at that state.
#include <algorithm>
#include <random>
#include <set>

#include "game/puzzle/rules/TurnDriver.h"
#include "tests/game_board/BoardFixture.h"
#include "tests/game_rules/BoardSketch.h"

namespace pawtrove::test {
namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

Cells HeldCells(const PlayLogic& state, const std::vector<int32_t>& held) {
    Cells cells;
    for (int32_t id : held)
        for (const GameLevel::CellPos& c : state.GetPositionsByGroupId(id)) cells.emplace_back(c.x, c.y);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The cells under a side's pieces that are shown (a piece taken back shrinks
// to nothing and may stay in its place).
Cells PieceCells(const PiecesMgr& side) {
    Cells cells;
    for (const PAUndo& piece : side.Pieces) {
        if (!piece.Obj || !piece.Obj->ActiveSelf() || piece.Obj->localScale.x <= 0) continue;
        const engine::Vec3 at = piece.Obj->localPosition * (1.0f / SceneMgr::SceneItemSize);
        cells.emplace_back(int32_t(std::lround(at.x)), int32_t(std::lround(-at.z)));
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

class BoardReplayTest : public BoardTest {
  protected:
    std::set<std::string> ShownWalls() {
        std::set<std::string> shown;
        for (const auto& [key, wall] : Walls().ObsDic)
            if (wall && wall->ActiveSelf()) shown.insert(key);
        return shown;
    }
    // Frames until the turn has been shown: input is back or the end handled.
    void RunTurn() {
        for (int i = 0; i < 900 && !BottomUnit::EnableClick && !scene->EndHandled(); ++i) Frame();
        ASSERT_TRUE(BottomUnit::EnableClick || scene->EndHandled());
    }
    void ExpectSameState(const PlayLogic& rules) {
        const PlayLogic& shown = scene->Logic();
        ASSERT_EQ(shown.AnimalsGroup(), rules.AnimalsGroup());
        ASSERT_EQ(shown.PlantsGroup(), rules.PlantsGroup());
        ASSERT_EQ(shown.LeftGroup(), rules.LeftGroup());
        ASSERT_EQ(scene->AnimalsCount(), rules.AnimalsCount());
        ASSERT_EQ(scene->PlantsCount(), rules.PlantsCount());
        ASSERT_EQ(scene->LeftEmptyCount(), rules.LeftEmptyCount());
        ASSERT_EQ(PieceCells(Animals()), HeldCells(rules, rules.AnimalsGroup()));
        ASSERT_EQ(PieceCells(Plants()), HeldCells(rules, rules.PlantsGroup()));
    }
};

TEST_F(BoardReplayTest, RandomPlayMatchesTheRulesAlone) {
    std::mt19937 random(2027u);
    int turns = 0, undos = 0, restarts = 0, ends = 0;
    for (int board = 0; board < 12; ++board) {
        const int32_t width = 6 + board % 10, height = 6 + (board * 7) % 10;
        const int32_t groups = 4 + int32_t(random() % uint32_t(width * height / 3));
        const GameLevel::Level level = GrownBoard(width, height, groups, uint32_t(board) * 131u + 17u);
        SCOPED_TRACE("board " + std::to_string(board));
        Play(level);
        TurnDriver rules;
        rules.Start(level);
        // The walls the board showed at each state of the rules' history.
        std::vector<std::set<std::string>> walls = {ShownWalls()};
        ASSERT_NO_FATAL_FAILURE(ExpectSameState(rules.State()));
        for (int step = 0; step < 150; ++step) {
            const uint32_t pick = random() % 12;
            const std::vector<int32_t> moves = rules.State().LegalPlayerMoves();
            if (pick < 3 || moves.empty()) {
                const bool undone = rules.Undo();
                ASSERT_EQ(scene->Undo(), undone);
                Run(0.3f);  // the pieces taken back shrink away
                if (undone) walls.pop_back();
                ++undos;
            } else if (pick == 3) {
                rules.Restart();
                scene->Restart();
                walls.resize(1);
                ++restarts;
            } else {
                const int32_t move = moves[random() % moves.size()];
                const std::vector<GameLevel::CellPos>& cells = rules.State().GetPositionsByGroupId(move);
                const GameLevel::CellPos cell = cells[random() % cells.size()];
                ASSERT_NO_FATAL_FAILURE(Tap(cell.x, cell.y));
                ASSERT_FALSE(rules.Play(move).empty());
                ASSERT_NO_FATAL_FAILURE(RunTurn());
                walls.push_back(ShownWalls());
                ++turns;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameState(rules.State()));
            ASSERT_EQ(ShownWalls(), walls.back());
            if (rules.State().IsOver()) {
                EXPECT_TRUE(scene->EndHandled());
                EXPECT_FALSE(scene->Undo());  // an ended level is not taken back
                ++ends;
                break;
            }
        }
    }
    // The walk must have gone through all kinds of steps to mean anything.
    EXPECT_GT(turns, 200);
    EXPECT_GT(undos, 80);
    EXPECT_GT(restarts, 30);
    EXPECT_GE(ends, 10);
}

}  // namespace
}  // namespace pawtrove::test
