/*
 * Holds the generator to its own plans. One test looks at 200 plans alone and checks how board
 * size and the share of hint traps grow; the other makes a set from a seed, solves its levels
 * again, compares them with their plans and passes their text to the validator. Two smaller runs
 * then show that the seed decides the result.
 */
#include "tools/levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzle/rules/LevelValidator.h"
#include "tools/levels/LevelText.h"

namespace pawtrove {
namespace {

TEST(LevelGenerator, PlansClimbAndSpreadTheHintTraps) {
    const std::vector<LevelPlan> plans = LevelGenerator::PlanSet(1, 200);
    ASSERT_EQ(plans.size(), 200u);
    EXPECT_EQ(std::max(plans[0].width, plans[0].height), 6);
    EXPECT_EQ(std::max(plans[199].width, plans[199].height), 15);
    int32_t traps[4] = {};  // 1-19, 20-59, 60-99, 100-200
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const LevelPlan& p = plans[i];
        // Exactly one of the two flags is set, so a level that is no trap must be won by the hint.
        EXPECT_NE(p.hintMustWin, p.hintMustLose);
        if (i > 0) {
            EXPECT_GE(std::max(p.width, p.height), std::max(plans[i - 1].width, plans[i - 1].height));
        }
        const int band = p.number < 20 ? 0 : p.number < 60 ? 1 : p.number < 100 ? 2 : 3;
        traps[band] += p.hintMustLose;
    }
    EXPECT_EQ(traps[0], 0);
    EXPECT_GT(traps[1], 4);
    EXPECT_GT(traps[2], traps[1]);
    // Levels 100 to 200 are 101 levels; the tolerance lets 48 to 53 of them be traps.
    EXPECT_NEAR(traps[3] / 101.0, 0.5, 0.03);
}

// A short set made for real: valid text, each level to its plan, the same
// for the same seed.
TEST(LevelGenerator, MakesValidWinnableLevelsToPlan) {
    // More than 30, because the validator faults a shorter set, and past level 20, because earlier
    // plans hold no trap and the count below must not be zero.
    constexpr int32_t kCount = 34;
    const std::vector<GeneratedLevel> made = LevelGenerator::GenerateSet(1, kCount, 7);
    ASSERT_EQ(made.size(), std::size_t(kCount));
    std::vector<GameLevel::Level> levels;
    int32_t traps = 0;
    for (const GeneratedLevel& g : made) {
        SCOPED_TRACE(g.plan.number);
        levels.push_back(g.level);
        const SolveReport r = LevelSolver::Solve(g.level);  // afresh, not the generator's copy
        EXPECT_TRUE(r.winnable);
        EXPECT_TRUE(g.planMet);
        if (g.plan.hintMustWin) {
            EXPECT_TRUE(r.hintWins);
        }
        if (g.plan.hintMustLose) {
            EXPECT_FALSE(r.hintWins);
            ++traps;
        }
        EXPECT_EQ(g.level.Width, g.plan.width);
        EXPECT_EQ(g.level.Height, g.plan.height);
        EXPECT_EQ(int32_t(g.level.LevelGroups.size()), g.plan.groups);
    }
    EXPECT_GT(traps, 0);
    const std::string text = LevelText::SetText(levels);
    std::string faults;
    for (const Fault& f : LevelValidator::CheckSetText(text, "made")) faults += f.ToString() + "\n";
    EXPECT_EQ(faults, "");

    std::vector<GameLevel::Level> again;
    // Compared with the first 12 of the 34, so a level must not depend on how many are asked for.
    for (const GeneratedLevel& g : LevelGenerator::GenerateSet(1, 12, 7)) again.push_back(g.level);
    EXPECT_EQ(LevelText::SetText(again),
              LevelText::SetText(std::vector<GameLevel::Level>(levels.begin(), levels.begin() + 12)));
    std::vector<GameLevel::Level> other;
    for (const GeneratedLevel& g : LevelGenerator::GenerateSet(1, 12, 8)) other.push_back(g.level);
    EXPECT_NE(LevelText::SetText(other), LevelText::SetText(again));
}

}  // namespace
}  // namespace pawtrove
