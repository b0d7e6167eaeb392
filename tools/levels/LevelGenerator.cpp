#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace pawtrove {

namespace {

// A small random source of our own (splitmix64), so that a seed gives the
// same content with every compiler and standard library.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1
    int32_t Below(int32_t n) { return n <= 1 ? 0 : int32_t(Next() % uint64_t(n)); }
    double Unit() { return double(Next() >> 11) / double(1ull << 53); }

  private:
    uint64_t state_;
};

uint64_t Mix(uint64_t seed, int32_t setId, int32_t number) {
    Random r(seed ^ (uint64_t(uint32_t(setId)) << 32) ^ uint64_t(uint32_t(number)) * 0x2545F4914F6CDD1Dull);
    r.Next();
    return r.Next();
}

constexpr int32_t kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Cell owners of a board: -1 for plain floor, else a group index.
struct Cut {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> owner;
    int32_t At(int32_t x, int32_t y) const { return owner[std::size_t(y * width + x)]; }
};

// Plain floor cells at random, keeping the rest of the board in one piece.
std::vector<uint8_t> PlaceHoles(int32_t width, int32_t height, int32_t holes, Random& random) {
    const int32_t cells = width * height;
    std::vector<uint8_t> hole(std::size_t(cells), 0);
    for (int32_t tries = 0; holes > 0 && tries < holes * 20; ++tries) {
        const int32_t c = random.Below(cells);
        if (hole[std::size_t(c)]) continue;
        hole[std::size_t(c)] = 1;
        // Still one piece?
        std::vector<uint8_t> seen(std::size_t(cells), 0);
        std::vector<int32_t> stack;
        int32_t open = 0, reached = 0;
        for (int32_t i = 0; i < cells; ++i)
            if (!hole[std::size_t(i)]) {
                ++open;
                if (stack.empty()) {
                    stack.push_back(i);
                    seen[std::size_t(i)] = 1;
                }
            }
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            ++reached;
            for (const auto& s : kSteps) {
                const int32_t x = at % width + s[0], y = at / width + s[1];
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const int32_t n = y * width + x;
                if (hole[std::size_t(n)] || seen[std::size_t(n)]) continue;
                seen[std::size_t(n)] = 1;
                stack.push_back(n);
            }
        }
        if (reached != open) {
            hole[std::size_t(c)] = 0;
            continue;
        }
        --holes;
    }
    return hole;
}

// Groups grown from random seed cells: a random frontier cell hands its group
// to a random free neighbour, so groups that are already big tend to grow,
// which gives a spread of sizes.
Cut GrowGroups(int32_t width, int32_t height, int32_t groups, int32_t holes, Random& random) {
    Cut cut;
    cut.width = width;
    cut.height = height;
    const int32_t cells = width * height;
    const std::vector<uint8_t> hole = PlaceHoles(width, height, holes, random);
    cut.owner.assign(std::size_t(cells), -1);
    std::vector<int32_t> open;
    for (int32_t i = 0; i < cells; ++i)
        if (!hole[std::size_t(i)]) open.push_back(i);
    groups = std::clamp(groups, 2, int32_t(open.size()));
    for (std::size_t i = open.size(); i > 1; --i)
        std::swap(open[i - 1], open[std::size_t(random.Below(int32_t(i)))]);
    std::vector<int32_t> frontier;
    for (int32_t g = 0; g < groups; ++g) {
        cut.owner[std::size_t(open[std::size_t(g)])] = g;
        frontier.push_back(open[std::size_t(g)]);
    }
    std::vector<int32_t> free;
    while (!frontier.empty()) {
        const std::size_t pick = std::size_t(random.Below(int32_t(frontier.size())));
        const int32_t at = frontier[pick];
        free.clear();
        for (const auto& s : kSteps) {
            const int32_t x = at % width + s[0], y = at / width + s[1];
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const int32_t n = y * width + x;
            if (!hole[std::size_t(n)] && cut.owner[std::size_t(n)] < 0) free.push_back(n);
        }
        if (free.empty()) {
            frontier[pick] = frontier.back();
            frontier.pop_back();
            continue;
        }
        const int32_t next = free[std::size_t(random.Below(int32_t(free.size())))];
        cut.owner[std::size_t(next)] = cut.owner[std::size_t(at)];
        frontier.push_back(next);
    }
    return cut;
}

