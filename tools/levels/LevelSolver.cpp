#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <utility>

#include "game/puzzle/rules/PlayLogic.h"

namespace pawtrove {

namespace {

constexpr char kAnimalsByte = 0;
constexpr char kPlantsByte = 1;
constexpr char kFreeByte = 2;  // 2 + recency rank for free groups

// What the search needs to know about the level besides the rules: the
// groups in level order, their sizes and neighbours (both directions, for the
// bound), and the sets of groups that share a size (where ties can happen).
class Search {
  public:
    Search(const GameLevel::Level& level, uint64_t limit, const std::atomic<bool>* stop)
        : limit_(limit), stop_(stop) {
        for (const GameLevel::PosGroup& group : level.LevelGroups) {
            if (indexOf_.count(group.GroupId)) continue;  // the rules ignore a repeated id too
            indexOf_[group.GroupId] = int32_t(ids_.size());
            ids_.push_back(group.GroupId);
            sizes_.push_back(int32_t(group.Groups.size()));
        }
        const std::size_t n = ids_.size();
        connected_.assign(n, {});
        touching_.assign(n, {});
        for (const GameLevel::PosGroup& group : level.LevelGroups) {
            const int32_t g = indexOf_[group.GroupId];
            if (!connected_[std::size_t(g)].empty()) continue;
            for (int32_t id : group.ConnectedGroups) {
                auto it = indexOf_.find(id);
                if (it == indexOf_.end()) continue;
                connected_[std::size_t(g)].push_back(it->second);
                touching_[std::size_t(g)].push_back(it->second);
                touching_[std::size_t(it->second)].push_back(g);
            }
        }
        std::unordered_map<int32_t, std::vector<int32_t>> bySize;
        for (std::size_t g = 0; g < n; ++g) bySize[sizes_[g]].push_back(int32_t(g));
        for (auto& [size, members] : bySize)
            if (members.size() > 1) tieClasses_.push_back(std::move(members));
        std::sort(tieClasses_.begin(), tieClasses_.end());
    }

    // The player's best final cell count from a position where the player is
    // to move (or that is over), as far as it is above `floor`: a result
    // above `floor` is exact; a result at or below it only says the best is
    // no higher (nothing there can beat what the caller already has).
    int32_t Best(const PlayLogic& state, int32_t floor) {
        if (state.IsOver()) return state.AnimalsCount();
        if ((limit_ && memo_.size() >= limit_) || (stop_ && stop_->load(std::memory_order_relaxed))) {
            aborted_ = true;
            return UpperBound(state);
        }
        std::string key = Key(state);
        auto it = memo_.find(key);
        if (it != memo_.end() && (it->second.exact || it->second.value <= floor)) return it->second.value;
        const int32_t bound = UpperBound(state);
        int32_t best = state.AnimalsCount();  // a stuck position keeps what it has
        if (bound > floor) {
            for (int32_t move : OrderedMoves(state)) {
                PlayLogic next = state;
                next.PlayTurn(move);
                best = std::max(best, Best(next, std::max(floor, best)));
                if (best >= bound) break;
            }
        } else {
            best = bound;
        }
        const Entry entry{best, best > floor};
        if (it != memo_.end())
            it->second = entry;
        else
            memo_.emplace(std::move(key), entry);
        return best;
    }

    // Claims largest first: the hint's kind of move usually scores well, so
    // the bound cuts in early.
    std::vector<int32_t> OrderedMoves(const PlayLogic& state) const {
        std::vector<int32_t> moves = state.LegalPlayerMoves();
        std::stable_sort(moves.begin(), moves.end(), [&](int32_t a, int32_t b) {
            return state.GroupCellCount(a) > state.GroupCellCount(b);
        });
        return moves;
    }

    uint64_t Positions() const { return memo_.size(); }
    bool Aborted() const { return aborted_; }

  private:
    std::string Key(const PlayLogic& state) const {
        const std::size_t n = ids_.size();
        std::string key(n, kFreeByte);
        for (int32_t id : state.AnimalsGroup())
            if (auto it = indexOf_.find(id); it != indexOf_.end())
                key[std::size_t(it->second)] = kAnimalsByte;
        std::vector<int32_t> plantAt(n, -1);
        const std::vector<int32_t> plants = state.PlantsGroup();
        for (std::size_t i = 0; i < plants.size(); ++i) {
            if (auto it = indexOf_.find(plants[i]); it != indexOf_.end()) {
                key[std::size_t(it->second)] = kPlantsByte;
                plantAt[std::size_t(it->second)] = int32_t(i);
            }
        }
        // Within each set of equal-sized groups only the order of "latest
        // bordering computer group" matters, not the positions themselves.
        std::vector<std::pair<int32_t, int32_t>> latest;
        for (const std::vector<int32_t>& members : tieClasses_) {
            latest.clear();
            for (int32_t g : members) {
                if (key[std::size_t(g)] != kFreeByte) continue;
                int32_t at = -1;
                for (int32_t other : connected_[std::size_t(g)])
                    at = std::max(at, plantAt[std::size_t(other)]);
                latest.emplace_back(at, g);
            }
            std::sort(latest.begin(), latest.end());
            int32_t rank = 0;
            for (std::size_t i = 0; i < latest.size(); ++i) {
                if (i > 0 && latest[i].first != latest[i - 1].first) ++rank;
                key[std::size_t(latest[i].second)] = char(kFreeByte + std::min(rank, 120));
            }
        }
        return key;
    }

