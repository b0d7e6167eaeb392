// The level sets and key positions in assets/Data, as the game ships them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/puzzle/rules/LevelSet.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelSolver.h"

namespace pawtrove {
namespace {

std::string DataFile(const std::string& name) {
    return std::string(PAWTROVE_SOURCE_DIR) + "/assets/Data/" + name;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShippedLevels, PassValidate) {
    const std::vector<std::string> files = {DataFile("GameLevels_1.txt"), DataFile("GameLevels_2.txt"),
                                            DataFile("CoinLevels.txt")};
    std::string faults;
    for (const Fault& f : LevelFiles::CheckFiles(files)) faults += f.ToString() + "\n";
    EXPECT_EQ(faults, "");
}

TEST(ShippedLevels, KeysOnAboutAThirdOfTheLevelsAtMostTwoEach) {
    const auto set1 = GameLevel::ParseLevelSet(Read(DataFile("GameLevels_1.txt")), "1", {});
    const auto set2 = GameLevel::ParseLevelSet(Read(DataFile("GameLevels_2.txt")), "2", {});
    const auto keys = GameLevel::ParseCoinLevels(Read(DataFile("CoinLevels.txt")), "keys", {});
    EXPECT_GE(set1.Levels.size(), 200u);
    EXPECT_GE(set2.Levels.size(), 100u);
    EXPECT_EQ(keys.size(), std::max(set1.Levels.size(), set2.Levels.size()));
    int32_t withKeys = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_FALSE(keys[i].empty());
        if (keys[i] == std::vector<int32_t>{0}) continue;
        ++withKeys;
        EXPECT_LE(keys[i].size(), 2u);
        for (const auto* set : {&set1, &set2}) {
            if (i >= set->Levels.size()) continue;
            const GameLevel::Level& level = set->Levels[i];
            for (int32_t id : keys[i]) {
                EXPECT_NE(level.GetGroupById(id), nullptr);
                EXPECT_NE(id, level.AnimalsStartGroupId);
                EXPECT_NE(id, level.PlantsStartGroupId);
            }
        }
    }
    EXPECT_NEAR(double(withKeys) / double(keys.size()), 1.0 / 3.0, 0.05);
}

// Every shipped board can be won, the first nineteen by the hint alone, and
// past level 100 about half of them are lost by the hint alone. The hint's
// own win proves a level winnable; a level the hint loses needs the search,
// which on the largest boards takes a second or two, so past level 100 every
// fifth of those is searched here (`pawtrove-levels solve` and the level
// benchmark go through all of them).
TEST(ShippedLevels, WinnableAlongTheDifficultyCurve) {
    for (const char* name : {"GameLevels_1.txt", "GameLevels_2.txt"}) {
        SCOPED_TRACE(name);
        const auto set = GameLevel::ParseLevelSet(Read(DataFile(name)), name, {});
        int32_t late = 0, lateTraps = 0, earlyTraps = 0;
        for (std::size_t i = 0; i < set.Levels.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const HintPlay hint = LevelSolver::PlayHint(set.Levels[i]);
            if (i < 19) {
                EXPECT_TRUE(hint.wins);
            }
            if (i >= 19 && i < 60) earlyTraps += !hint.wins;
            if (i >= 100) {
                ++late;
                lateTraps += !hint.wins;
            }
            if (!hint.wins && (i < 100 || lateTraps % 5 == 1)) {
                const SolveReport r = LevelSolver::Solve(set.Levels[i]);
                EXPECT_TRUE(r.winnable);
                EXPECT_FALSE(r.hintWins);
            }
        }
        EXPECT_GT(earlyTraps, 0);
        if (late > 0) {
            EXPECT_NEAR(double(lateTraps) / late, 0.5, 0.1);
        }
    }
}

}  // namespace
}  // namespace pawtrove
