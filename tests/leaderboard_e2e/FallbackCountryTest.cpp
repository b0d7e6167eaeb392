// A device that names no region: the player is listed under the "unknown"
// country code, and the server takes that player's row and answers the
// country list for it, as for any other country. Week 44 is this test's.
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

// Runs the game's leaderboard link in-process against a live server. A request only makes progress
// as frames run, so a test issues one, calls WaitForLink, then looks at the outcome.
class FallbackCountryTest : public RankBed {
  protected:
    // Stays null when there is no server to test against; TearDown reads that as "RankBed was
    // never set up".
    const LeaderboardServer* server = nullptr;

    void SetUp() override {
        server = LeaderboardServer::Get();
        if (!server) {
            // A recorded problem with the server fails the test; only a server that was never
            // configured skips it.
            if (!LeaderboardServer::Problem().empty()) FAIL() << LeaderboardServer::Problem();
            GTEST_SKIP() << "PAWTROVE_LEADERBOARD_CONFIG is not set: start a server with "
                            "server/leaderboard/start DIR and set it to DIR/settings.json";
        }
        RankBed::SetUp();
        // Loaded ahead of Init, and asserted, so the link is not initialised without this server's
        // settings.
        ASSERT_TRUE(engine::Settings::LoadText(server->settings.dump()));
        MySqlConnectMgr::Instance().Init();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp skipped or failed.
        if (!server) return;
        // Lets a running exchange finish while the settings and the bed still exist.
        WaitForLink();
        engine::Settings::Clear();
        RankBed::TearDown();
    }

    // Frames until the exchange has ended and its results were drained
    // (bounded, so a hang fails instead of holding the test).
    void WaitForLink() {
        MySqlConnectMgr& link = MySqlConnectMgr::Instance();
        // 3000 rounds of 10 ms give the 30 s named in the message.
        for (int i = 0; i < 3000 && link.ExchangeRunning(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        // A failed assertion returns from this helper only; the calling test carries on, already
        // marked as failed.
        ASSERT_FALSE(link.ExchangeRunning()) << "the exchange did not end within 30 s";
        // The exchange may end just after the loop's last frame, or before the loop starts, so one
        // more frame drains its results.
        Frame();
    }
};

TEST_F(FallbackCountryTest, APlayerWithTheUnknownCodeWritesARowAndReadsTheCountryList) {
    const std::string week = "44";
    // Emptying the week also removes the player's own row from an earlier run. Hans, at 800, would
    // rank between Wanderer (900) and the player (300), so a list that ignored the country would
    // show him.
    SqlResult r = server->Admin(
        "DELETE FROM WeekRank WHERE RankYear = RankWeekYear(" + week + ") AND RankWeek = " + week +
        ";\n"
        "INSERT INTO WeekRank (RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, "
        "LevelReachedAt, BlocksInWeekReachedAt, UpdatedAt) VALUES "
        "(RankWeekYear(" + week + "), " + week + ", 'f0000000-0000-4000-8000-000000000001', 'XXX', 'Wanderer', "
        "9, 900, 900, NOW(6), NOW(6), NOW(6)), "
        "(RankWeekYear(" + week + "), " + week + ", 'f0000000-0000-4000-8000-000000000002', 'DEU', 'Hans', "
        "9, 800, 800, NOW(6), NOW(6), NOW(6));");
    ASSERT_TRUE(r.Ok()) << r.err;

    // What start-up stores on a first launch without a region.
    PlayerPrefsManager::SetPlayerCountry(CountryCode::ForLaunch("", ""));
    ASSERT_EQ(PlayerPrefsManager::PlayerCountry(), "XXX");
    PlayerPrefsManager::SetPlayerCurrentWeek(44);
    PlayerPrefsManager::SetPlayerNickname("Me");
    PlayerPrefsManager::SetSetedNickname(1);
    PlayerPrefsManager::SetCurrentLevel(5);
    PlayerPrefsManager::SetPlayerTotalGetedBlocks(300);
    PlayerPrefsManager::SetPlayerTotalGetedBlocksInWeek(300);
    // Starting from 0 means the 1 expected below was set during this upload.
    PlayerPrefsManager::SetPlayerUpdatedRankInfo(0);

    DatabaseMgr::Instance().InsertOrUpdatePlayerInfoToMySql();
    WaitForLink();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 1) << "the server refused the row";
    SqlResult row = server->Admin("SELECT Country, Nickname, BlocksInWeek FROM WeekRank WHERE UserId = '" +
                                  std::string(kSelf) + "' AND RankWeek = " + week + ";");
    ASSERT_TRUE(row.Ok()) << row.err;
    // One tab-separated line in full, so a missing or second row fails too.
    EXPECT_EQ(row.out, "XXX\tMe\t300\n");

    UIManager::ShowUI(UITagType::UIRank);
    // The opening fetch has to end before the tap, since a fetch asked for during an exchange is
    // dropped.
    WaitForLink();
    Tap("CountryTapBtn");
    WaitForLink();
    // With Hans filtered out, the player is second, not third.
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", "Wanderer", "", "900", false}, {"# 2", "Me", "", "300", true}}));
    EXPECT_EQ(TextOf(Node(UITagType::UIRank, "Root/AreaTabs/CountryTapBtn/CountryTextSelected")), "XXX");
}

}  // namespace
}  // namespace pawtrove::test
