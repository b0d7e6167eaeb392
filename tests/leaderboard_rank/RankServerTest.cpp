// The player's record and the rank screens against the real leaderboard
// server: a write reaches the save store's flag at the next drain, and the
// world and country lists reach the screen's rows in the server's order.
// Each test owns a week number of its own (41-44) on the real clock.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/Settings.h"
#include "game/leaderboard/CountryCode.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/UIRank.h"
#include "tests/game_rank/RankBed.h"
#include "tests/leaderboard_db/LeaderboardServer.h"

namespace pawtrove::test {
namespace {

using leaderboard_test::LeaderboardServer;
using leaderboard_test::SqlResult;

std::string Guid(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-0000-4000-8000-%012x", 0x7b000000u + unsigned(n), unsigned(n));
    return buf;
}

class RankServerTest : public RankBed {
  protected:
    const LeaderboardServer* server = nullptr;

    void SetUp() override {
        LEADERBOARD_SERVER_OR_SKIP(server);
        RankBed::SetUp();
        ASSERT_TRUE(engine::Settings::LoadText(server->settings.dump()));
        MySqlConnectMgr::Instance().Init();
    }
    void TearDown() override {
        if (!server) return;
        WaitForLink();
        RankBed::TearDown();
    }

    void ClearWeek(int week) {
        SqlResult r = server->Admin("DELETE FROM WeekRank WHERE RankYear = RankWeekYear(" +
                                    std::to_string(week) + ") AND RankWeek = " + std::to_string(week) + ";");
        ASSERT_TRUE(r.Ok()) << r.err;
    }

    // Runs frames until the exchange has ended and its results were drained
    // (bounded, so a hang fails instead of holding the test).
    void WaitForLink() {
        MySqlConnectMgr& link = MySqlConnectMgr::Instance();
        for (int i = 0; i < 3000 && link.ExchangeRunning(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        ASSERT_FALSE(link.ExchangeRunning()) << "the exchange did not end within 30 s";
        Frame();
    }

    // Rows of other players, written as their games would.
    void Seed(int week, const std::vector<PlayerRankInfo>& rows) {
        int written = 0;
        MySqlConnectMgr::Instance().ConnectToMySql([&, rows, week] {
            for (const PlayerRankInfo& r : rows)
                MySqlConnectMgr::Instance().InsertOrUpdateRank(r.UserId, r.Country, r.Nickname, r.Level,
                                                               r.Blocks, r.BlocksInWeek, week,
                                                               [&] { ++written; });
        });
        WaitForLink();
        ASSERT_EQ(written, int(rows.size()));
    }

    void SetPlayer(int week, const std::string& nickname, int level, int blocks, int blocksInWeek) {
        PlayerPrefsManager::SetPlayerCurrentWeek(week);
        PlayerPrefsManager::SetPlayerNickname(nickname);
        PlayerPrefsManager::SetSetedNickname(1);
        PlayerPrefsManager::SetCurrentLevel(level);
        PlayerPrefsManager::SetPlayerTotalGetedBlocks(blocks);
        PlayerPrefsManager::SetPlayerTotalGetedBlocksInWeek(blocksInWeek);
    }
};

TEST_F(RankServerTest, ASuccessfulWriteSetsTheFlagAtTheNextDrainAndARefusedOneLeavesIt) {
    const int week = 41;
    ClearWeek(week);
    SetPlayer(week, "Pip", 7, 120, 80);
    // A player of its own: the rename below reaches every row of the player,
    // also the rows the other tests here write for kSelf at the same time.
    const std::string self = "5e1f0000-0000-4000-8000-0000000000a1";
    PlayerPrefsManager::SetPlayerGuid(self);
    PlayerPrefsManager::SetPlayerUpdatedRankInfo(0);

    // A nickname the server refuses (it keeps at most 32 characters): the
    // write is lost and the flag stays.
    PlayerPrefsManager::SetPlayerNickname(std::string(40, 'n'));
    DatabaseMgr::Instance().InsertOrUpdatePlayerInfoToMySql();
    WaitForLink();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 0);

    PlayerPrefsManager::SetPlayerNickname("Pip");
    DatabaseMgr::Instance().InsertOrUpdatePlayerInfoToMySql();
    MySqlConnectMgr& link = MySqlConnectMgr::Instance();
    // The exchange ends on the worker; what it hands back waits for a drain.
    for (int i = 0; i < 3000 && link.ExchangeRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(link.ExchangeRunning());
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 0) << "set before the main thread's drain";
    Frame();  // the start scene's result queue drains after the frame's updates
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 1);
    WaitForLink();

    SqlResult row =
        server->Admin("SELECT Country, Nickname, Level, Blocks, BlocksInWeek FROM WeekRank WHERE UserId = '" +
                      self + "' AND RankWeek = " + std::to_string(week) + ";");
    ASSERT_TRUE(row.Ok()) << row.err;
    EXPECT_EQ(row.out, "DEU\tPip\t7\t120\t80\n");

