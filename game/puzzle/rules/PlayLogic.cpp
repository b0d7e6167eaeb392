/*
 * Keeps the state of a two-sided claiming game, in which animals and plants take groups of cells
 * in turn. Init turns a level into a Board, an index in which each id has a small dense number;
 * the methods then work on these numbers and translate ids on the way in and out. Each side's list
 * is in the order of taking, and with the free list, the side_ bits and the cell counts it is
 * changed together, through Claim and GiveBack. PlayTurn runs a turn: the player's claim, then the
 * answer for the plants or the sharing out of what is left.
 */
#include "game/puzzle/rules/PlayLogic.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>

namespace pawtrove {

using GameLevel::CellPos;
using GameLevel::Level;
using GameLevel::PosGroup;

namespace {

// Bits of side_, one byte per dense index. They are bits and not plain values because a level
// whose two start ids are equal gives one group both kAnimals and kPlants.
constexpr uint8_t kAnimals = 1;
constexpr uint8_t kPlants = 2;
constexpr uint8_t kLeft = 4;

// Neighbour order of every search: above, below, left, right.
constexpr std::array<std::pair<int32_t, int32_t>, 4> kNeighbourSteps = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// Packs x into the high and y into the low 32 bits, so (2, 3) gives 2 * 4294967296 + 3 =
// 8589934595. Going through uint32_t keeps a negative y out of the upper half: with plain sign
// extension y = -1 would set every bit, and all cells of that row would share one key.
int64_t CellKey(CellPos cell) {
    return (int64_t(cell.x) << 32) | int64_t(uint32_t(cell.y));
}

// The neighbour in a direction; false for a cell at the end of the numbers,
// which has none there (it must not wrap round to the other end).
bool Step(CellPos cell, std::size_t direction, CellPos& out) {
    // Added in 64 bits, since INT32_MAX + 1 in 32 bits is undefined and the range test below would
    // come too late.
    const int64_t x = int64_t(cell.x) + kNeighbourSteps[direction].first;
    const int64_t y = int64_t(cell.y) + kNeighbourSteps[direction].second;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
    out = {int32_t(x), int32_t(y)};
    return true;
}

// Gives GetPositionsByGroupId something lasting to return a reference to when there is no group.
const std::vector<CellPos> kNoCells;

}  // namespace

// One group of the index: a group of the level (first of its id), or a
// stand-in for an id that is only mentioned (as a start id or a neighbour).
struct GroupIndex {
    int32_t id = 0;
    // Points into Board::level, so it is valid as long as the Board lives.
    const PosGroup* group = nullptr;  // nullptr for a mentioned-only id
    // Number of listed cells, a cell listed twice counting twice; 0 for a mentioned-only id.
    int32_t cellCount = 0;
    std::vector<int32_t> connected;     // ConnectedGroups as indices, stored order
    std::vector<int32_t> referencedBy;  // groups whose ConnectedGroups hold this one, each once
    // (cell key, index in Groups) sorted by key then index: membership, and
    // the first index of a cell.
    std::vector<std::pair<int64_t, int32_t>> cellLookup;
    // Per cell, the index in Groups of its neighbour in each direction, -1
    // when the neighbour is not in the group.
    std::vector<std::array<int32_t, 4>> neighbours;

    // Binary search, so cellLookup must be sorted already. INT32_MIN as the second half of the
    // pair sorts before every real index, so the search lands on the first listing of the cell:
    // one listed at 1 and 4 gives 1. A cell outside the group gives -1.
    int32_t IndexOf(CellPos cell) const {
        const int64_t key = CellKey(cell);
        auto it = std::lower_bound(cellLookup.begin(), cellLookup.end(),
                                   std::pair<int64_t, int32_t>{key, INT32_MIN});
        return it != cellLookup.end() && it->first == key ? it->second : -1;
    }
};

// The part of the game that does not change after construction, held through a shared pointer so
// that copies of PlayLogic can use the same one. Dense numbers below levelGroupCount are real
// groups, the rest mentioned-only ids: with groups 5 and 9 as the starts and 9 also listing 12,
// the numbers are 5 -> 0, 9 -> 1, 12 -> 2.
struct PlayLogic::Board {
    Level level;
    std::vector<GroupIndex> groups;  // level groups first, in LevelGroups order
    int32_t levelGroupCount = 0;
    std::unordered_map<int32_t, int32_t> indexOfId;
    int32_t animalsStart = 0;
    int32_t plantsStart = 0;

