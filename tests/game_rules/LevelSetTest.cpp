// Reading level sets and key lists, group look-ups of a level, and which level
// a level number plays.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"
#include "game/puzzle/rules/LevelSet.h"

namespace pawtrove::test {
namespace {

using GameLevel::CellPos;
using GameLevel::Level;

// Collects what a parse reports.
struct Reports {
    // One entry for each call of the sink, in call order, so a test can match the entries by
    // index.
    std::vector<std::string> lines;
    // The returned callable holds a pointer to this object, so the Reports must stay alive and in
    // place for as long as the parse may call it. The tests declare it as a local just before the
    // parse.
    GameLevel::ProblemReport Sink() {
        return [this](std::string line) { lines.push_back(std::move(line)); };
    }
};

// The adjacent literals join without a line break, so this is a single level line. The groups are
// listed as 1, 3, 2 so that an id and its place in the list differ: id 3 sits at index 1 and id 2
// at index 2.
const char* kLevelLine =
    R"({"PlantsStartGroupId":2,"AnimalsStartGroupId":1,"Width":6,"Height":7,"LevelGroups":[)"
    R"({"GroupId":1,"Groups":[{"x":0,"y":0},{"x":1,"y":0}],"ConnectedGroups":[3]},)"
    R"({"GroupId":3,"Groups":[{"x":2,"y":0}],"ConnectedGroups":[1,2]},)"
    R"({"GroupId":2,"Groups":[{"x":3,"y":0}],"ConnectedGroups":[3]}]})";

TEST(LevelSetTest, ReadsEveryFieldOfALevelLine) {
    Reports reports;
    const GameLevel::LevelSet set = GameLevel::ParseLevelSet(kLevelLine, "Data/GameLevels_1", reports.Sink());
    ASSERT_EQ(set.Levels.size(), 1u);
    EXPECT_TRUE(reports.lines.empty());
    const Level& level = set.Levels[0];
    EXPECT_EQ(level.PlantsStartGroupId, 2);
    EXPECT_EQ(level.AnimalsStartGroupId, 1);
    EXPECT_EQ(level.Width, 6);
    EXPECT_EQ(level.Height, 7);
    ASSERT_EQ(level.LevelGroups.size(), 3u);
    EXPECT_EQ(level.LevelGroups[1].GroupId, 3);
    EXPECT_EQ(level.LevelGroups[0].Groups, (std::vector<CellPos>{{0, 0}, {1, 0}}));
    EXPECT_EQ(level.LevelGroups[1].ConnectedGroups, (std::vector<int32_t>{1, 2}));
    // Comparing addresses requires the look-ups to point into LevelGroups itself. Animals start at
    // id 1, index 0; plants start at id 2, which is index 2 and not index 1.
    EXPECT_EQ(level.GetStartAnimalsGroup(), &level.LevelGroups[0]);
    EXPECT_EQ(level.GetStartPlantsGroup(), &level.LevelGroups[2]);
    // The level has no group 4, and an unknown id must give null rather than some other group.
    EXPECT_EQ(level.GetGroupById(4), nullptr);
}

// Keys are left out at each depth: the level has no Height, the second group no GroupId, and its
// cell no x, which therefore reads as {0, 3}.
TEST(LevelSetTest, AbsentKeysKeepTheirDefaults) {
    const GameLevel::LevelSet set = GameLevel::ParseLevelSet(
        R"({"Width":9,"LevelGroups":[{"GroupId":4},{"Groups":[{"y":3}]}]})", "s", {});
    ASSERT_EQ(set.Levels.size(), 1u);
    const Level& level = set.Levels[0];
    EXPECT_EQ(level.Width, 9);
    EXPECT_EQ(level.Height, 0);
    EXPECT_EQ(level.AnimalsStartGroupId, 0);
    ASSERT_EQ(level.LevelGroups.size(), 2u);
    EXPECT_TRUE(level.LevelGroups[0].Groups.empty());
    EXPECT_TRUE(level.LevelGroups[0].ConnectedGroups.empty());
    EXPECT_EQ(level.LevelGroups[1].GroupId, 0);
    EXPECT_EQ(level.LevelGroups[1].Groups, (std::vector<CellPos>{{0, 3}}));
}

TEST(LevelSetTest, LineBreaksAndDamagedLines) {
    const std::string good = R"({"Width":1})", other = R"({"Width":2})";
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> widths;       // of the levels read
        std::vector<int32_t> sourceLines;  // where each came from
        std::vector<std::string> reports;  // each report's start, once per damaged line
    } cases[] = {
        {"final line feed makes no level", good + "\n" + other + "\n", {1, 2}, {1, 2}, {}},
        {"no final line feed", good + "\n" + other, {1, 2}, {1, 2}, {}},
        {"carriage returns", good + "\r\n" + other + "\r\n", {1, 2}, {1, 2}, {}},
        {"empty text", "", {}, {}, {}},
        {"broken JSON skipped, later lines keep their numbers",
         good + "\n{\"Width\":3,\n" + other,
         {1, 2},
         {1, 3},
         {"Data/GameLevels_4: line 2, column 12: "}},
        {"empty line in the middle",
         good + "\n\n" + other,
         {1, 2},
         {1, 3},
         {"Data/GameLevels_4: line 2: empty line"}},
        {"blank line and two final line feeds",
         good + "\n \t\n" + other + "\n\n",
         {1, 2},
         {1, 3},
         {"Data/GameLevels_4: line 2: empty line", "Data/GameLevels_4: line 4: empty line"}},
        {"not an object",
         "[1,2]\n" + good,
         {1},
         {2},
         {"Data/GameLevels_4: line 1: expected a level object, found array"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        const GameLevel::LevelSet set = GameLevel::ParseLevelSet(c.text, "Data/GameLevels_4", reports.Sink());
        std::vector<int32_t> widths;
        for (const Level& level : set.Levels) widths.push_back(level.Width);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(set.SourceLine, c.sourceLines);
        // The loop below indexes the actual reports by the expected count, so a mismatch has to
        // stop the test here.
        ASSERT_EQ(reports.lines.size(), c.reports.size());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. The wording that follows the column number is left open.
        for (std::size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_EQ(reports.lines[i].rfind(c.reports[i], 0), 0u) << reports.lines[i];
    }
}

// The position of a list stands for its line, so an empty line must give an empty list instead of
// vanishing. In "1,,2.5,+-3,+4,9" three values are dropped: the report quotes the first, an empty
// one, and counts the other 2, while "+4" is accepted as 4.
TEST(LevelSetTest, KeyLines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<int32_t>> lists;
        std::vector<std::string> reports;
    } cases[] = {
        {"no key", "0", {{0}}, {}},
        {"blanks around values", "4, 7\n 5 ,\t6 \r\n-2", {{4, 7}, {5, 6}, {-2}}, {}},
        {"final line feed makes no line", "1\n2\n", {{1}, {2}}, {}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "3,4",
         {{3, 4}},
         {}},
        {"bad value dropped, line kept",
         "3\n4x, 7\n8",
         {{3}, {7}, {8}},
         {"Data/CoinLevels: line 2: \"4x\" is not a whole number, value dropped"}},
        {"empty line keeps its place",
         "3\n\n8",
         {{3}, {}, {8}},
         {"Data/CoinLevels: line 2: empty line, no key placed"}},
        {"several bad values, one report",
         "1,,2.5,+-3,+4,9",
         {{1, 4, 9}},
         {"Data/CoinLevels: line 1: \"\" and 2 more are not whole numbers, values dropped"}},
        {"beyond int32",
         "2147483647,2147483648",
         {{INT32_MAX}},
         {"Data/CoinLevels: line 1: \"2147483648\" is not a whole number, value dropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        // The parse runs inside this check and fills the reports, so it has to come before the
        // comparison below, which takes in their full text.
        EXPECT_EQ(GameLevel::ParseCoinLevels(c.text, "Data/CoinLevels", reports.Sink()), c.lists);
        EXPECT_EQ(reports.lines, c.reports);
    }
}

TEST(LevelSetTest, CellsOfGroupListsFollowLevelOrder) {
    Level level;
    // The x of every cell equals the id of its group, so the result shows directly which group a
    // cell came from.
    level.LevelGroups = {{3, {{3, 0}}, {}}, {5, {{5, 0}, {5, 1}}, {}}, {1, {{1, 0}}, {}}};
    struct Case {
        std::vector<int32_t> ids;
        std::vector<CellPos> cells;
    } cases[] = {
        {{}, {}},
        {{0}, {}},
        {{0, 5}, {}},
        {{5, 0}, {{5, 0}, {5, 1}}},
        {{1, 3}, {{3, 0}, {1, 0}}},  // level order, not argument order
        {{9}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(level.GetPosByGroupIds(c.ids), c.cells) << ::testing::PrintToString(c.ids);
}

// Numbers past the end repeat a tail of the set that starts at 30, or the whole set if it has 30
// levels or fewer. For 100 levels, 169 gives 30 + 69 % 70 = 99 and 170 gives 30 + 70 % 70 = 30, so
// level 100 does not come round again. For 5 levels, 7 gives 1 + 6 % 5 = 2. Indexes count from 1,
// and 0 means there is no level to play.
TEST(LevelSetTest, LevelNumberToIndex) {
    struct Case {
        int32_t number, count, index;
    } cases[] = {
        {1, 100, 1},
        {100, 100, 100},
        {101, 100, 31},
        {169, 100, 99},
        {170, 100, 30},
        {171, 100, 31},
        {32, 31, 30},
        {99, 31, 30},  // one-level tail
        {30, 30, 30},
        {31, 30, 1},
        {60, 30, 30},
        {61, 30, 1},  // small sets cycle through all
        {6, 5, 1},
        {7, 5, 2},
        {10, 5, 5},
        {2, 1, 1},
        {0, 100, 1},
        {-4, 100, 1},  // below the first level
        {5, 0, 0},
        {5, -3, 0},  // no level at all
        {INT32_MAX, 100, 30 + (INT32_MAX - 100) % 70},
        {INT32_MAX, 7, 1 + (INT32_MAX - 1) % 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLevel::GetExpandLv(c.number, c.count), c.index) << c.number << " of " << c.count;
}

}  // namespace
}  // namespace pawtrove::test
