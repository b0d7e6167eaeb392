// Loading the level set named by the remote configuration, the fallback to
// set 1, damaged lines and levels that break the rules, key lists that stay
// with their boards, and look-ups.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/puzzle/GameLevelMgr.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/RemoteConfig.h"
#include "tests/support/TempDir.h"

namespace pawtrove::test {
namespace {

using GameLevel::GameLevelMgr;

// A level line whose width (6 to 15) tells the levels apart; group 1 is the
// player's start, group 2 the plants'.
std::string LevelLine(int width) {
    return R"({"PlantsStartGroupId":2,"AnimalsStartGroupId":1,"Width":)" + std::to_string(width) +
           R"(,"Height":6,"LevelGroups":[{"GroupId":1,"Groups":[{"x":0,"y":0}],"ConnectedGroups":[2]},)"
           R"({"GroupId":2,"Groups":[{"x":1,"y":0}],"ConnectedGroups":[1]}]})";
}

// A small level that keeps every rule: the player's start 1 (two cells), a
// free group 3 between it and the plants' start 2.
nlohmann::ordered_json GoodLevel() {
    return nlohmann::ordered_json::parse(
        R"({"PlantsStartGroupId":2,"AnimalsStartGroupId":1,"Width":6,"Height":6,"LevelGroups":[)"
        R"({"GroupId":1,"Groups":[{"x":0,"y":0},{"x":1,"y":0}],"ConnectedGroups":[3]},)"
        R"({"GroupId":3,"Groups":[{"x":2,"y":0}],"ConnectedGroups":[1,2]},)"
        R"({"GroupId":2,"Groups":[{"x":3,"y":0}],"ConnectedGroups":[3]}]})");
}

class GameLevelMgrTest : public FolderTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        std::filesystem::create_directories(root_ + "/assets/Data");
        std::filesystem::create_directories(root_ + "/data");
        engine::Paths::SetAssetsDir(root_ + "/assets");
        engine::Paths::SetDataDir(root_ + "/data");
    }