    Board(const Board&) = delete;  // the index points into `level`
    Board& operator=(const Board&) = delete;
    // The level is copied first and the index built over that copy, so the caller's level need not
    // outlive the call.
    explicit Board(const Level& source) : level(source) {
        // Level groups first (first group of each id), then every mentioned id.
        for (const PosGroup& group : level.LevelGroups) {
            // A second group with the same id gets no index entry, so its cells are neither
            // counted nor claimable; GetGroupByPos, which scans the level itself, can still find
            // it.
            if (!indexOfId.emplace(group.GroupId, int32_t(groups.size())).second) continue;
            GroupIndex& entry = groups.emplace_back();
            entry.id = group.GroupId;
            entry.group = &group;
            entry.cellCount = int32_t(group.Groups.size());
        }
        levelGroupCount = int32_t(groups.size());
        // Returns the number of an id, adding a cell-less entry when the id is new. The addition
        // may move the whole groups vector, so no reference to an entry may be kept across a call.
        auto indexOf = [this](int32_t id) {
            auto [it, added] = indexOfId.emplace(id, int32_t(groups.size()));
            if (added) groups.emplace_back().id = id;
            return it->second;
        };
        animalsStart = indexOf(level.AnimalsStartGroupId);
        plantsStart = indexOf(level.PlantsStartGroupId);
        for (int32_t g = 0; g < levelGroupCount; ++g) {
            for (int32_t id : groups[std::size_t(g)].group->ConnectedGroups) {
                // Looked up in a statement of its own: groups[g].connected taken before the call
                // could dangle once indexOf has grown the vector. The list being walked lies in
                // the level and does not move.
                const int32_t other = indexOf(id);
                groups[std::size_t(g)].connected.push_back(other);
            }
        }
        for (int32_t g = 0; g < levelGroupCount; ++g) {
            for (int32_t other : groups[std::size_t(g)].connected) {
                std::vector<int32_t>& by = groups[std::size_t(other)].referencedBy;
                // Because g only rises, repeats of one group stand next to each other: if group 3
                // lists 7 twice, the second time finds 3 at the back and adds nothing.
                if (by.empty() || by.back() != g) by.push_back(g);  // lists are filled in g order
            }
        }
        // Mentioned-only entries are left out, as IndexCells follows the group pointer, which is
        // null for them.
        for (int32_t g = 0; g < levelGroupCount; ++g) IndexCells(groups[std::size_t(g)]);
    }

    static void IndexCells(GroupIndex& entry) {
        const std::vector<CellPos>& cells = entry.group->Groups;
        entry.cellLookup.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            entry.cellLookup.emplace_back(CellKey(cells[i]), int32_t(i));
        std::sort(entry.cellLookup.begin(), entry.cellLookup.end());
        // The lookup has to be complete and sorted before this point, since the neighbours are
        // found with IndexOf. A neighbour listed twice is recorded by its first listing.
        entry.neighbours.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t d = 0; d < kNeighbourSteps.size(); ++d) {
                CellPos next;
                entry.neighbours[i][d] = Step(cells[i], d, next) ? entry.IndexOf(next) : -1;
            }
    }

    const GroupIndex& operator[](int32_t g) const { return groups[std::size_t(g)]; }
    int32_t Size() const { return int32_t(groups.size()); }
};

PlayLogic::PlayLogic() {
    static const std::shared_ptr<const Board> empty = std::make_shared<Board>(Level{});
    board_ = empty;
    // Even an empty level has its two (cell-less) start ids.
    animals_ = {board_->animalsStart};
    plants_ = {board_->plantsStart};
    side_.assign(std::size_t(board_->Size()), 0);
    // Or-ed in rather than assigned, so that the second start does not wipe the first when both
    // are the same entry.
    side_[std::size_t(board_->animalsStart)] |= kAnimals;
    side_[std::size_t(board_->plantsStart)] |= kPlants;
}