// The level record of a cut: ids 1.. in the order the groups are first met
// reading the board row by row, cells in reading order, neighbours by
// ascending id.
GameLevel::Level ToLevel(const Cut& cut, std::vector<int32_t>& idOfGroup) {
    GameLevel::Level level;
    level.Width = cut.width;
    level.Height = cut.height;
    idOfGroup.assign(cut.owner.size(), 0);
    std::vector<std::set<int32_t>> touching;
    for (int32_t y = 0; y < cut.height; ++y) {
        for (int32_t x = 0; x < cut.width; ++x) {
            const int32_t g = cut.At(x, y);
            if (g < 0) continue;
            if (idOfGroup[std::size_t(g)] == 0) {
                idOfGroup[std::size_t(g)] = int32_t(level.LevelGroups.size()) + 1;
                level.LevelGroups.push_back({idOfGroup[std::size_t(g)], {}, {}});
                touching.emplace_back();
            }
            level.LevelGroups[std::size_t(idOfGroup[std::size_t(g)] - 1)].Groups.push_back({x, y});
        }
    }
    for (int32_t y = 0; y < cut.height; ++y) {
        for (int32_t x = 0; x < cut.width; ++x) {
            const int32_t g = cut.At(x, y);
            if (g < 0) continue;
            const int32_t right = x + 1 < cut.width ? cut.At(x + 1, y) : -1;
            const int32_t below = y + 1 < cut.height ? cut.At(x, y + 1) : -1;
            for (int32_t other : {right, below}) {
                if (other < 0 || other == g) continue;
                const int32_t a = idOfGroup[std::size_t(g)], b = idOfGroup[std::size_t(other)];
                touching[std::size_t(a - 1)].insert(b);
                touching[std::size_t(b - 1)].insert(a);
            }
        }
    }
    for (std::size_t i = 0; i < level.LevelGroups.size(); ++i)
        level.LevelGroups[i].ConnectedGroups.assign(touching[i].begin(), touching[i].end());
    return level;
}

// Ids of the groups with a cell on the given row.
std::vector<int32_t> GroupsOnRow(const GameLevel::Level& level, int32_t row) {
    std::vector<int32_t> ids;
    for (const GameLevel::PosGroup& group : level.LevelGroups)
        for (const GameLevel::CellPos& cell : group.Groups)
            if (cell.y == row) {
                ids.push_back(group.GroupId);
                break;
            }
    return ids;
}

struct Verdict {
    bool usable = false;  // winnable and playable
    bool hintRule = false;
    bool tight = false;
};

double MaxBestShare(const LevelPlan& plan) {
    // Early boards may be won comfortably; later ones leave less room.
    const double r = std::clamp((plan.groups - 5) / 35.0, 0.0, 1.0);
    return 0.85 - 0.17 * r;
}

Verdict Judge(const SolveReport& report, const LevelPlan& plan) {
    Verdict v;
    v.usable = report.complete && report.playable && report.winnable && report.firstMoves.size() > 0;
    if (plan.hintMustLose)
        v.hintRule = !report.hintWins;
    else if (plan.hintMustWin)
        v.hintRule = report.hintWins;
    else
        v.hintRule = true;
    const bool someOpeningLoses = report.winningFirstMoves < int32_t(report.firstMoves.size());
    v.tight = report.bestShare <= MaxBestShare(plan) && (plan.number < 10 || someOpeningLoses);
    return v;
}

}  // namespace

std::vector<LevelPlan> LevelGenerator::PlanSet(int32_t setId, int32_t count) {
    std::vector<LevelPlan> plans;
    // Odd sets climb to the largest boards over 150 levels; even sets are
    // the quicker alternative, there by level 80 and with plain floor cells.
    const bool quick = setId % 2 == 0;
    const int32_t ramp = quick ? 80 : 150;
    double owed = 0.0;  // error diffusion spreads the hint-losing levels evenly
    for (int32_t number = 1; number <= count; ++number) {
        LevelPlan plan;
        plan.number = number;
        const double r = std::clamp((number - 1) / double(ramp - 1), 0.0, 1.0);
        const int32_t side = 6 + int32_t(std::lround(9.0 * r));
        plan.height = side;
        plan.width = std::max(5, side - (number * 7) % 3);
        const int32_t cells = plan.width * plan.height;
        plan.holes = quick && number >= 10 ? int32_t(std::lround(cells * 0.07 * r)) : 0;
        int32_t groups = int32_t(std::lround(5.0 + 35.0 * std::pow(r, 1.1)));
        if (number > 10) groups += (number % 4) - 1;  // a little wobble between neighbours
        plan.groups = std::clamp(groups, 4, (cells - plan.holes) / 4);
        if (number <= 19) {
            plan.hintMustWin = true;
        } else {
            const double share = 0.15 + 0.35 * std::clamp((number - 20) / 80.0, 0.0, 1.0);
            owed += share;
            if (owed >= 1.0) {
                owed -= 1.0;
                plan.hintMustWin = false;
                plan.hintMustLose = true;
            }
        }
        plans.push_back(plan);
    }
    return plans;
}

