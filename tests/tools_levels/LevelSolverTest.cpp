#include "tools/levels/LevelSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/puzzle/rules/PlayLogic.h"
#include "tests/tools_levels/Boards.h"
#include "tools/levels/LevelText.h"
#include "tools/levels/LevelTool.h"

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

// `pawtrove-levels solve` on a set file written from these levels.
struct SolveRun {
    int status = -1;
    std::string out, err;
};
SolveRun RunSolve(const std::vector<GameLevel::Level>& levels, std::vector<std::string> options) {
    // A folder of the test's own: the tests of this file run side by side.
    const std::string dir = std::string(PAWTROVE_BINARY_DIR) + "/tools_levels_solve/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/GameLevels_5.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << LevelText::SetText(levels);
    std::vector<std::string> args = {"solve", path};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    SolveRun run;
    run.status = LevelTool::Run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    // The path in the lines, shortened for the expectations.
    for (std::string* text : {&run.out, &run.err})
        for (std::size_t at; (at = text->find(path)) != std::string::npos;)
            text->replace(at, path.size(), "set");
    return run;
}

// A level that breaks a rule is reported as validate reports it and is not
// played through the rules (a cell at x = 2147483647 has no right-hand
// neighbour the rules could compute).
TEST(LevelSolver, CommandChecksEveryLevelBeforeSolving) {
    GameLevel::Level far = test::HintTrap();
    test::GroupOf(far, 'B').Groups.push_back({2147483647, 4});
    const SolveRun run = RunSolve({test::HintTrap(), far, test::HintTrap()}, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "set:2: cells inside the board and in at most one group: cell (2147483647, 4) of group 66 is "
              "outside the board\n");
    EXPECT_NE(run.out.find("\n    1  "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\n    2  "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n    3  "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 level(s): 2 winnable"), std::string::npos) << run.out;

    const SolveRun one = RunSolve({test::HintTrap(), far}, {"--level", "2"});
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.err.find("set:2: cells inside the board"), std::string::npos) << one.err;
}

TEST(LevelSolver, CommandGivesUpAtItsPositionLimit) {
    const std::vector<GameLevel::Level> levels = {test::HintTrap(), test::Grown(10, 10, 25, 1)};
    const SolveRun table = RunSolve(levels, {"--limit", "5"});
    EXPECT_EQ(table.status, 3) << table.out << table.err;
    EXPECT_NE(table.out.find("gave up after 5 positions"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("2 level(s): 1 winnable, "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(", 1 gave up, "), std::string::npos) << table.out;

    const SolveRun json = RunSolve(levels, {"--json", "--limit", "5", "--level", "2"});
    EXPECT_EQ(json.status, 3);
    EXPECT_NE(json.out.find("\"verdict\":\"gave up after 5 positions\""), std::string::npos) << json.out;

    // With room enough the same level is solved.
    EXPECT_EQ(RunSolve(levels, {"--level", "2"}).out.find("gave up after"), std::string::npos);
    EXPECT_EQ(RunSolve(levels, {"--limit", "x"}).status, 2);
}

// A solve told to stop (the editor's board changed under it) ends at once
// as one that gave up; the hint's figures, cheap and exact, are still there.
TEST(LevelSolver, StopsWhenToldTo) {
    const GameLevel::Level level = test::Grown(10, 10, 25, 1);
    const std::atomic<bool> stop{true};
    const SolveReport stopped = LevelSolver::Solve(level, 0, &stop);
    const SolveReport whole = LevelSolver::Solve(level);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(whole.complete);
    EXPECT_LT(stopped.positions, whole.positions);
    EXPECT_EQ(stopped.hintCells, whole.hintCells);
}

}  // namespace
}  // namespace pawtrove
