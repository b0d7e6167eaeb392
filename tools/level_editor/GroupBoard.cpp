/*
 * Holds the level being edited as lists of cells per group, and its history as whole copies of
 * those lists. Opening a stroke copies the groups, an edit that alters them raises strokeChanged_,
 * and closing the stroke files the copy for undo and clears redo. An edit made outside a stroke
 * opens and closes its own. Undo and redo share one routine that exchanges the board with a stored
 * copy. The size and the start groups are not part of the history.
 */
#include "tools/level_editor/GroupBoard.h"

#include <algorithm>
#include <cstdlib>

namespace pawtrove {

namespace {
// Enough for any session of painting; the oldest steps go first.
constexpr size_t kMaxUndoSteps = 500;
}  // namespace

// The start groups are carried over, while the rest of the level begins afresh. An open stroke is
// dropped without a step, since its copy belongs to the old board.
void GroupBoard::Create(int32_t width, int32_t height) {
    GameLevel::Level fresh;
    fresh.Width = width;
    fresh.Height = height;
    fresh.AnimalsStartGroupId = level_.AnimalsStartGroupId;
    fresh.PlantsStartGroupId = level_.PlantsStartGroupId;
    level_ = std::move(fresh);
    undo_.clear();
    redo_.clear();
    inStroke_ = false;
}

int32_t GroupBoard::Open(const GameLevel::Level& level) {
    level_ = level;
    undo_.clear();
    redo_.clear();
    inStroke_ = false;
    int32_t dropped = 0;
    // One flag a cell, row by row. A negative side counts as 0, as the cast to size_t would turn
    // it into a huge number; Inside then refuses each cell, so the empty list is not indexed.
    std::vector<bool> taken(size_t(std::max(level_.Width, 0)) * size_t(std::max(level_.Height, 0)), false);
    for (GameLevel::PosGroup& group : level_.LevelGroups)
        std::erase_if(group.Groups, [&](const GameLevel::CellPos& c) {
            // Inside comes first because the index holds only for cells on the board: with a width
            // of 5, cell (2, 3) is flag 3 * 5 + 2 = 17.
            const bool keep = Inside(c) && !taken[size_t(c.y) * size_t(level_.Width) + size_t(c.x)];
            if (keep)
                taken[size_t(c.y) * size_t(level_.Width) + size_t(c.x)] = true;
            else
                ++dropped;
            return !keep;
        });
    // Runs after the cells are sifted, so a group that lost its last cell above goes too and
    // counts on top of its cells: a group of two cells, both outside, adds 3.
    dropped += int32_t(
        std::erase_if(level_.LevelGroups, [](const GameLevel::PosGroup& g) { return g.Groups.empty(); }));
    return dropped;
}

bool GroupBoard::Inside(GameLevel::CellPos cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < level_.Width && cell.y < level_.Height;
}

int32_t GroupBoard::GroupAt(GameLevel::CellPos cell) const {
    for (const GameLevel::PosGroup& group : level_.LevelGroups)
        if (std::find(group.Groups.begin(), group.Groups.end(), cell) != group.Groups.end())
            return group.GroupId;
    return -1;
}

int32_t GroupBoard::PaintedCells() const {
    size_t n = 0;
    for (const GameLevel::PosGroup& group : level_.LevelGroups) n += group.Groups.size();
    return int32_t(n);
}

bool GroupBoard::AddGroup(GameLevel::CellPos cell, int32_t groupId) {
    if (groupId < 1 || !Inside(cell)) return false;
    // Returns before a stroke is opened: painting a cell with the id it has keeps its place in the
    // list, adds no step and leaves redo usable.
    if (GroupAt(cell) == groupId) return true;
    const bool ownStroke = !inStroke_;
    if (ownStroke) BeginStroke();
    RemoveCell(cell);
    // Looked up after RemoveCell, which may erase a group and so spoil an iterator taken earlier.
    auto it = std::find_if(level_.LevelGroups.begin(), level_.LevelGroups.end(),
                           [&](const GameLevel::PosGroup& g) { return g.GroupId == groupId; });
    if (it == level_.LevelGroups.end()) {
        GameLevel::PosGroup group;
        group.GroupId = groupId;
        level_.LevelGroups.push_back(std::move(group));
        it = level_.LevelGroups.end() - 1;
    }
    it->Groups.push_back(cell);
    strokeChanged_ = true;
    if (ownStroke) EndStroke();
    return true;
}

bool GroupBoard::Erase(GameLevel::CellPos cell) {
    const bool ownStroke = !inStroke_;
    if (ownStroke) BeginStroke();
    const bool removed = RemoveCell(cell);
    if (ownStroke) EndStroke();
    return removed;
}

// Keeps the order of the other cells and groups. It returns right after the erase, because g is no
// longer valid once its group has gone.
bool GroupBoard::RemoveCell(GameLevel::CellPos cell) {
    for (auto g = level_.LevelGroups.begin(); g != level_.LevelGroups.end(); ++g) {
        auto c = std::find(g->Groups.begin(), g->Groups.end(), cell);
        if (c == g->Groups.end()) continue;
        g->Groups.erase(c);
        // An empty group would be a fault of the saved level, and nothing
        // on the board would show it.
        if (g->Groups.empty()) level_.LevelGroups.erase(g);
        strokeChanged_ = true;
        return true;
    }
    return false;
}

void GroupBoard::SetStartGroups(int32_t animals, int32_t plants) {
    level_.AnimalsStartGroupId = animals;
    level_.PlantsStartGroupId = plants;
}

void GroupBoard::BeginStroke() {
    // A stroke left open is closed as a step of its own.
    if (inStroke_) EndStroke();
    strokeStart_.groups = level_.LevelGroups;
    inStroke_ = true;
    strokeChanged_ = false;
}

void GroupBoard::EndStroke() {
    if (!inStroke_) return;
    inStroke_ = false;
    if (!strokeChanged_) return;
    undo_.push_back(std::move(strokeStart_));
    strokeStart_ = {};
    if (undo_.size() > kMaxUndoSteps) undo_.erase(undo_.begin());
    redo_.clear();
}

bool GroupBoard::Undo() {
    return Step(undo_, redo_);
}

bool GroupBoard::Redo() {
    return Step(redo_, undo_);
}

bool GroupBoard::Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    // An undo in mid-stroke takes back what the stroke has painted so far. A redo there finds
    // nothing if the stroke changed a cell, as closing it empties redo_.
    EndStroke();
    if (from.empty()) return false;
    // What the board is now goes on the other list, to come back to.
    to.push_back({level_.LevelGroups});
    level_.LevelGroups = std::move(from.back().groups);
    from.pop_back();
    return true;
}