GeneratedLevel LevelGenerator::GenerateLevel(const LevelPlan& plan, int32_t setId, uint64_t seed) {
    Random random(Mix(seed, setId, plan.number));
    constexpr int32_t kCuts = 300;
    constexpr int32_t kStartsPerCut = 4;
    GeneratedLevel kept;
    int rank = -1;  // 3: everything met; 2: hint rule met; 1: tightness met; 0: only winnable
    int32_t attempts = 0;
    // Solving is the cost: a board that meets the hint rule but not the
    // tightness wish is taken once enough others have been tried.
    constexpr int32_t kSolveBudget = 80;
    constexpr int32_t kTightWish = 12;
    constexpr uint64_t kPositionLimit = 150000;
    auto done = [&] {
        return rank == 3 || attempts >= kSolveBudget || (rank == 2 && attempts >= kTightWish);
    };
    for (int32_t c = 0; c < kCuts && !done(); ++c) {
        const Cut cut = GrowGroups(plan.width, plan.height, plan.groups, plan.holes, random);
        std::vector<int32_t> idOfGroup;
        GameLevel::Level level = ToLevel(cut, idOfGroup);
        std::vector<int32_t> bottom = GroupsOnRow(level, plan.height - 1);
        std::vector<int32_t> top = GroupsOnRow(level, 0);
        if (bottom.empty() || top.empty()) continue;
        for (int32_t s = 0; s < kStartsPerCut && !done(); ++s) {
            level.AnimalsStartGroupId = bottom[std::size_t(random.Below(int32_t(bottom.size())))];
            level.PlantsStartGroupId = top[std::size_t(random.Below(int32_t(top.size())))];
            if (level.AnimalsStartGroupId == level.PlantsStartGroupId) continue;
            // The hint's play is cheap; a board that breaks the hint rule
            // is only worth solving while nothing usable is kept.
            const bool hintWins = LevelSolver::PlayHint(level).wins;
            const bool hintRule = plan.hintMustLose ? !hintWins : (!plan.hintMustWin || hintWins);
            if (!hintRule && rank >= 0) continue;
            ++attempts;
            SolveReport report = LevelSolver::Solve(level, kPositionLimit);
            const Verdict v = Judge(report, plan);
            if (!v.usable) continue;
            const int r = (v.hintRule ? 2 : 0) + (v.tight ? 1 : 0);
            if (r > rank) {
                rank = r;
                kept.level = level;
                kept.report = std::move(report);
            }
        }
    }
    // A board whose player start is its largest group is practically always
    // winnable: the last resort, never met in the shipped sets.
    for (int32_t c = 0; rank < 0 && c < 1000; ++c) {
        const Cut cut = GrowGroups(plan.width, plan.height, plan.groups, plan.holes, random);
        std::vector<int32_t> idOfGroup;
        GameLevel::Level level = ToLevel(cut, idOfGroup);
        auto largest =
            std::max_element(level.LevelGroups.begin(), level.LevelGroups.end(),
                             [](const auto& a, const auto& b) { return a.Groups.size() < b.Groups.size(); });
        level.AnimalsStartGroupId = largest->GroupId;
        level.PlantsStartGroupId = largest->GroupId == 1 ? 2 : 1;
        ++attempts;
        SolveReport report = LevelSolver::Solve(level, kPositionLimit);
        if (Judge(report, plan).usable) {
            rank = 0;
            kept.level = level;
            kept.report = std::move(report);
        }
    }
    kept.plan = plan;
    kept.attempts = attempts;
    kept.planMet = rank >= 2;
    return kept;
}

std::vector<GeneratedLevel> LevelGenerator::GenerateSet(int32_t setId, int32_t count, uint64_t seed,
                                                        const Progress& progress) {
    std::vector<GeneratedLevel> levels;
    for (const LevelPlan& plan : PlanSet(setId, count)) {
        levels.push_back(GenerateLevel(plan, setId, seed));
        if (progress) progress(levels.back());
    }
    return levels;
}

std::vector<std::vector<int32_t>> LevelGenerator::PlanKeys(
    const std::vector<std::vector<GameLevel::Level>>& sets, uint64_t seed) {
    std::size_t longest = 0;
    for (const auto& set : sets) longest = std::max(longest, set.size());
    std::vector<std::vector<int32_t>> lines(longest);
    double owed = 0.0;
    for (std::size_t i = 0; i < longest; ++i) {
        const int32_t number = int32_t(i) + 1;
        if (number < 2) continue;  // the first board teaches the rules alone
        owed += 1.0 / 3.0;
        if (owed < 1.0) continue;
        owed -= 1.0;
        // Ids that are a free group of this level in every set that has it.
        std::map<int32_t, int32_t> seenIn;
        int32_t having = 0;
        for (const auto& set : sets) {
            if (i >= set.size()) continue;
            ++having;
            const GameLevel::Level& level = set[i];
            std::set<int32_t> ids;
            for (const GameLevel::PosGroup& group : level.LevelGroups)
                if (group.GroupId != level.AnimalsStartGroupId && group.GroupId != level.PlantsStartGroupId &&
                    !group.Groups.empty())
                    ids.insert(group.GroupId);
            for (int32_t id : ids) ++seenIn[id];
        }
        std::vector<int32_t> candidates;
        for (auto [id, count] : seenIn)
            if (count == having) candidates.push_back(id);
        if (candidates.empty()) continue;
        Random random(Mix(seed, 0x6b6579, number));
        const int32_t keys = std::min<int32_t>(int32_t(candidates.size()), 1 + random.Below(2));
        std::vector<int32_t>& line = lines[i];
        while (int32_t(line.size()) < keys) {
            const int32_t id = candidates[std::size_t(random.Below(int32_t(candidates.size())))];
            if (std::find(line.begin(), line.end(), id) == line.end()) line.push_back(id);
        }
    }
    return lines;
}

}  // namespace pawtrove
