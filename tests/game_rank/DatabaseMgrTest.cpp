// The rank data access without a server: the result slots' hand-over, what
// a fetch does before it reaches the link, and the upload hook of the play
// flow. The exchanges themselves are covered against the real server in
// tests/leaderboard_rank.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/MySqlResultCommand.h"
#include "game/puzzle/PlayMgr.h"

using namespace pawtrove;

namespace {

// Rows in these tests are told apart by nickname alone; the other fields keep their defaults.
PlayerRankInfo Named(const std::string& nickname) {
    PlayerRankInfo r;
    r.Nickname = nickname;
    return r;
}

class DatabaseMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No deployment settings: the link has no connection, and every
        // exchange request fails at once, on this thread.
        engine::Globals::ResetAll();
        engine::Log::SetEcho(false);
        MySqlConnectMgr::Instance().Init();
        engine::Log::SetEcho(true);
    }
    void TearDown() override {
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
    }
    // A fresh one after the reset in SetUp.
    static DatabaseMgr& Db() { return DatabaseMgr::Instance(); }
};

TEST_F(DatabaseMgrTest, ASlotHandsEachListOverOnceAndALaterListReplacesAnUntakenOne) {
    DatabaseMgr::ResultSlot slot;
    EXPECT_FALSE(slot.HasList());
    EXPECT_EQ(slot.Take(), nullptr);

    // Two stores with no take between them. The lengths differ, so the size tells the outcomes
    // apart: 2 means replaced, 1 would mean the old list was kept, 3 that the lists were joined.
    slot.Store({Named("old")});
    slot.Store({Named("new"), Named("er")});
    ASSERT_TRUE(slot.HasList());
    std::unique_ptr<DatabaseMgr::RankList> list = slot.Take();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Nickname, "new");
    EXPECT_FALSE(slot.HasList());
    EXPECT_EQ(slot.Take(), nullptr);

    // An empty answer is still an answer.
    slot.Store({});
    list = slot.Take();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST_F(DatabaseMgrTest, ListsStoredOnAWorkerArriveWholeOnTheMainThread) {
    // Each list is complete when published: every row names the list's length.
    DatabaseMgr::ResultSlot slot;
    constexpr int kLists = 2000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int n = 1; n <= kLists; ++n) {
            // Cycles through 1 to 50 and is never 0: n = 1 gives 2, n = 49 gives 50, n = 50 gives
            // 1. For n = 3 the list is four rows, each named "4".
            const size_t size = size_t(n % 50 + 1);
            slot.Store(DatabaseMgr::RankList(size, Named(std::to_string(size))));
        }
        done = true;
    });
    int taken = 0;
    // A failed ASSERT leaves only this lambda, which is enough to keep front() and back() off an
    // empty list.
    auto check = [&](const DatabaseMgr::RankList& list) {
        ++taken;
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().Nickname, std::to_string(list.size()));
        EXPECT_EQ(list.back().Nickname, std::to_string(list.size()));
    };
    // Polls without waiting. The worker may replace a list before it is taken, so the number taken
    // can be far below kLists.
    while (!done)
        if (std::unique_ptr<DatabaseMgr::RankList> list = slot.Take()) check(*list);
    // After the join no further Store can happen, so the take below sees the final state of the
    // slot.
    worker.join();
    // Whatever is left is whole too.
    std::unique_ptr<DatabaseMgr::RankList> last = slot.Take();
    if (last) check(*last);
    // Holds for any thread timing: the worker's last list is taken either in the loop or after the
    // join.
    EXPECT_GT(taken, 0);
    EXPECT_FALSE(slot.HasList());
}