// Starts a new game and resets all state. Copies made earlier keep the old board through their own
// pointer; references and pointers handed out from it end with its last holder.
void PlayLogic::Init(const Level& level) {
    board_ = std::make_shared<const Board>(level);
    const Board& board = *board_;
    animals_ = {board.animalsStart};
    plants_ = {board.plantsStart};
    left_.clear();
    side_.assign(std::size_t(board.Size()), 0);
    side_[std::size_t(board.animalsStart)] |= kAnimals;
    side_[std::size_t(board.plantsStart)] |= kPlants;
    // A start id without a group counts 0 cells. If both starts are the same group, its cells
    // count for both sides.
    animalsCount_ = board[board.animalsStart].cellCount;
    plantsCount_ = board[board.plantsStart].cellCount;
    leftEmptyCount_ = 0;
    // Stops at levelGroupCount, so a mentioned-only id does not become free and cannot be claimed.
    // LeftGroup thus begins in level order, which later decides ties.
    for (int32_t g = 0; g < board.levelGroupCount; ++g) {
        if (g == board.animalsStart || g == board.plantsStart) continue;
        left_.push_back(g);
        side_[std::size_t(g)] |= kLeft;
        leftEmptyCount_ += board[g].cellCount;
    }
}

const Level& PlayLogic::CurGameLevel() const {
    return board_->level;
}
std::vector<int32_t> PlayLogic::AnimalsGroup() const {
    return IdList(animals_);
}
std::vector<int32_t> PlayLogic::PlantsGroup() const {
    return IdList(plants_);
}
std::vector<int32_t> PlayLogic::LeftGroup() const {
    return IdList(left_);
}

// Gives -1 for an id the level does not mention; callers must test for it before indexing, or pass
// it to IsFree, which accepts it.
PlayLogic::Dense PlayLogic::DenseOf(int32_t groupId) const {
    auto it = board_->indexOfId.find(groupId);
    return it == board_->indexOfId.end() ? -1 : it->second;
}

// Ids the level never mentions are dropped: no group lists them, so they can
// neither border nor be bordered.
std::vector<PlayLogic::Dense> PlayLogic::DenseList(std::span<const int32_t> ids) const {
    std::vector<Dense> dense;
    dense.reserve(ids.size());
    for (int32_t id : ids)
        if (Dense g = DenseOf(id); g >= 0) dense.push_back(g);
    return dense;
}

// Keeps the order, which carries meaning in the lists of taken and reachable groups.
std::vector<int32_t> PlayLogic::IdList(const std::vector<Dense>& dense) const {
    std::vector<int32_t> ids;
    ids.reserve(dense.size());
    for (Dense g : dense) ids.push_back((*board_)[g].id);
    return ids;
}

bool PlayLogic::IsFree(Dense group) const {
    return group >= 0 && (side_[std::size_t(group)] & kLeft) != 0;
}

// Reads the candidate's own list, so the direction counts: if 4 lists 7 but 7 does not list 4,
// then 4 borders 7 and not the other way round.
bool PlayLogic::Borders(Dense candidate, const std::vector<uint8_t>& held) const {
    for (Dense other : (*board_)[candidate].connected)
        if (held[std::size_t(other)]) return true;
    return false;
}

// --- Questions ----------------------------------------------------------------

bool PlayLogic::EnableConnectToAnimalsGroup(int32_t groupId) const {
    const Dense g = DenseOf(groupId);
    if (!IsFree(g)) return false;
    for (Dense other : (*board_)[g].connected)
        if (side_[std::size_t(other)] & kAnimals) return true;
    return false;
}