    // The player can at most add every free group it could ever reach.
    int32_t UpperBound(const PlayLogic& state) const {
        const std::size_t n = ids_.size();
        std::vector<uint8_t> seen(n, 0);
        std::vector<int32_t> stack;
        for (int32_t id : state.AnimalsGroup())
            if (auto it = indexOf_.find(id); it != indexOf_.end()) {
                seen[std::size_t(it->second)] = 1;
                stack.push_back(it->second);
            }
        std::vector<uint8_t> free(n, 0);
        for (int32_t id : state.LeftGroup())
            if (auto it = indexOf_.find(id); it != indexOf_.end()) free[std::size_t(it->second)] = 1;
        int32_t bound = state.AnimalsCount();
        while (!stack.empty()) {
            const int32_t g = stack.back();
            stack.pop_back();
            for (int32_t other : touching_[std::size_t(g)]) {
                if (seen[std::size_t(other)] || !free[std::size_t(other)]) continue;
                seen[std::size_t(other)] = 1;
                bound += sizes_[std::size_t(other)];
                stack.push_back(other);
            }
        }
        return bound;
    }

    std::vector<int32_t> ids_;
    std::vector<int32_t> sizes_;
    std::unordered_map<int32_t, int32_t> indexOf_;
    std::vector<std::vector<int32_t>> connected_;  // ConnectedGroups as indices
    std::vector<std::vector<int32_t>> touching_;   // either side lists the other
    std::vector<std::vector<int32_t>> tieClasses_;
    struct Entry {
        int32_t value = 0;
        bool exact = false;
    };
    std::unordered_map<std::string, Entry> memo_;
    uint64_t limit_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    bool aborted_ = false;
};

bool Wins(int32_t cells, int32_t total) {
    return 2 * cells >= total;
}

}  // namespace

HintPlay LevelSolver::PlayHint(const GameLevel::Level& level) {
    PlayLogic state;
    state.Init(level);
    HintPlay hint;
    while (!state.IsOver()) {
        const int32_t move = state.GetAnimalsNextGroupIdByHint();
        if (move == PlayLogic::kNoGroup) break;  // stuck: the level never ends
        state.PlayTurn(move);
        hint.line.push_back(move);
    }
    hint.cells = state.AnimalsCount();
    hint.wins = state.IsOver() && state.PlayerWins();
    return hint;
}

SolveReport LevelSolver::Solve(const GameLevel::Level& level, uint64_t positionLimit,
                               const std::atomic<bool>* stop) {
    const auto started = std::chrono::steady_clock::now();
    SolveReport report;
    report.width = level.Width;
    report.height = level.Height;
    report.groups = int32_t(level.LevelGroups.size());

    PlayLogic start;
    start.Init(level);
    report.totalCells = start.AnimalsCount() + start.PlantsCount() + start.LeftEmptyCount();

    Search search(level, positionLimit, stop);
    const std::vector<int32_t> openings = start.LegalPlayerMoves();
    report.playable = start.IsOver() || !openings.empty();
    if (start.IsOver()) {
        report.bestCells = start.AnimalsCount();
    } else {
        // A win needs half the cells (a tie is a win). Searching each opening
        // against that line proves it winning or losing cheaply, and the value
        // of a winning one comes out exact; only a level with no winning
        // opening needs its losing ones measured exactly.
        const int32_t winLine = (report.totalCells + 1) / 2;
        int32_t best = -1;
        int32_t bestMove = PlayLogic::kNoGroup;
        for (int32_t move : openings) {
            PlayLogic next = start;
            next.PlayTurn(move);
            FirstMove first;
            first.groupId = move;
            const int32_t value = search.Best(next, winLine - 1);
            first.wins = value >= winLine;
            if (first.wins) {
                ++report.winningFirstMoves;
                if (value > best) {
                    best = value;
                    bestMove = move;
                }
            }
            report.firstMoves.push_back(first);
        }
        if (bestMove == PlayLogic::kNoGroup) {
            for (int32_t move : openings) {
                PlayLogic next = start;
                next.PlayTurn(move);
                const int32_t value = search.Best(next, best);
                if (value > best) {
                    best = value;
                    bestMove = move;
                }
            }
        }
        report.bestCells = openings.empty() ? start.AnimalsCount() : best;
        // Walk down one best line: at each position a claim whose value is the
        // position's value. A search that gave up has no values to walk by.
        if (bestMove != PlayLogic::kNoGroup && !search.Aborted()) {
            report.bestLine = {bestMove};
            PlayLogic state = start;
            state.PlayTurn(bestMove);
            while (!state.IsOver()) {
                const int32_t target = search.Best(state, -1);
                bool moved = false;
                for (int32_t move : search.OrderedMoves(state)) {
                    PlayLogic next = state;
                    next.PlayTurn(move);
                    if (search.Best(next, target - 1) >= target) {
                        report.bestLine.push_back(move);
                        state = next;
                        moved = true;
                        break;
                    }
                }
                if (!moved) break;
            }
        }
    }
    report.winnable = report.playable && Wins(report.bestCells, report.totalCells);
    report.bestShare = report.totalCells > 0 ? double(report.bestCells) / report.totalCells : 0.0;

    const HintPlay hint = LevelSolver::PlayHint(level);
    report.hintCells = hint.cells;
    report.hintWins = hint.wins;
    report.hintShare = report.totalCells > 0 ? double(report.hintCells) / report.totalCells : 0.0;
    report.hintLine = hint.line;

    report.complete = !search.Aborted();
    report.positions = search.Positions();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace pawtrove