    void Write(const std::string& resource, const std::string& text) {
        std::ofstream out(root_ + "/assets/" + resource + ".txt", std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A set whose levels have these widths, one line each, ending with a line feed.
    void WriteSet(int32_t setId, const std::vector<int>& widths) {
        std::string text;
        for (int w : widths) text += LevelLine(w) + "\n";
        Write(GameLevelMgr::LevelSetPath(setId), text);
    }
    static std::vector<int32_t> Widths(const GameLevelMgr& mgr) {
        std::vector<int32_t> widths;
        for (const auto& level : mgr.GameLevels()) widths.push_back(level.Width);
        return widths;
    }

    // A fresh manager per test: the reset in SetUp dropped the last one.
    static GameLevelMgr& Mgr() { return GameLevelMgr::Instance(); }
};

TEST_F(GameLevelMgrTest, RemoteConfigurationNamesTheSet) {
    WriteSet(0, {10});
    WriteSet(1, {11});
    WriteSet(12, {12, 13});
    for (int32_t setId : {0, 12}) {
        SCOPED_TRACE(setId);
        services::RemoteConfig::Restart();
        services::RemoteConfig::SetDefaultsAsync(nlohmann::ordered_json{{"cfg_levels_set", setId}});
        engine::LogCapture log;
        Mgr().LoadLevel();
        EXPECT_EQ(Mgr().LoadedSetId(), setId);
        EXPECT_EQ(Widths(Mgr()), (setId == 0 ? std::vector<int32_t>{10} : std::vector<int32_t>{12, 13}));
        EXPECT_EQ(Mgr().LevelCount(),
                  int32_t(Mgr().GameLevels().size()));  // loading again replaced, not appended
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(GameLevelMgr::LevelSetPath(1), "Data/GameLevels_1");
}

TEST_F(GameLevelMgrTest, UnusableSetFallsBackToSetOneWithOneLine) {
    WriteSet(1, {11, 12});
    Write(GameLevelMgr::LevelSetPath(8), "not json\n\n");
    WriteSet(9, {2000000000, -1, 16});
    std::string binary = "\x89PNG";
    binary += '\0';
    binary += "\xff\xfe";
    Write(GameLevelMgr::LevelSetPath(6), binary);
    struct Case {
        int32_t setId;
        int lines;  // logged in all
    } cases[] = {
        {7, 1},  // missing: the fallback line only
        {8, 3},  // two damaged lines, then the fallback line
        {6, 2},  // not a text at all: one damaged line, then the fallback line
        {9, 4},  // three levels that break a rule, then the fallback line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setId);
        engine::LogCapture log;
        Mgr().LoadLevelSet(c.setId);
        EXPECT_EQ(Mgr().LoadedSetId(), 1);
        EXPECT_EQ(Widths(Mgr()), (std::vector<int32_t>{11, 12}));
        ASSERT_EQ(int(log.Lines().size()), c.lines);
        const std::string& last = log.Lines().back();
        EXPECT_NE(last.find(GameLevelMgr::LevelSetPath(c.setId)), std::string::npos) << last;
        EXPECT_NE(last.find("Data/GameLevels_1"), std::string::npos) << last;
    }

    // Without set 1 there is nothing to play, and look-ups say so.
    std::filesystem::remove(root_ + "/assets/Data/GameLevels_1.txt");
    engine::Resources::ClearCache();
    engine::LogCapture log;
    Mgr().LoadLevelSet(7);
    EXPECT_EQ(Mgr().LevelCount(), 0);
    EXPECT_EQ(Mgr().LoadedSetId(), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(Mgr().GetLevelByIndex(1), nullptr);
}

// Every level the game loads is checked with the level tool's rules: a level
// that breaks one is left out with one line naming the file, the line and
// the rule, and the next valid level takes its place.
TEST_F(GameLevelMgrTest, LevelsThatBreakARuleAreSkippedWithTheirLine) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* rule;  // a part of the log line
    };
    auto group = [](Json& level, int i) -> Json& { return level["LevelGroups"][std::size_t(i)]; };
    const Case cases[] = {
        {"huge width", [](Json& l) { l["Width"] = 2000000000; },
         "larger side between 6 and 15: board is 2000000000 x 6"},
        {"width not a number", [](Json& l) { l["Width"] = "abc"; }, "level fields: Width is string"},
        {"negative width", [](Json& l) { l["Width"] = -6; }, "board is -6 x 6"},
        {"missing width", [](Json& l) { l.erase("Width"); }, "level fields: Width is missing"},
        {"fractional height", [](Json& l) { l["Height"] = 6.5; }, "level fields: Height is number"},
        {"too tall", [](Json& l) { l["Height"] = 16; }, "board is 6 x 16"},
        {"start group missing", [](Json& l) { l["AnimalsStartGroupId"] = 9; },
         "AnimalsStartGroupId 9 is not a group"},
        {"same start group", [](Json& l) { l["PlantsStartGroupId"] = 1; }, "both sides start in group 1"},
        {"cell far outside", [&](Json& l) { group(l, 1)["Groups"][0]["x"] = 2147483647; },
         "cell (2147483647, 0) of group 3 is outside the board"},
        {"cell in two groups",
         [&](Json& l) {
             group(l, 1)["Groups"].push_back({{"x", 1}, {"y", 0}});
         },
         "cell (1, 0) is in groups 1 and 3"},
        {"group id 0", [&](Json& l) { group(l, 1)["GroupId"] = 0; }, "group ids unique and positive"},
        {"group id -1", [&](Json& l) { group(l, 1)["GroupId"] = -1; }, "group ids unique and positive"},
        {"empty group", [&](Json& l) { group(l, 1)["Groups"] = Json::array(); }, "group 3 has no cell"},
        {"group in pieces",
         [&](Json& l) {
             group(l, 1)["Groups"].push_back({{"x", 5}, {"y", 0}});
         },
         "group 3 is not 4-connected"},
        {"group nobody reaches",
         [](Json& l) {
             l["LevelGroups"].push_back(
                 {{"GroupId", 4}, {"Groups", {{{"x", 5}, {"y", 5}}}}, {"ConnectedGroups", Json::array()}});
         },
         "1 group(s) cannot be reached from start group 1"},
        {"one-way neighbour", [&](Json& l) { group(l, 2)["ConnectedGroups"] = Json::array(); },
         "group 3 lists 2 but not the other way round"},
        {"neighbour that is no group", [&](Json& l) { group(l, 1)["ConnectedGroups"].push_back(7); },
         "group 3 lists 7, which is not a group"},
        {"neighbour listed twice", [&](Json& l) { group(l, 1)["ConnectedGroups"].push_back(2); },
         "group 3 lists 2 twice"},
        {"neighbours that do not touch", [&](Json& l) { group(l, 2)["Groups"][0]["x"] = 5; },
         "groups 3 and 2 are listed as neighbours but do not touch"},
        // The player's start borders only the plants' start.
        {"no first claim", [](Json& l) { l["PlantsStartGroupId"] = 3; }, "player has a first claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json bad = GoodLevel();
        c.breakIt(bad);
        Json first = GoodLevel(), last = GoodLevel();
        last["Width"] = 7;
        Write(GameLevelMgr::LevelSetPath(1), first.dump() + "\n" + bad.dump() + "\n" + last.dump());
        engine::Resources::ClearCache();
        engine::LogCapture log;
        Mgr().LoadLevelSet(1);
        EXPECT_EQ(Mgr().LoadedSetId(), 1);
        EXPECT_EQ(Widths(Mgr()), (std::vector<int32_t>{6, 7}));
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_EQ(line.rfind("Data/GameLevels_1: line 2: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.rule), std::string::npos) << line;
        EXPECT_NE(line.find("level skipped"), std::string::npos) << line;
    }
}

TEST_F(GameLevelMgrTest, KeyListsStayWithTheirBoardsPastADamagedLine) {
    Write(GameLevelMgr::LevelSetPath(1), LevelLine(6) + "\n{oops\n" + LevelLine(8));
    Write(GameLevelMgr::kCoinLevelsPath, "0\n5\n4, 7\n");
    engine::LogCapture log;
    Mgr().LoadLevelSet(1);
    Mgr().LoadCoinLevels();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Data/GameLevels_1: line 2, column 2: ", 0), 0u) << log.Lines()[0];

    EXPECT_EQ(Mgr().LevelCount(), 2);
    EXPECT_EQ(Mgr().CoinPositionIndex(), (std::vector<std::vector<int32_t>>{{0}, {5}, {4, 7}}));
    ASSERT_NE(Mgr().GetLevelByIndex(2), nullptr);
    EXPECT_EQ(Mgr().GetLevelByIndex(2)->Width, 8);
    EXPECT_EQ(Mgr().GetCoinsPositionIndex(1), (std::vector<int32_t>{0}));
    EXPECT_EQ(Mgr().GetCoinsPositionIndex(2), (std::vector<int32_t>{4, 7}));  // line 3's keys, not line 2's
}

TEST_F(GameLevelMgrTest, LookupsAndIndicesOutsideTheSet) {
    WriteSet(1, {6, 7});
    Write(GameLevelMgr::kCoinLevelsPath, "3");
    Mgr().LoadLevelSet(1);
    Mgr().LoadCoinLevels();

    ASSERT_NE(Mgr().GetStartAnimalsGroup(2), nullptr);
    EXPECT_EQ(Mgr().GetStartAnimalsGroup(2)->GroupId, 1);
    EXPECT_EQ(Mgr().GetStartPlantsGroup(2)->GroupId, 2);
    EXPECT_EQ(Mgr().GetGroupById(1, 2), &Mgr().GameLevels()[0].LevelGroups[1]);
    EXPECT_EQ(Mgr().GetGroupById(1, 5), nullptr);

    engine::LogCapture log;
    EXPECT_EQ(Mgr().GetLevelByIndex(0), nullptr);
    EXPECT_EQ(Mgr().GetLevelByIndex(3), nullptr);
    EXPECT_EQ(Mgr().GetGroupById(3, 1), nullptr);
    EXPECT_TRUE(Mgr().GetCoinsPositionIndex(2).empty());  // the key file has one line only
    EXPECT_TRUE(Mgr().GetCoinsPositionIndex(-1).empty());
    EXPECT_EQ(log.Lines().size(), 5u);  // one line each

    // No key file: every board goes without keys, said once.
    std::filesystem::remove(root_ + "/assets/Data/CoinLevels.txt");
    engine::Resources::ClearCache();
    log.Clear();
    Mgr().LoadCoinLevels();
    EXPECT_TRUE(Mgr().CoinPositionIndex().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace pawtrove::test