// Compares ids as stored in the level and does not ask whether the group is still free, unlike
// EnableConnectToAnimalsGroup. A mentioned-only id has no list and gives false.
bool PlayLogic::IdEnableConnect(int32_t groupId, std::span<const int32_t> groupIds) const {
    const Dense g = DenseOf(groupId);
    if (g < 0 || !(*board_)[g].group) return false;
    const std::vector<int32_t>& connected = (*board_)[g].group->ConnectedGroups;
    for (int32_t id : groupIds)
        if (std::find(connected.begin(), connected.end(), id) != connected.end()) return true;
    return false;
}

// Walking the held groups from the last taken to the first and, for each,
// the free groups in LeftGroup order, the first strictly largest one wins.
// The same winner in one pass: among the largest bordering groups, the one
// whose most recently taken bordered held group is latest, then the earliest
// in LeftGroup.
PlayLogic::Dense PlayLogic::BiggestBordering(std::span<const Dense> held) const {
    const Board& board = *board_;
    std::vector<int32_t> heldAt(std::size_t(board.Size()), -1);
    // Position of each held group in order of taking, -1 for the others; if the given list repeats
    // a group, its last position stays.
    for (std::size_t i = 0; i < held.size(); ++i) heldAt[std::size_t(held[i])] = int32_t(i);
    Dense best = -1;
    // Starting at -1 lets a bordering group without cells win when there is nothing larger.
    int32_t bestSize = -1, bestLatest = -1;
    for (Dense f : left_) {
        int32_t latest = -1;
        for (Dense other : board[f].connected) latest = std::max(latest, heldAt[std::size_t(other)]);
        if (latest < 0) continue;
        const int32_t size = board[f].cellCount;
        // With held {2, 5}, 2 is at position 0 and 5 at 1. If free groups 3 and 8 both have 4
        // cells, 3 bordering 2 and 8 bordering 5, then 8 wins by 1 > 0. On a full tie the strict
        // comparison keeps the one earlier in LeftGroup.
        if (size > bestSize || (size == bestSize && latest > bestLatest)) {
            best = f;
            bestSize = size;
            bestLatest = latest;
        }
    }
    return best;
}

// Like BiggestBordering but blind to size: the free group bordering the most recently taken held
// group wins, the earlier in LeftGroup on a tie. Groups that border nothing stay at -1 and cannot
// pass the comparison.
PlayLogic::Dense PlayLogic::LatestBordering(std::span<const Dense> held) const {
    const Board& board = *board_;
    std::vector<int32_t> heldAt(std::size_t(board.Size()), -1);
    for (std::size_t i = 0; i < held.size(); ++i) heldAt[std::size_t(held[i])] = int32_t(i);
    Dense best = -1;
    int32_t bestLatest = -1;
    for (Dense f : left_) {
        int32_t latest = -1;
        for (Dense other : board[f].connected) latest = std::max(latest, heldAt[std::size_t(other)]);
        if (latest > bestLatest) {
            best = f;
            bestLatest = latest;
        }
    }
    return best;
}

// Works on whatever ids the caller passes, which need not be a side's real groups. Gives kNoGroup
// when no free group borders them.
int32_t PlayLogic::GetNextGroupIdByBiggestGroup(std::span<const int32_t> held) const {
    const Dense g = BiggestBordering(DenseList(held));
    return g < 0 ? kNoGroup : (*board_)[g].id;
}

int32_t PlayLogic::GetPlantsNextGroupId() const {
    const Dense g = BiggestBordering(plants_);
    return g < 0 ? kNoGroup : (*board_)[g].id;
}

int32_t PlayLogic::GetAnimalsNextGroupIdByHint() const {
    const Dense g = BiggestBordering(animals_);
    return g < 0 ? kNoGroup : (*board_)[g].id;
}

int32_t PlayLogic::GetNextGroupIdByLatestGroup(std::span<const int32_t> held) const {
    const Dense g = LatestBordering(DenseList(held));
    return g < 0 ? kNoGroup : (*board_)[g].id;
}

