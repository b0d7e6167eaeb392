// PlayLogic answers by index look-ups and queues; the rules themselves are
// written as plain scans over the lists (walk the held ids from the last to
// the first, rescan LeftGroup from the front, remove cells from a work list).
// This plays many grown boards with both side by side, undo included, and
// asks both the same questions after every step. The indexed side plays as
// the board does, through the turn driver and the events it hands back, and
// as the solver does, by PlayTurn on a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BoardSketch.h"
#include "game/puzzle/rules/PlayLogic.h"
#include "game/puzzle/rules/TurnDriver.h"

namespace pawtrove::test {
namespace {

using GameLevel::CellPos;
using GameLevel::Level;
using GameLevel::PosGroup;
using Layers = PlayLogic::Layers;

bool Has(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The remaining ids keep their order, which matters for the free list because ties between groups
// are settled by position. An absent id changes nothing.
void RemoveFirst(std::vector<int32_t>& list, int32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

// The rules as the scans they are described by.
struct PlainRules {
    Level level;
    // Points into this object's own level, so LevelGroups must not be changed or reallocated once
    // the constructor has filled the map.
    std::map<int32_t, const PosGroup*> dic;
    // The two held lists are in claim order with the start group in front. The free list begins in
    // level order, but undone groups return at its back.
    std::vector<int32_t> animals, plants, left;
    // These count cells, not groups.
    int32_t animalsCount = 0, plantsCount = 0, leftEmpty = 0;

    explicit PlainRules(const Level& l) : level(l) {
        animals = {level.AnimalsStartGroupId};
        plants = {level.PlantsStartGroupId};
        for (const PosGroup& g : level.LevelGroups) {
            dic[g.GroupId] = &g;
            const int32_t n = int32_t(g.Groups.size());
            if (g.GroupId != level.AnimalsStartGroupId && g.GroupId != level.PlantsStartGroupId) {
                left.push_back(g.GroupId);
                leftEmpty += n;
            }
            if (g.GroupId == level.AnimalsStartGroupId) animalsCount += n;
            if (g.GroupId == level.PlantsStartGroupId) plantsCount += n;
        }
    }
    // Builds the map afresh from the copied level before taking over the play state. A memberwise
    // copy would leave the pointers aimed at the other object's groups.
    PlainRules(const PlainRules& o) : PlainRules(o.level) { CopyState(o); }
    // Leaves level and dic alone, so both objects must have been made from the same level.
    void CopyState(const PlainRules& o) {
        animals = o.animals, plants = o.plants, left = o.left;
        animalsCount = o.animalsCount, plantsCount = o.plantsCount, leftEmpty = o.leftEmpty;
    }

    int32_t Size(int32_t id) const { return int32_t(dic.at(id)->Groups.size()); }
    bool Borders(int32_t id, const std::vector<int32_t>& held) const {
        for (int32_t c : dic.at(id)->ConnectedGroups)
            if (Has(held, c)) return true;
        return false;
    }
    bool Claimable(int32_t id) const { return !Has(animals, id) && !Has(plants, id) && Borders(id, animals); }
    // Walks the level's groups rather than the free list, so the order of the tips stays the same
    // even after an undo has reordered the free list.
    std::vector<int32_t> Tips() const {
        std::vector<int32_t> ids;
        for (const PosGroup& g : level.LevelGroups)
            if (Claimable(g.GroupId)) ids.push_back(g.GroupId);
        return ids;
    }
    // Held groups are tried from the newest to the oldest, and only a strictly bigger free group
    // replaces the best so far. On equal size the one bordering the newer held group wins, then
    // the one earlier in the free list. With 1 and then 4 held, free 7 bordering 4 beats free 9
    // bordering 1 if both have 3 cells, but loses if 9 has 4. The result is -1 when no free group
    // borders the side.
    int32_t Biggest(const std::vector<int32_t>& held) const {
        int32_t best = -1, bestSize = -1;
        for (auto h = held.rbegin(); h != held.rend(); ++h)
            for (int32_t f : left)
                if (Size(f) > bestSize && Has(dic.at(f)->ConnectedGroups, *h)) best = f, bestSize = Size(f);
        return best;
    }
    // Size plays no part here: the first free group that touches the newest possible held group is
    // taken.
    int32_t Latest(const std::vector<int32_t>& held) const {
        for (auto h = held.rbegin(); h != held.rend(); ++h)
            for (int32_t f : left)
                if (Has(dic.at(f)->ConnectedGroups, *h)) return f;
        return -1;
    }
    // Floods outwards through free groups, starting again from the front after each find, so the
    // result is in order of discovery. If the free list is 5, 8 and only 8 borders the side while
    // 5 borders 8, the first pass finds 8 and the second finds 5, giving 8, 5.
    std::vector<int32_t> Reachable(const std::vector<int32_t>& held) const {
        std::vector<int32_t> reached = held, candidates = left, result;
        bool found = true;
        while (found) {
            found = false;
            for (auto it = candidates.begin(); it != candidates.end(); ++it) {
                if (!Borders(*it, reached)) continue;
                result.push_back(*it);
                reached.push_back(*it);
                // Erasing invalidates the loop's iterator, so the scan has to break off and begin
                // anew.
                candidates.erase(it);
                found = true;
                break;
            }
        }
        return result;
    }
    // True while some free group can be reached by both sides, each through free groups of its own
    // choosing.
    bool Contested() const {
        const auto a = Reachable(animals), p = Reachable(plants);
        for (int32_t id : a)
            if (Has(p, id)) return true;
        return false;
    }
    // The loop does not stop at a match, so the oldest held group that borders the target ends up
    // in from. Its cells are then tried in list order, each with the neighbours y - 1, y + 1, x -
    // 1, x + 1, and the first neighbour inside the target is the start. Without a bordering group
    // the result is {0, 0}, which need not be a cell of the target.
    CellPos Start(int32_t target, const std::vector<int32_t>& held) const {
        const std::vector<CellPos>* from = nullptr;
        for (auto h = held.rbegin(); h != held.rend(); ++h)
            if (Has(dic.at(*h)->ConnectedGroups, target)) from = &dic.at(*h)->Groups;
        const std::vector<CellPos>& cells = dic.at(target)->Groups;
        if (from)
            for (CellPos c : *from)
                for (CellPos n : {CellPos{c.x, c.y - 1}, CellPos{c.x, c.y + 1}, CellPos{c.x - 1, c.y},
                                  CellPos{c.x + 1, c.y}})
                    if (std::find(cells.begin(), cells.end(), n) != cells.end()) return n;
        return {0, 0};
    }
    // Spreads breadth first from the start cell, one layer per step of distance. The start must
    // belong to the target, and the target must be 4-connected, as GrownBoard grows its groups,
    // for the work list to run empty.
    Layers LayerList(int32_t target, CellPos start) const {
        std::vector<CellPos> work = dic.at(target)->Groups;
        work.erase(std::find(work.begin(), work.end(), start));
        Layers layers = {{start}};
        while (!work.empty()) {
            std::vector<CellPos> next;
            for (CellPos c : layers.back()) {
                for (CellPos n : {CellPos{c.x, c.y - 1}, CellPos{c.x, c.y + 1}, CellPos{c.x - 1, c.y},
                                  CellPos{c.x + 1, c.y}}) {
                    auto it = std::find(work.begin(), work.end(), n);
                    if (it == work.end()) continue;
                    next.push_back(n);
                    // Taking the cell off the work list at once keeps it from being added again by
                    // another cell of the same layer.
                    work.erase(it);
                }
            }
            layers.push_back(next);
        }
        return layers;
    }
    // The group must be free and border the side, so that Start yields a cell inside it for
    // LayerList to begin with.
    Layers Claim(int32_t id, bool forAnimals) {
        std::vector<int32_t>& side = forAnimals ? animals : plants;
        Layers layers = LayerList(id, Start(id, side));
        side.push_back(id);
        RemoveFirst(left, id);
        (forAnimals ? animalsCount : plantsCount) += Size(id);
        leftEmpty -= Size(id);  // shown at once
        return layers;
    }
    // Holds what the test compares with a TurnEvent: stage, side, group and layers.
    struct Made {
        TurnStage stage;
        bool animals;
        int32_t id;
        Layers layers;
    };
    // The computer's answer: its claims in order.
    std::vector<Made> Answer() {
        std::vector<Made> made;
        // The player's claim may have filled the board, which leaves nothing to answer.
        if (leftEmpty == 0) return made;
        if (Contested()) {
            const int32_t id = Biggest(plants);
            if (id == -1) return made;
            made.push_back({TurnStage::Answer, false, id, Claim(id, false)});
            // While a free group is still contested, the turn goes back to the player after this
            // one claim. Otherwise the claim has just separated the sides, and the share-out
            // follows in the same answer.
            if (leftEmpty == 0 || Contested()) return made;
        }
        // Both lists are taken before any claim changes the free list. Nothing is contested at
        // this point, so they share no group. Claiming in order of discovery means each group
        // borders one its side already holds, as Claim requires.
        const auto forAnimals = Reachable(animals), forPlants = Reachable(plants);
        for (int32_t id : forAnimals) made.push_back({TurnStage::ShareOut, true, id, Claim(id, true)});
        for (int32_t id : forPlants) made.push_back({TurnStage::ShareOut, false, id, Claim(id, false)});
        return made;
    }
    // Takes back the latest claim of each side, but never a start group. One call undoes a single
    // group per side, even after a share-out that gave a side several.
    bool Undo() {
        bool undone = false;
        for (auto* side : {&animals, &plants}) {
            if (side->size() <= 1) continue;
            const int32_t id = side->back();
            side->pop_back();
            // The id goes to the back, not to its old place, and the animals' id goes before the
            // plants'. Later ties and flood orders depend on this, so the indexed side has to
            // reproduce it.
            left.push_back(id);
            (side == &animals ? animalsCount : plantsCount) -= Size(id);
            leftEmpty += Size(id);
            undone = true;
        }
        return undone;
    }
};

// A failed ASSERT only returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to end the test too. The lists are compared with their order, because later choices rest on it.
void ExpectSame(const PlayLogic& logic, const PlainRules& plain) {
    ASSERT_EQ(logic.AnimalsGroup(), plain.animals);
    ASSERT_EQ(logic.PlantsGroup(), plain.plants);
    ASSERT_EQ(logic.LeftGroup(), plain.left);
    ASSERT_EQ(logic.AnimalsCount(), plain.animalsCount);
    ASSERT_EQ(logic.PlantsCount(), plain.plantsCount);
    ASSERT_EQ(logic.LeftEmptyCount(), plain.leftEmpty);
    ASSERT_EQ(logic.GetAnimalsTipGroupIds(), plain.Tips());
    ASSERT_EQ(logic.GetPlantsNextGroupId(), plain.Biggest(plain.plants));
    ASSERT_EQ(logic.GetAnimalsNextGroupIdByHint(), plain.Biggest(plain.animals));
    ASSERT_EQ(logic.GetNextGroupIdByLatestGroup(plain.plants), plain.Latest(plain.plants));
    ASSERT_EQ(logic.GetAllEnableConnectIds(plain.animals), plain.Reachable(plain.animals));
    ASSERT_EQ(logic.GetAllEnableConnectIds(plain.plants), plain.Reachable(plain.plants));
    ASSERT_EQ(logic.HasGroupForBothPA(), plain.Contested());
}

TEST(PlayLogicReplayTest, IndexedRulesMatchThePlainScans) {
    // The fixed seed makes a run repeatable, so a failing board can be played again.
    std::mt19937 random(7u);
    int turnsPlayed = 0, undos = 0, shareOuts = 0;
    for (int board = 0; board < 60; ++board) {
        // Both sides range from 6 to 15 cells. Board 3, for example, is 9 wide and 6 + 21 % 10 = 7
        // high.
        const int32_t width = 6 + board % 10, height = 6 + (board * 7) % 10;
        // A 6 by 6 board gets 4 to 21 groups, so the walk meets both a few large groups and many
        // small ones.
        const int32_t groups = 4 + int32_t(random() % uint32_t(width * height / 2));
        const Level level = GrownBoard(width, height, groups, uint32_t(board) * 977u + 3u);
        SCOPED_TRACE("board " + std::to_string(board));

        TurnDriver driver;  // played as the board does
        driver.Start(level);
        PlainRules plain(level);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(driver.State(), plain));
        for (int step = 0; step < 200 && plain.leftEmpty > 0; ++step) {
            const std::vector<int32_t> moves = plain.Tips();
            // A player without a move can only go back. Otherwise about one step in six is an
            // undo, which may also come on the opening position, where both sides must report that
            // nothing was undone.
            if (moves.empty() || random() % 6 == 0) {
                ASSERT_EQ(driver.Undo(), plain.Undo());
                ++undos;
            } else {
                const int32_t move = moves[random() % moves.size()];
                // The copy has to be taken before driver.Play moves the state on.
                PlayLogic replay = driver.State();  // the solver's way through the same turn
                // Building this list also advances the plain rules: the player's claim is made
                // here, and Answer then works from the position it leaves.
                std::vector<PlainRules::Made> expected = {
                    {TurnStage::Player, true, move, plain.Claim(move, true)}};
                for (PlainRules::Made& made : plain.Answer()) expected.push_back(std::move(made));
                const std::vector<TurnEvent> turn = driver.Play(move);
                // Equal sizes make the indexing below valid. They also ensure that turn is not
                // empty for the back() calls, since expected holds at least the player's claim.
                ASSERT_EQ(turn.size(), expected.size());
                for (std::size_t i = 0; i < turn.size(); ++i) {
                    ASSERT_EQ(turn[i].stage, expected[i].stage) << i;
                    ASSERT_EQ(turn[i].animals, expected[i].animals) << i;
                    ASSERT_EQ(turn[i].groupId, expected[i].id) << i;
                    ASSERT_EQ(turn[i].layers, expected[i].layers) << i;
                }
                // The state carried by the last event must already include the whole turn.
                ASSERT_NO_FATAL_FAILURE(ExpectSame(turn.back().after, plain));
                if (turn.back().stage == TurnStage::ShareOut) ++shareOuts;
                ASSERT_TRUE(replay.PlayTurn(move));
                ASSERT_NO_FATAL_FAILURE(ExpectSame(replay, plain));
                ++turnsPlayed;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSame(driver.State(), plain));
            // A start cell from every held group order the lists can give.
            for (int32_t id : plain.left) {
                // Groups that do not touch the animals are left out, because for them the plain
                // scan has only its {0, 0} fallback to offer.
                if (plain.Borders(id, plain.animals)) {
                    ASSERT_EQ(driver.State().GetStartPositionByGroupId(id, plain.animals),
                              plain.Start(id, plain.animals));
                }
            }
        }
        // The walk may hit the 200-step limit with cells still free, but then the player must have
        // a move left.
        ASSERT_TRUE(plain.leftEmpty == 0 || !plain.Tips().empty());
    }
    // The walk must have gone through all kinds of steps to mean anything.
    EXPECT_GT(turnsPlayed, 500);
    EXPECT_GT(undos, 100);
    EXPECT_GT(shareOuts, 30);
}

}  // namespace
}  // namespace pawtrove::test
