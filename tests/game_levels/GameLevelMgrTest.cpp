// Loading the level set named by the remote configuration, the fallback to
// set 1, damaged lines, key lists that stay with their boards, and look-ups.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/puzzle/GameLevelMgr.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/RemoteConfig.h"

namespace pawtrove::test {
namespace {

using GameLevel::GameLevelMgr;

// A level line whose width tells the levels apart; group 1 is the player's
// start, group 2 the plants'.
std::string LevelLine(int width) {
    return R"({"PlantsStartGroupId":2,"AnimalsStartGroupId":1,"Width":)" + std::to_string(width) +
           R"(,"Height":6,"LevelGroups":[{"GroupId":1,"Groups":[{"x":0,"y":0}],"ConnectedGroups":[2]},)"
           R"({"GroupId":2,"Groups":[{"x":1,"y":0}],"ConnectedGroups":[1]}]})";
}

class GameLevelMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        std::string pattern = "/tmp/pawtrove-levels-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top_ = pattern;
        std::filesystem::create_directories(top_ + "/assets/Data");
        std::filesystem::create_directories(top_ + "/data");
        savedAssets_ = engine::Paths::AssetsDir();
        engine::Paths::SetAssetsDir(top_ + "/assets");
        engine::Paths::SetDataDir(top_ + "/data");
        engine::Resources::ClearCache();
        services::AnalyticsPlatform::Restart();
        services::RemoteConfig::Restart();
    }
    void TearDown() override {
        services::RemoteConfig::Restart();
        engine::Resources::ClearCache();
        engine::Paths::SetAssetsDir(savedAssets_);
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
        engine::Log::SetEcho(true);
    }

    void Write(const std::string& resource, const std::string& text) {
        std::ofstream out(top_ + "/assets/" + resource + ".txt", std::ios::binary | std::ios::trunc);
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

    GameLevelMgr mgr_;  // a fresh manager per test; the game uses Instance()
    std::string top_, savedAssets_;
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
        mgr_.LoadLevel();
        EXPECT_EQ(mgr_.LoadedSetId(), setId);
        EXPECT_EQ(Widths(mgr_), (setId == 0 ? std::vector<int32_t>{10} : std::vector<int32_t>{12, 13}));
        EXPECT_EQ(mgr_.LevelCount(), int32_t(mgr_.GameLevels().size()));  // loading again replaced, not appended
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(GameLevelMgr::LevelSetPath(1), "Data/GameLevels_1");
}

TEST_F(GameLevelMgrTest, UnusableSetFallsBackToSetOneWithOneLine) {
    WriteSet(1, {11, 12});
    Write(GameLevelMgr::LevelSetPath(8), "not json\n\n");
    struct Case {
        int32_t setId;
        int lines;  // logged in all
    } cases[] = {
        {7, 1},  // missing: the fallback line only
        {8, 3},  // two damaged lines, then the fallback line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setId);
        engine::LogCapture log;
        mgr_.LoadLevelSet(c.setId);
        EXPECT_EQ(mgr_.LoadedSetId(), 1);
        EXPECT_EQ(Widths(mgr_), (std::vector<int32_t>{11, 12}));
        ASSERT_EQ(int(log.Lines().size()), c.lines);
        const std::string& last = log.Lines().back();
        EXPECT_NE(last.find(GameLevelMgr::LevelSetPath(c.setId)), std::string::npos) << last;
        EXPECT_NE(last.find("Data/GameLevels_1"), std::string::npos) << last;
    }

    // Without set 1 there is nothing to play, and look-ups say so.
    std::filesystem::remove(top_ + "/assets/Data/GameLevels_1.txt");
    engine::Resources::ClearCache();
    engine::LogCapture log;
    mgr_.LoadLevelSet(7);
    EXPECT_EQ(mgr_.LevelCount(), 0);
    EXPECT_EQ(mgr_.LoadedSetId(), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(mgr_.GetLevelByIndex(1), nullptr);
}

TEST_F(GameLevelMgrTest, KeyListsStayWithTheirBoardsPastADamagedLine) {
    Write(GameLevelMgr::LevelSetPath(1), LevelLine(1) + "\n{oops\n" + LevelLine(3));
    Write(GameLevelMgr::kCoinLevelsPath, "0\n5\n4, 7\n");
    engine::LogCapture log;
    mgr_.LoadLevelSet(1);
    mgr_.LoadCoinLevels();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Data/GameLevels_1: line 2, column 2: ", 0), 0u) << log.Lines()[0];

    EXPECT_EQ(mgr_.LevelCount(), 2);
    EXPECT_EQ(mgr_.CoinPositionIndex(), (std::vector<std::vector<int32_t>>{{0}, {5}, {4, 7}}));
    ASSERT_NE(mgr_.GetLevelByIndex(2), nullptr);
    EXPECT_EQ(mgr_.GetLevelByIndex(2)->Width, 3);
    EXPECT_EQ(mgr_.GetCoinsPositionIndex(1), (std::vector<int32_t>{0}));
    EXPECT_EQ(mgr_.GetCoinsPositionIndex(2), (std::vector<int32_t>{4, 7}));  // line 3's keys, not line 2's
}

TEST_F(GameLevelMgrTest, LookupsAndIndicesOutsideTheSet) {
    WriteSet(1, {6, 7});
    Write(GameLevelMgr::kCoinLevelsPath, "3");
    mgr_.LoadLevelSet(1);
    mgr_.LoadCoinLevels();

    ASSERT_NE(mgr_.GetStartAnimalsGroup(2), nullptr);
    EXPECT_EQ(mgr_.GetStartAnimalsGroup(2)->GroupId, 1);
    EXPECT_EQ(mgr_.GetStartPlantsGroup(2)->GroupId, 2);
    EXPECT_EQ(mgr_.GetGroupById(1, 2), &mgr_.GameLevels()[0].LevelGroups[1]);
    EXPECT_EQ(mgr_.GetGroupById(1, 5), nullptr);

    engine::LogCapture log;
    EXPECT_EQ(mgr_.GetLevelByIndex(0), nullptr);
    EXPECT_EQ(mgr_.GetLevelByIndex(3), nullptr);
    EXPECT_EQ(mgr_.GetGroupById(3, 1), nullptr);
    EXPECT_TRUE(mgr_.GetCoinsPositionIndex(2).empty());  // the key file has one line only
    EXPECT_TRUE(mgr_.GetCoinsPositionIndex(-1).empty());
    EXPECT_EQ(log.Lines().size(), 5u);  // one line each

    // No key file: every board goes without keys, said once.
    std::filesystem::remove(top_ + "/assets/Data/CoinLevels.txt");
    engine::Resources::ClearCache();
    log.Clear();
    mgr_.LoadCoinLevels();
    EXPECT_TRUE(mgr_.CoinPositionIndex().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace pawtrove::test