// The front-first rescan of LeftGroup, without rescanning: the groups that
// border what is reached so far wait in a queue by LeftGroup position, and
// the earliest of them is what the scan would find next.
std::vector<PlayLogic::Dense> PlayLogic::ReachableInOrder(std::span<const Dense> held) const {
    const Board& board = *board_;
    std::vector<uint8_t> reached(std::size_t(board.Size()), 0);
    for (Dense h : held) reached[std::size_t(h)] = 1;
    std::vector<int32_t> leftAt(std::size_t(board.Size()), -1);
    for (std::size_t p = 0; p < left_.size(); ++p) leftAt[std::size_t(left_[p])] = int32_t(p);
    std::vector<uint8_t> queued(left_.size(), 0);
    std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> waiting;
    // The first wave is tested against the held groups alone; from then on referencedBy leads from
    // each found group to those that list it, so each free group is queued at most once.
    for (std::size_t p = 0; p < left_.size(); ++p) {
        if (Borders(left_[p], reached)) {
            queued[p] = 1;
            waiting.push(int32_t(p));
        }
    }
    std::vector<Dense> found;
    while (!waiting.empty()) {
        // The smallest position comes first, even if it was queued last. If positions 1 and 2
        // border the held groups and 0 borders just 1, the queue runs {1, 2}, takes 1, adds 0, and
        // takes 0 before 2, giving 1, 0, 2.
        const Dense f = left_[std::size_t(waiting.top())];
        waiting.pop();
        found.push_back(f);
        // True when the caller's list itself contains a free group. It is reported, but the groups
        // listing it were already queued by the first pass.
        if (reached[std::size_t(f)]) continue;
        reached[std::size_t(f)] = 1;
        for (Dense by : board[f].referencedBy) {
            const int32_t p = leftAt[std::size_t(by)];
            if (p >= 0 && !queued[std::size_t(p)]) {
                queued[std::size_t(p)] = 1;
                waiting.push(p);
            }
        }
    }
    return found;
}

// The same set as ReachableInOrder, without the order, for the side's own
// list (which holds no free group).
void PlayLogic::MarkReachable(const std::vector<Dense>& held, std::vector<uint8_t>& reached) const {
    const Board& board = *board_;
    reached.assign(std::size_t(board.Size()), 0);
    std::vector<Dense> stack(held.begin(), held.end());
    for (Dense h : held) reached[std::size_t(h)] = 1;
    while (!stack.empty()) {
        const Dense r = stack.back();
        stack.pop_back();
        for (Dense by : board[r].referencedBy) {
            // Only free groups carry the reach further, so a group taken by either side blocks the
            // way.
            if (reached[std::size_t(by)] || !IsFree(by)) continue;
            reached[std::size_t(by)] = 1;
            stack.push_back(by);
        }
    }
}

std::vector<int32_t> PlayLogic::GetAllEnableConnectIds(std::span<const int32_t> held) const {
    return IdList(ReachableInOrder(DenseList(held)));
}

// Decides whether the sides still compete: true while some free group can be reached by both
// through free groups. The marks include the held groups too, hence the test over left_ alone.
bool PlayLogic::HasGroupForBothPA() const {
    std::vector<uint8_t> byAnimals, byPlants;
    MarkReachable(animals_, byAnimals);
    MarkReachable(plants_, byPlants);
    for (Dense f : left_)
        if (byAnimals[std::size_t(f)] && byPlants[std::size_t(f)]) return true;
    return false;
}

// Appends to both lists without clearing them. A group both sides can reach appears in both.
void PlayLogic::GetGroupForPA(std::vector<int32_t>& animals, std::vector<int32_t>& plants) const {
    const std::vector<int32_t> forAnimals = IdList(ReachableInOrder(animals_));
    const std::vector<int32_t> forPlants = IdList(ReachableInOrder(plants_));
    animals.insert(animals.end(), forAnimals.begin(), forAnimals.end());
    plants.insert(plants.end(), forPlants.begin(), forPlants.end());
}

// Walks the groups in level order, not LeftGroup order, so the answer does not depend on the order
// in which groups were given back. The break keeps a group that borders several animal groups from
// being listed twice.
std::vector<int32_t> PlayLogic::GetAnimalsTipGroupIds() const {
    std::vector<int32_t> ids;
    for (Dense g = 0; g < board_->levelGroupCount; ++g) {
        if (!IsFree(g)) continue;
        for (Dense other : (*board_)[g].connected) {
            if (side_[std::size_t(other)] & kAnimals) {
                ids.push_back((*board_)[g].id);
                break;
            }
        }
    }
    return ids;
}

