// Painting a board: what a stroke does to the groups, what undo and redo
// give back, and the adjacency filled in for saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzle/rules/LevelValidator.h"
#include "tools/level_editor/GroupBoard.h"

using GameLevel::CellPos;
using pawtrove::GroupBoard;

namespace {

std::vector<int32_t> Adjacent(const GameLevel::Level& level, int32_t id) {
    for (const auto& g : level.LevelGroups)
        if (g.GroupId == id) return g.ConnectedGroups;
    ADD_FAILURE() << "no group " << id;
    return {};
}

std::vector<int32_t> GroupIds(const GroupBoard& board) {
    std::vector<int32_t> ids;
    for (const auto& g : board.EditorLevel().LevelGroups) ids.push_back(g.GroupId);
    return ids;
}

// Paints rows of a picture: a digit is the cell's group, '.' none.
GroupBoard Painted(const std::vector<std::string>& rows) {
    GroupBoard board;
    board.Create(int32_t(rows.front().size()), int32_t(rows.size()));
    for (int32_t y = 0; y < int32_t(rows.size()); ++y)
        for (int32_t x = 0; x < int32_t(rows[y].size()); ++x)
            if (rows[y][x] != '.') {
                EXPECT_TRUE(board.AddGroup({x, y}, rows[y][x] - '0'));
            }
    return board;
}

}  // namespace

TEST(GroupBoard, PaintingACellOfAnotherGroupMovesItThere) {
    GroupBoard board = Painted({"112", "...", "...", "...", "...", "..."});
    ASSERT_TRUE(board.AddGroup({1, 0}, 2));
    EXPECT_EQ(board.GroupAt({1, 0}), 2);
    // In one group only: the saved level keeps the one-group-per-cell rule.
    int holders = 0;
    for (const auto& g : board.EditorLevel().LevelGroups)
        holders += int(std::count(g.Groups.begin(), g.Groups.end(), CellPos{1, 0}));
    EXPECT_EQ(holders, 1);
    // Its last cell gone, group 1 goes too rather than stay empty.
    ASSERT_TRUE(board.AddGroup({0, 0}, 2));
    EXPECT_EQ(GroupIds(board), std::vector<int32_t>{2});
    EXPECT_EQ(board.PaintedCells(), 3);
}

TEST(GroupBoard, RefusesWhatNoLevelCanHold) {
    GroupBoard board;
    board.Create(6, 8);
    EXPECT_FALSE(board.AddGroup({0, 0}, -1));  // no group chosen
    EXPECT_FALSE(board.AddGroup({0, 0}, 0));   // 0 is "no key", never a group
    EXPECT_FALSE(board.AddGroup({6, 0}, 1));
    EXPECT_FALSE(board.AddGroup({0, -1}, 1));
    EXPECT_FALSE(board.Erase({0, 0}));
    EXPECT_EQ(board.PaintedCells(), 0);
    EXPECT_EQ(board.UndoSteps(), 0u);
}

TEST(GroupBoard, UndoAndRedoStepThroughWholeStrokes) {
    GroupBoard board;
    board.Create(6, 6);
    board.BeginStroke();
    for (int32_t x = 0; x < 4; ++x) board.AddGroup({x, 0}, 1);
    board.EndStroke();
    board.BeginStroke();  // a stroke over cells already in the group changes nothing
    board.AddGroup({0, 0}, 1);
    board.EndStroke();
    board.AddGroup({1, 0}, 2);  // one tap, moving a cell
    board.Erase({3, 0});
    ASSERT_EQ(board.UndoSteps(), 3u);

    ASSERT_TRUE(board.Undo());  // the erase
    EXPECT_EQ(board.GroupAt({3, 0}), 1);
    ASSERT_TRUE(board.Undo());  // the move
    EXPECT_EQ(board.GroupAt({1, 0}), 1);
    EXPECT_EQ(GroupIds(board), std::vector<int32_t>{1});
    ASSERT_TRUE(board.Undo());  // the whole first stroke
    EXPECT_EQ(board.PaintedCells(), 0);
    EXPECT_FALSE(board.Undo());

    ASSERT_TRUE(board.Redo());
    EXPECT_EQ(board.PaintedCells(), 4);
    ASSERT_TRUE(board.Redo());
    EXPECT_EQ(board.GroupAt({1, 0}), 2);
    // Painting after an undo starts a new branch: what was undone is gone.
    board.AddGroup({5, 5}, 3);
    EXPECT_EQ(board.RedoSteps(), 0u);
    EXPECT_FALSE(board.Redo());
}