TEST_F(DatabaseMgrTest, AFetchEmptiesEverySlotAndAFailedConnectionSetsTheFlag) {
    struct Case {
        const char* what;
        bool level;
        bool withCountry;
    };
    const Case cases[] = {
        {"world blocks", false, false},
        {"country blocks", false, true},
        {"world level", true, false},
        {"country level", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (DatabaseMgr::ResultSlot* s : {&Db().GetedBlocksRankData, &Db().GetedBlocksCountryRankData,
                                           &Db().GetedLevelRankData, &Db().GetedLevelCountryRankData})
            s->Store({Named("stale")});
        Db().GetRankDataFailed = true;  // a flag from an earlier fetch is cleared first
        int failed = 0;
        auto failAct = [&] {
            ++failed;
            EXPECT_FALSE(Db().GetRankDataFailed.load()) << "the flag was not cleared before the fetch";
            Db().GetRankDataFailed = true;
        };
        if (c.level)
            Db().GetTopLevelInfo(100, c.withCountry, failAct);
        else
            Db().GetTopBlocksInfo(100, c.withCountry, failAct);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(Db().GetRankDataFailed.load());
        EXPECT_FALSE(Db().GetedBlocksRankData.HasList());
        EXPECT_FALSE(Db().GetedBlocksCountryRankData.HasList());
        EXPECT_FALSE(Db().GetedLevelRankData.HasList());
        EXPECT_FALSE(Db().GetedLevelCountryRankData.HasList());
    }
}

TEST_F(DatabaseMgrTest, WritesWithoutAConnectionChangeNothing) {
    PlayerPrefsManager::SetPlayerUpdatedRankInfo(0);
    Db().InsertOrUpdatePlayerInfoToMySql();
    Db().UpdateNickname();
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 0);
}

TEST_F(DatabaseMgrTest, TheOwnRowComesFromTheSaveStore) {
    PlayerPrefsManager::SetPlayerGuid("7a000000-0000-4000-8000-000000000007");
    PlayerPrefsManager::SetPlayerCountry("JPN");
    // Level and the two block counts all differ, so a mix-up between fields fails the checks.
    PlayerPrefsManager::SetCurrentLevel(12);
    PlayerPrefsManager::SetPlayerTotalGetedBlocks(340);
    PlayerPrefsManager::SetPlayerTotalGetedBlocksInWeek(56);
    // No nickname chosen: the stored default goes out as it is.
    PlayerRankInfo own = DatabaseMgr::GetPlayerRankInfo(false, 7);
    EXPECT_EQ(own.UserId, "7a000000-0000-4000-8000-000000000007");
    EXPECT_EQ(own.Country, "JPN");
    // The four-letter text, not a null pointer or an empty string.
    EXPECT_EQ(own.Nickname, "null");
    EXPECT_EQ(own.Level, 12);
    EXPECT_EQ(own.Blocks, 340);
    EXPECT_EQ(own.BlocksInWeek, 56);
    EXPECT_EQ(own.RankWeek, 0);
    EXPECT_EQ(own.PlayerRank, 7);
    EXPECT_TRUE(own.IsPlayerSelf);

    // Passing true zeroes the level and both block counts but keeps the user id; the rank is again
    // simply the number passed in.
    PlayerRankInfo reset = DatabaseMgr::GetPlayerRankInfo(true, 101);
    EXPECT_EQ(reset.Level, 0);
    EXPECT_EQ(reset.Blocks, 0);
    EXPECT_EQ(reset.BlocksInWeek, 0);
    EXPECT_EQ(reset.PlayerRank, 101);
    EXPECT_EQ(reset.UserId, own.UserId);
}

TEST_F(DatabaseMgrTest, ThePlayFlowUploadsThroughTheRankData) {
    // Emptied first, so the assertion below proves that ConnectPlayFlow set the hook.
    PlayMgr::Instance().UploadPlayerRecord = nullptr;
    DatabaseMgr::ConnectPlayFlow();
    ASSERT_TRUE(PlayMgr::Instance().UploadPlayerRecord);
    engine::LogCapture log;
    PlayMgr::Instance().UploadPlayerRecord();  // no connection: quietly nothing
    EXPECT_EQ(log.Count("not connected"), 0);
    // PlayMgr outlives the test and TearDown does not touch its hook.
    PlayMgr::Instance().UploadPlayerRecord = nullptr;
}

}  // namespace