std::vector<CellPos> PlayLogic::GetAnimalsTipPositions() const {
    std::vector<CellPos> cells;
    for (int32_t id : GetAnimalsTipGroupIds()) {
        const std::vector<CellPos>& group = GetPositionsByGroupId(id);
        cells.insert(cells.end(), group.begin(), group.end());
    }
    return cells;
}

// Relies on plants_ holding at least the start group, which the constructor and Init put there.
// Until the plants claim something, the answer is the start group's cells.
std::vector<CellPos> PlayLogic::GetLastPlantsGroupPositions() const {
    return GetPositionsByGroupId((*board_)[plants_.back()].id);
}

const std::vector<CellPos>& PlayLogic::GetPositionsByGroupId(int32_t groupId) const {
    const PosGroup* group = GetGroupByGroupId(groupId);
    return group ? group->Groups : kNoCells;
}

int32_t PlayLogic::GroupCellCount(int32_t groupId) const {
    const Dense g = DenseOf(groupId);
    return g < 0 ? 0 : (*board_)[g].cellCount;
}

// Null both for an unknown id and for one that is merely mentioned.
const PosGroup* PlayLogic::GetGroupByGroupId(int32_t groupId) const {
    const Dense g = DenseOf(groupId);
    return g < 0 ? nullptr : (*board_)[g].group;
}

const PosGroup* PlayLogic::GetGroupByPos(CellPos cell) const {
    for (const PosGroup& group : board_->level.LevelGroups)
        if (std::find(group.Groups.begin(), group.Groups.end(), cell) != group.Groups.end()) return &group;
    return nullptr;
}

// The first cell of the target touched when walking the held group's cells in stored order, each
// in the order above, below, left, right: from (2, 3) with (2, 4) and (3, 3) in the target, the
// answer is (2, 4). Here the held group must list the target, the reverse of Borders. With no
// match the result is a default cell, which LayersOf copes with.
PlayLogic::CellPos PlayLogic::StartCell(Dense target, std::span<const Dense> held) const {
    const Board& board = *board_;
    if (target < 0) return {};
    // The earliest taken held group that lists the target (the original walk
    // goes from the last to the first and keeps the last match).
    const GroupIndex* from = nullptr;
    for (Dense h : held) {
        const std::vector<int32_t>& connected = board[h].connected;
        if (std::find(connected.begin(), connected.end(), target) != connected.end()) {
            from = &board[h];
            break;
        }
    }
    if (!from || !from->group) return {};
    const GroupIndex& to = board[target];
    for (CellPos cell : from->group->Groups)
        for (std::size_t d = 0; d < kNeighbourSteps.size(); ++d)
            if (CellPos next; Step(cell, d, next) && to.IndexOf(next) >= 0) return next;
    return {};
}

PlayLogic::CellPos PlayLogic::GetStartPositionByGroupId(int32_t groupId,
                                                        std::span<const int32_t> held) const {
    return StartCell(DenseOf(groupId), DenseList(held));
}