    // A renamed player's row follows.
    PlayerPrefsManager::SetPlayerNickname("Pip the Great");
    DatabaseMgr::Instance().UpdateNickname();
    WaitForLink();
    row = server->Admin("SELECT Nickname FROM WeekRank WHERE UserId = '" + self +
                        "' AND RankWeek = " + std::to_string(week) + ";");
    EXPECT_EQ(row.out, "Pip the Great\n");
}

TEST_F(RankServerTest, WorldAndCountryListsReachTheRowsInTheServersOrder) {
    const int week = 42;
    ClearWeek(week);
    Seed(week, {Row(Guid(1), "Ann", 40, 900, "FRA"), Row(Guid(2), "Bo", 10, 700, "DEU"),
                Row(Guid(3), "null", 60, 100, "DEU")});
    SetPlayer(week, "Me", 20, 500, 500);
    DatabaseMgr::Instance().InsertOrUpdatePlayerInfoToMySql();
    WaitForLink();
    ASSERT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 1);

    UIManager::ShowUI(UITagType::UIRank);
    WaitForLink();
    const std::string unnamed = "Player" + Guid(3).substr(0, 5);
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", "Ann", "", "900", false},
                                                  {"# 2", "Bo", "", "700", false},
                                                  {"# 3", "Me", "", "500", true},
                                                  {"# 4", unnamed, "", "100", false}}));

    Tap("CountryTapBtn");
    WaitForLink();
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", "Bo", "", "700", false},
                                                  {"# 2", "Me", "", "500", true},
                                                  {"# 3", unnamed, "", "100", false}}));

    Tap("LevelTapBtn");  // back to the world, by level
    WaitForLink();
    const std::string level = LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level");
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", unnamed, level + "60", "", false},
                                                  {"# 2", "Ann", level + "40", "", false},
                                                  {"# 3", "Me", level + "20", "", true},
                                                  {"# 4", "Bo", level + "10", "", false}}));
}

TEST_F(RankServerTest, APlayerMissingFromTheWeekIsAppendedWithNothingYet) {
    const int week = 43;
    ClearWeek(week);
    Seed(week, {Row(Guid(4), "Cy", 5, 50, "DEU")});
    // Totals from earlier weeks, but no row written since the week changed.
    SetPlayer(week, "Me", 30, 800, 0);
    PlayerPrefsManager::SetPlayerUpdatedRankInfo(0);
    UIManager::ShowUI(UITagType::UIRank);
    WaitForLink();
    EXPECT_EQ(ShownRows(),
              (std::vector<ShownRow>{{"# 1", "Cy", "", "50", false}, {"# 2", "Me", "", "0", true}}));
}

// A device that names no region: the player is listed under the "unknown"
// country code, and the server takes that player's row and answers the
// country list for it, as for any other country.
TEST_F(RankServerTest, APlayerWithTheUnknownCodeWritesARowAndReadsTheCountryList) {
    const std::string week = "44";
    SqlResult r = server->Admin(
        "DELETE FROM WeekRank WHERE RankYear = RankWeekYear(" + week + ") AND RankWeek = " + week +
        ";\n"
        "INSERT INTO WeekRank (RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, "
        "LevelReachedAt, BlocksInWeekReachedAt, UpdatedAt) VALUES "
        "(RankWeekYear(" +
        week + "), " + week +
        ", 'f0000000-0000-4000-8000-000000000001', 'XXX', 'Wanderer', "
        "9, 900, 900, NOW(6), NOW(6), NOW(6)), "
        "(RankWeekYear(" +
        week + "), " + week +
        ", 'f0000000-0000-4000-8000-000000000002', 'DEU', 'Hans', "
        "9, 800, 800, NOW(6), NOW(6), NOW(6));");
    ASSERT_TRUE(r.Ok()) << r.err;

    // What start-up stores on a first launch without a region.
    PlayerPrefsManager::SetPlayerCountry(CountryCode::ForLaunch("", ""));
    ASSERT_EQ(PlayerPrefsManager::PlayerCountry(), "XXX");
    SetPlayer(44, "Me", 5, 300, 300);
    PlayerPrefsManager::SetPlayerUpdatedRankInfo(0);

    DatabaseMgr::Instance().InsertOrUpdatePlayerInfoToMySql();
    WaitForLink();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 1) << "the server refused the row";
    SqlResult row = server->Admin("SELECT Country, Nickname, BlocksInWeek FROM WeekRank WHERE UserId = '" +
                                  std::string(kSelf) + "' AND RankWeek = " + week + ";");
    ASSERT_TRUE(row.Ok()) << row.err;
    EXPECT_EQ(row.out, "XXX\tMe\t300\n");

    UIManager::ShowUI(UITagType::UIRank);
    WaitForLink();
    Tap("CountryTapBtn");
    WaitForLink();
    EXPECT_EQ(ShownRows(),
              (std::vector<ShownRow>{{"# 1", "Wanderer", "", "900", false}, {"# 2", "Me", "", "300", true}}));
    EXPECT_EQ(TextOf(Node(UITagType::UIRank, "Root/AreaTabs/CountryTapBtn/CountryTextSelected")), "XXX");
}

}  // namespace
}  // namespace pawtrove::test
