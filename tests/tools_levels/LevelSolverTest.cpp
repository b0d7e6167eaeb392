#include "tools/levels/LevelSolver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzle/rules/PlayLogic.h"
#include "tests/tools_levels/Boards.h"

namespace pawtrove {
namespace {

using test::Drawn;

TEST(LevelSolver, ForesightBeatsTheHint) {
    const SolveReport r = LevelSolver::Solve(test::HintTrap());
    EXPECT_EQ(r.totalCells, 20);
    EXPECT_EQ(r.bestCells, 17);
    EXPECT_DOUBLE_EQ(r.bestShare, 0.85);
    EXPECT_TRUE(r.winnable);
    EXPECT_FALSE(r.hintWins);
    EXPECT_EQ(r.hintCells, 8);
    EXPECT_EQ(r.hintLine, std::vector<int32_t>{'B'});
    ASSERT_EQ(r.firstMoves.size(), 2u);
    EXPECT_EQ(r.winningFirstMoves, 1);
    ASSERT_FALSE(r.bestLine.empty());
    EXPECT_EQ(r.bestLine.front(), 'C');
    for (const FirstMove& m : r.firstMoves) EXPECT_EQ(m.wins, m.groupId == 'C');
    EXPECT_TRUE(r.complete);
    // A search cut short says so.
    EXPECT_TRUE(LevelSolver::Solve(test::Grown(10, 10, 25, 1)).complete);
    EXPECT_FALSE(LevelSolver::Solve(test::Grown(10, 10, 25, 1), 5).complete);
}

struct SmallCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t bestCells;
    bool winnable;
    bool hintWins;
    bool playable;
};

TEST(LevelSolver, SmallBoards) {
    const SmallCase cases[] = {
        // The only free group borders both sides; 3 against 3 is a win.
        {"tie is a win", {"AAFPPP"}, 3, true, true, true},
        {"one short", {"AFPPP"}, 2, false, false, true},
        // Nothing free: over before the first claim.
        {"nothing free", {"AAPP"}, 2, true, true, true},
        // A free cell the player can never claim: the level cannot end.
        {"no first claim", {"APF"}, 1, false, false, false},
        // Nothing contested: the player's claim is followed by the share-out.
        {"share-out", {"FFA", "...", "PGG"}, 3, true, true, true},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveReport r = LevelSolver::Solve(Drawn(c.rows, 'A', 'P'));
        EXPECT_EQ(r.bestCells, c.bestCells);
        EXPECT_EQ(r.winnable, c.winnable);
        EXPECT_EQ(r.hintWins, c.hintWins);
        EXPECT_EQ(r.playable, c.playable);
    }
}

// Plain recursion through the rules, nothing remembered or cut: the
// reference for the solver's shortcuts (remembered positions, bounds).
int32_t BruteBest(const PlayLogic& state) {
    if (state.IsOver()) return state.AnimalsCount();
    int32_t best = state.AnimalsCount();
    for (int32_t move : state.LegalPlayerMoves()) {
        PlayLogic next = state;
        next.PlayTurn(move);
        best = std::max(best, BruteBest(next));
    }
    return best;
}

TEST(LevelSolver, AgreesWithPlainRecursionOnBoardsFullOfTies) {
    int32_t hintLosses = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const GameLevel::Level level = test::Grown(6, 5, 11 + int32_t(seed % 4), seed);
        PlayLogic start;
        start.Init(level);
        const SolveReport r = LevelSolver::Solve(level);
        if (start.LegalPlayerMoves().empty()) continue;
        EXPECT_EQ(r.bestCells, BruteBest(start));
        int32_t winning = 0;
        for (int32_t move : start.LegalPlayerMoves()) {
            PlayLogic next = start;
            next.PlayTurn(move);
            winning += 2 * BruteBest(next) >= r.totalCells;
        }
        EXPECT_EQ(r.winningFirstMoves, winning);
        // The best line really scores the best.
        PlayLogic replay = start;
        for (int32_t move : r.bestLine) ASSERT_TRUE(replay.PlayTurn(move));
        EXPECT_TRUE(replay.IsOver());
        EXPECT_EQ(replay.AnimalsCount(), r.bestCells);
        hintLosses += r.winnable && !r.hintWins;
    }
    EXPECT_GT(hintLosses, 0);  // the sample does reach the interesting case
}

}  // namespace
}  // namespace pawtrove