TEST(GroupBoard, AdjacencyComesFromSidesNeverCorners) {
    // 1 and 2 touch only at a corner; 3 borders both along a side.
    GroupBoard board = Painted({"1.", ".2", "33", "..", "..", ".."});
    GameLevel::Level level = board.SavedLevel();
    EXPECT_EQ(Adjacent(level, 1), std::vector<int32_t>{});
    EXPECT_EQ(Adjacent(level, 2), std::vector<int32_t>{3});
    EXPECT_EQ(Adjacent(level, 3), std::vector<int32_t>{2});

    // Long shared borders give each neighbour once, and both ways.
    level = Painted({"1122", "1122", "3344", "3344", "5555", "5555"}).SavedLevel();
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (const auto& g : level.LevelGroups) {
        std::set<int32_t> unique(g.ConnectedGroups.begin(), g.ConnectedGroups.end());
        EXPECT_EQ(unique.size(), g.ConnectedGroups.size()) << "group " << g.GroupId;
        for (int32_t b : g.ConnectedGroups) pairs.insert({g.GroupId, b});
    }
    const std::set<std::pair<int32_t, int32_t>> expected = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 4}, {4, 2},
                                                            {3, 4}, {4, 3}, {3, 5}, {5, 3}, {4, 5}, {5, 4}};
    EXPECT_EQ(pairs, expected);
    // Cells in no group are plain floor and allowed; with start groups set
    // the level passes the game's checker.
    GroupBoard valid = Painted({"1122", "1122", "3344", "3344", "5555", "...."});
    valid.SetStartGroups(1, 5);
    EXPECT_TRUE(pawtrove::LevelValidator::CheckLevel(valid.SavedLevel()).empty());
}

TEST(GroupBoard, LinesOfCellsStepAlongSides) {
    const std::pair<CellPos, CellPos> cases[] = {
        {{0, 0}, {0, 0}}, {{0, 0}, {5, 0}}, {{3, 7}, {3, 1}}, {{0, 0}, {4, 4}},
        {{5, 1}, {0, 3}}, {{2, 2}, {3, 9}}, {{9, 0}, {0, 1}},
    };
    for (const auto& [from, to] : cases) {
        const std::vector<CellPos> line = GroupBoard::LineOfCells(from, to);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), from);
        EXPECT_EQ(line.back(), to);
        EXPECT_EQ(int(line.size()), std::abs(to.x - from.x) + std::abs(to.y - from.y) + 1);
        for (size_t i = 1; i < line.size(); ++i)
            EXPECT_EQ(std::abs(line[i].x - line[i - 1].x) + std::abs(line[i].y - line[i - 1].y), 1)
                << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << "), step " << i;
        // Near the straight line: never more than a cell off it.
        for (const CellPos& c : line) {
            const double cross =
                double(to.x - from.x) * (c.y - from.y) - double(to.y - from.y) * (c.x - from.x);
            const double length = std::hypot(to.x - from.x, to.y - from.y);
            if (length > 0) {
                EXPECT_LE(std::abs(cross) / length, 1.0);
            }
        }
    }
}

TEST(GroupBoard, OpeningADamagedLevelLeavesOutWhatNoCellCanShow) {
    GameLevel::Level level;
    level.Width = 6;
    level.Height = 6;
    level.AnimalsStartGroupId = 1;
    level.PlantsStartGroupId = 2;
    // (1, 0) in two groups, (9, 9) off the board, group 4 with no cell.
    level.LevelGroups = {{1, {{0, 0}, {1, 0}}, {2}}, {2, {{1, 0}, {2, 0}, {9, 9}}, {1}}, {4, {}, {}}};
    GroupBoard board;
    EXPECT_EQ(board.Open(level), 3);
    EXPECT_EQ(board.GroupAt({1, 0}), 1);
    EXPECT_EQ(GroupIds(board), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(board.PaintedCells(), 3);
    EXPECT_TRUE(pawtrove::LevelValidator::CheckLevel(board.SavedLevel()).empty());
    // A sound level opens as it is.
    EXPECT_EQ(board.Open(board.SavedLevel()), 0);
    EXPECT_EQ(board.PaintedCells(), 3);
}