// Spreads through the group in waves from the start, one layer per wave. Cells (0, 0), (1, 0), (2,
// 0) from (1, 0) give {(1, 0)}, then {(0, 0), (2, 0)}. A group without cells gives no layers.
PlayLogic::Layers PlayLogic::LayersOf(Dense target, CellPos start) const {
    Layers layers;
    if (target < 0 || (*board_)[target].cellCount == 0) return layers;
    const GroupIndex& group = (*board_)[target];
    const std::vector<CellPos>& cells = group.group->Groups;
    std::vector<uint8_t> shown(cells.size(), 0);
    std::vector<int32_t> wave, next;
    int32_t first = group.IndexOf(start);
    // A start outside the group, such as the default cell of a failed StartCell, falls back to the
    // first listed cell.
    if (first < 0) first = 0;
    std::size_t remaining = cells.size();
    std::size_t unshownFrom = 0;  // no cell before this one is still waiting
    while (remaining > 0) {
        next.clear();
        if (layers.empty()) {
            next.push_back(first);
            shown[std::size_t(first)] = 1;
        } else {
            for (int32_t c : wave) {
                for (int32_t n : group.neighbours[std::size_t(c)]) {
                    if (n < 0 || shown[std::size_t(n)]) continue;
                    shown[std::size_t(n)] = 1;
                    next.push_back(n);
                }
            }
            if (next.empty()) {
                // Cut off from the wave (a group in pieces, or a cell listed
                // twice): carry on from the first cell not shown yet, so that
                // every cell still appears once and the level can end.
                while (shown[unshownFrom]) ++unshownFrom;
                // The scan above stays inside the list because remaining > 0 means some cell is
                // not shown yet. For cells (0, 0), (1, 0), (0, 0) started at (0, 0), the third
                // entry is nobody's neighbour and comes out here as a third layer.
                shown[unshownFrom] = 1;
                next.push_back(int32_t(unshownFrom));
            }
        }
        // Each round adds at least one cell, so the count reaches 0 and the loop ends.
        remaining -= next.size();
        std::vector<CellPos>& layer = layers.emplace_back();
        layer.reserve(next.size());
        for (int32_t c : next) layer.push_back(cells[std::size_t(c)]);
        std::swap(wave, next);
    }
    return layers;
}

PlayLogic::Layers PlayLogic::GetPositionList(int32_t groupId, CellPos start) const {
    return LayersOf(DenseOf(groupId), start);
}

// --- Claims ---------------------------------------------------------------------

bool PlayLogic::Claim(Dense group, bool animals) {
    if (!IsFree(group)) return false;
    // The kLeft bit is set exactly for the members of left_, so the search succeeds after IsFree.
    // Erasing keeps the order of the rest, on which the tie-breaks and ReachableInOrder depend.
    left_.erase(std::find(left_.begin(), left_.end(), group));
    uint8_t& side = side_[std::size_t(group)];
    side &= uint8_t(~kLeft);
    const int32_t cells = (*board_)[group].cellCount;
    leftEmptyCount_ -= cells;
    if (animals) {
        animals_.push_back(group);
        side |= kAnimals;
        animalsCount_ += cells;
    } else {
        plants_.push_back(group);
        side |= kPlants;
        plantsCount_ += cells;
    }
    return true;
}

// Asks only that the group is free, not that it borders the side; ApplyPlayerMove is the way in
// that checks both.
bool PlayLogic::AddAnimalsGroup(int32_t groupId) {
    return Claim(DenseOf(groupId), true);
}
bool PlayLogic::AddPlantsGroup(int32_t groupId) {
    return Claim(DenseOf(groupId), false);
}

// Claims the group and returns its layers. An empty result means a refusal or a claimed group
// without cells, so it does not tell the two apart.
PlayLogic::Layers PlayLogic::GetAnimalsPositions(int32_t groupId) {
    const Dense g = DenseOf(groupId);
    if (!IsFree(g)) return {};
    // Worked out before the claim, while the group is not yet among the held ones searched for its
    // start cell.
    Layers layers = LayersOf(g, StartCell(g, animals_));
    Claim(g, true);
    return layers;
}

PlayLogic::Layers PlayLogic::GetPlantsPositions(int32_t groupId) {
    const Dense g = DenseOf(groupId);
    if (!IsFree(g)) return {};
    Layers layers = LayersOf(g, StartCell(g, plants_));
    Claim(g, false);
    return layers;
}

// Animals are tested first, so a start group shared by both sides is reported as theirs.
PlayLogic::Side PlayLogic::SideOf(int32_t groupId) const {
    const Dense g = DenseOf(groupId);
    if (g < 0) return Side::None;
    const uint8_t side = side_[std::size_t(g)];
    return side & kAnimals ? Side::Animals : side & kPlants ? Side::Plants : Side::None;
}