GameLevel::Level GroupBoard::SavedLevel() const {
    GameLevel::Level level = level_;
    AutoSetConnectGroup(level);
    return level;
}

void GroupBoard::AutoSetConnectGroup(GameLevel::Level& level) {
    for (GameLevel::PosGroup& group : level.LevelGroups) group.ConnectedGroups.clear();
    auto holds = [](const GameLevel::PosGroup& g, GameLevel::CellPos c) {
        return std::find(g.Groups.begin(), g.Groups.end(), c) != g.Groups.end();
    };
    for (GameLevel::PosGroup& a : level.LevelGroups) {
        for (const GameLevel::CellPos& c : a.Groups) {
            const GameLevel::CellPos around[4] = {
                {c.x, c.y - 1}, {c.x, c.y + 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
            for (const GameLevel::PosGroup& b : level.LevelGroups) {
                if (b.GroupId == a.GroupId) continue;
                if (std::find(a.ConnectedGroups.begin(), a.ConnectedGroups.end(), b.GroupId) !=
                    a.ConnectedGroups.end())
                    continue;
                for (const GameLevel::CellPos& n : around)
                    if (holds(b, n)) {
                        a.ConnectedGroups.push_back(b.GroupId);
                        break;
                    }
            }
        }
    }
}

// Gives |dx| + |dy| + 1 cells, so equal ends give one. From (0, 0) to (3, 1): x goes first as 1 <
// 3, then the tie of 3 and 3 goes to y, then x twice: (0,0), (1,0), (1,1), (2,1), (3,1).
std::vector<GameLevel::CellPos> GroupBoard::LineOfCells(GameLevel::CellPos from, GameLevel::CellPos to) {
    // One coordinate a step, always the one that lags behind the straight
    // line from `from` to `to`, so consecutive cells share a side.
    std::vector<GameLevel::CellPos> cells{from};
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1, sy = to.y > from.y ? 1 : -1;
    GameLevel::CellPos c = from;
    for (int doneX = 0, doneY = 0; doneX < dx || doneY < dy;) {
        // Half a step ahead on each axis, compared as fractions of the way.
        if (doneY == dy || (doneX < dx && (2 * doneX + 1) * dy < (2 * doneY + 1) * dx)) {
            c.x += sx;
            ++doneX;
        } else {
            c.y += sy;
            ++doneY;
        }
        cells.push_back(c);
    }
    return cells;
}

}  // namespace pawtrove