// Undoes the last claim of one side; held, count and bit must belong to the same side and held
// must not be empty. The group goes to the end of left_, not to its old place: {3, 4, 5} after
// claiming and returning 4 is {3, 5, 4}.
void PlayLogic::GiveBack(std::vector<Dense>& held, int32_t& count, uint8_t bit) {
    const Dense g = held.back();
    held.pop_back();
    left_.push_back(g);
    side_[std::size_t(g)] = uint8_t((side_[std::size_t(g)] & ~bit) | kLeft);
    const int32_t cells = (*board_)[g].cellCount;
    count -= cells;
    leftEmptyCount_ += cells;
}

// Works on a copy and leaves this state alone. Only list lengths are compared, so `before` must be
// an earlier state of the same game. The sides give back alternately, animals first: with 3
// against 1 animal groups and 2 against 1 plant groups, the order is animals, plants, animals.
PlayLogic PlayLogic::TakenBackTo(const PlayLogic& before) const {
    PlayLogic back = *this;
    for (bool more = true; more;) {
        more = false;
        if (back.animals_.size() > before.animals_.size()) {
            back.GiveBack(back.animals_, back.animalsCount_, kAnimals);
            more = true;
        }
        if (back.plants_.size() > before.plants_.size()) {
            back.GiveBack(back.plants_, back.plantsCount_, kPlants);
            more = true;
        }
    }
    return back;
}

// --- Turns ----------------------------------------------------------------------

std::vector<int32_t> PlayLogic::LegalPlayerMoves() const {
    return GetAnimalsTipGroupIds();
}

// A claim of the turn; with a list of events, also what the board needs to
// show it. The layers start from the side's groups before the claim.
void PlayLogic::ClaimForTurn(Dense group, bool animals, TurnStage stage, std::vector<TurnEvent>* events) {
    // Without a list of events the layers would go unused, so they are not worked out.
    if (!events) {
        Claim(group, animals);
        return;
    }
    Layers layers = LayersOf(group, StartCell(group, animals ? animals_ : plants_));
    if (!Claim(group, animals)) return;
    // Built after Claim, so the state passed along already has the group taken.
    events->push_back({stage, animals, (*board_)[group].id, std::move(layers), *this});
}

// A group that is not free or does not border the animals changes nothing and adds no event.
bool PlayLogic::ApplyPlayerMove(int32_t groupId, std::vector<TurnEvent>* events) {
    if (!EnableConnectToAnimalsGroup(groupId)) return false;
    ClaimForTurn(DenseOf(groupId), true, TurnStage::Player, events);
    return true;
}

void PlayLogic::ShareOut(std::vector<TurnEvent>* events) {
    // Both lists are taken before any claim, as groups given to the animals would otherwise block
    // the plants' way. Should a group be in both, the animals get it, and the second claim is
    // refused without an event. Groups neither side can reach stay free.
    const std::vector<Dense> forAnimals = ReachableInOrder(animals_);
    const std::vector<Dense> forPlants = ReachableInOrder(plants_);
    for (Dense g : forAnimals) ClaimForTurn(g, true, TurnStage::ShareOut, events);
    for (Dense g : forPlants) ClaimForTurn(g, false, TurnStage::ShareOut, events);
}

void PlayLogic::RunComputerAnswer(std::vector<TurnEvent>* events) {
    if (IsOver()) return;
    // With nothing left to compete for, the rest is handed out at once instead of turn by turn.
    if (!HasGroupForBothPA()) {
        ShareOut(events);
        return;
    }
    const Dense g = BiggestBordering(plants_);
    if (g < 0) return;
    ClaimForTurn(g, false, TurnStage::Answer, events);
    // Asked again after the answer, which may have changed what the player can do, so that the
    // sharing out happens within this turn.
    if (!AwaitsPlayer()) ShareOut(events);
}

// A refused move returns false before the computer answers, leaving the state as it was.
bool PlayLogic::PlayTurn(int32_t groupId, std::vector<TurnEvent>* events) {
    if (!ApplyPlayerMove(groupId, events)) return false;
    RunComputerAnswer(events);
    return true;
}

}  // namespace pawtrove
