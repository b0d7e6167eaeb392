// Building the displayed list from a fetched top list: the cuts around the
// player, the appended own row, the naming of players without a nickname,
// and the player's own row from the save store.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/RankData.h"

using namespace pawtrove;

namespace {

// The tests hand RankData rows as the server would send them and compare the displayed list with
// the ranks expected. The player is recognised by user id: the fixture stores kSelf as the
// player's guid, and Fetched gives the same id to the row at playerRank. When no row has it, the
// own row is built from the save store values set in SetUp. Lists are reduced to plain rank
// numbers before comparing, so an expected list can be written as ranges.
const std::string kSelf = "5e1f0000-0000-4000-8000-000000000001";

// Pads n to six digits after "0a", so the first group has the eight characters of a normal id: 7
// gives "0a000007-0000-...". The min keeps the subtraction from wrapping around when n has more
// than six digits. No result can equal kSelf, which starts with "5e".
std::string OtherId(int n) {
    std::string digits = std::to_string(n);
    return "0a" + std::string(6 - std::min<size_t>(6, digits.size()), '0') + digits +
           "-0000-4000-8000-000000000000";
}

// n rows ranked by the server; the player, when playerRank > 0, at that place.
std::vector<PlayerRankInfo> Fetched(int n, int playerRank) {
    std::vector<PlayerRankInfo> rows;
    for (int i = 1; i <= n; ++i) {
        PlayerRankInfo r;
        r.UserId = i == playerRank ? kSelf : OtherId(i);
        // The name carries the server's place, for the player's row too, so a test can tell from
        // "p17" that the entry ranked 17 is really the seventeenth row.
        r.Nickname = "p" + std::to_string(i);
        r.Country = "FRA";
        // Both figures fall as i grows, so the rows are in ranking order by level as well as by
        // blocks.
        r.Level = 1000 - i;
        r.BlocksInWeek = r.Blocks = 5000 - i;
        rows.push_back(r);
    }
    return rows;
}

// The ranks of the displayed entries, 0 for a separator.
std::vector<int> Ranks(const RankData& data) {
    std::vector<int> out;
    // A separator is an empty entry in RankScores. Real ranks start at 1, so 0 cannot be mistaken
    // for one.
    for (const auto& e : data.RankScores) out.push_back(e ? e->PlayerRank : 0);
    return out;
}

// Both ends are included: Span(17, 21) gives five ranks. With from greater than to the result is
// empty.
std::vector<int> Span(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Wipes the global state before and after each test, so stored values don't leak between tests.
// The level, total blocks and weekly blocks all differ (42, 900, 300), so a figure copied into the
// wrong field of the own row is noticed.
class RankDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        PlayerPrefsManager::SetPlayerGuid(kSelf);
        PlayerPrefsManager::SetPlayerCountry("DEU");
        PlayerPrefsManager::SetPlayerNickname("Me");
        PlayerPrefsManager::SetCurrentLevel(42);
        PlayerPrefsManager::SetPlayerTotalGetedBlocks(900);
        PlayerPrefsManager::SetPlayerTotalGetedBlocksInWeek(300);
        // With 1 the own row shows the stored figures; with 0 it shows zeros.
        PlayerPrefsManager::SetPlayerUpdatedRankInfo(1);
    }
    void TearDown() override { engine::Globals::ResetAll(); }
};

TEST_F(RankDataTest, TheListIsCutAroundThePlayerAndThePlayerIsAlwaysListed) {
    struct Case {
        const char* what;
        int fetched;
        int playerRank;  // -1: not among the rows
        std::vector<int> ranks;
        int selfAt;  // index of the player's own entry
    };
    // Without the player, up to 99 rows are kept whole and the own row follows. From 100 rows on,
    // the list is the first ten, a separator, the last five fetched and the own row: 10 + 1 + 5 +
    // 1 = 17 entries, own index 16. That row's rank stays 101 even after 120 rows. A player ranked
    // up to 20 gets the first 50 at most. From 21 on, the list is the first ten, a separator, the
    // player with the four ranks above and up to five below, so the own index is 10 + 1 + 4 = 15.
    const std::vector<Case> cases = {
        {"empty list: only the own row", 0, -1, {1}, 0},
        {"30 rows without the player", 30, -1, Span(1, 31), 30},
        {"99 rows without the player", 99, -1, Span(1, 100), 99},
        {"100 rows without the player", 100, -1, Join({Span(1, 10), {0}, Span(96, 100), {101}}), 16},
        {"more rows than asked for", 120, -1, Join({Span(1, 10), {0}, Span(116, 120), {101}}), 16},
        {"player first", 100, 1, Span(1, 50), 0},
        {"player at 20 of 100", 100, 20, Span(1, 50), 19},
        {"player at 20 of 30", 30, 20, Span(1, 30), 19},
        {"player at 21 of 100", 100, 21, Join({Span(1, 10), {0}, Span(17, 21), Span(22, 26)}), 15},
        {"player at 98 of 98", 98, 98, Join({Span(1, 10), {0}, Span(94, 98)}), 15},
        {"player at 97 of 99: the rows below run out", 99, 97,
         Join({Span(1, 10), {0}, Span(93, 97), Span(98, 99)}), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankData data;
        data.GetRankScores(Fetched(c.fetched, c.playerRank));
        EXPECT_EQ(Ranks(data), c.ranks);
        // RankCount includes the separator, so it is the number of entries to lay out and not the
        // number of players.
        EXPECT_EQ(data.RankCount, int(c.ranks.size()));
        for (size_t i = 0; i < data.RankScores.size(); ++i) {
            const auto& e = data.RankScores[i];
            if (!e) continue;
            // Comparing by index also proves that no second entry is marked as the player's own.
            EXPECT_EQ(e->IsPlayerSelf, int(i) == c.selfAt) << "entry " << i;
            // Every listed row is the server's row of that rank (or the own row).
            if (!e->IsPlayerSelf || c.playerRank > 0) {
                // An appended own row is left out of this check because its name is the stored
                // "Me", not a "p" name.
                EXPECT_EQ(e->Nickname, "p" + std::to_string(e->PlayerRank));
            }
        }
    }
}

TEST_F(RankDataTest, ANewRankingReplacesTheOldOne) {
    RankData data;
    data.GetRankScores(Fetched(100, -1));
    // The first list has 17 entries and the second 3, so anything left over from the first would
    // show in the ranks or the count.
    data.GetRankScores(Fetched(3, 2));
    EXPECT_EQ(Ranks(data), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.RankCount, 3);
}

TEST_F(RankDataTest, TheAppendedOwnRowShowsTheWeeksProgressOnlyOnceTheRowWasWritten) {
    for (int written : {0, 1}) {
        SCOPED_TRACE(written ? "written this week" : "not written since the week changed");
        PlayerPrefsManager::SetPlayerUpdatedRankInfo(written);
        RankData data;
        data.GetRankScores(Fetched(2, -1));
        // Two fetched rows and the appended own row, which therefore has index 2 and rank 3.
        ASSERT_EQ(data.RankCount, 3);
        const PlayerRankInfo& own = *data.RankScores[2];
        EXPECT_EQ(own.UserId, kSelf);
        EXPECT_EQ(own.Country, "DEU");
        EXPECT_EQ(own.Nickname, "Me");
        EXPECT_EQ(own.PlayerRank, 3);
        EXPECT_TRUE(own.IsPlayerSelf);
        // Only the three figures depend on the flag; id, country, nickname and rank are filled in
        // either way.
        EXPECT_EQ(own.Level, written ? 42 : 0);
        EXPECT_EQ(own.Blocks, written ? 900 : 0);
        EXPECT_EQ(own.BlocksInWeek, written ? 300 : 0);
    }
}

TEST_F(RankDataTest, PlayersWithoutANicknameAreNamedAfterTheirUserId) {
    struct Case {
        std::string nickname, userId, shown;
    };
    // Only the exact text "null" counts as having no nickname; other case or a trailing space
    // makes it a real name. The replacement is "Player" and the first five characters of the id,
    // so "abcdef12-..." becomes "Playerabcde".
    const std::vector<Case> cases = {
        {"null", "abcdef12-3456-4000-8000-000000000000", "Playerabcde"},
        {"Null", "abcdef12-3456-4000-8000-000000000000", "Null"},
        {"NULL", "abcdef12-3456-4000-8000-000000000000", "NULL"},
        {"null ", "abcdef12-3456-4000-8000-000000000000", "null "},
        {"Rex", "abcdef12-3456-4000-8000-000000000000", "Rex"},
        // A user id shorter than the prefix is used whole.
        {"null", "ab", "Playerab"},
    };
    std::vector<PlayerRankInfo> rows;
    for (const Case& c : cases) {
        PlayerRankInfo r;
        r.UserId = c.userId;
        r.Nickname = c.nickname;
        rows.push_back(r);
    }
    // Starts at a value that is no valid result, so the -1 below must have been written by the
    // call. It means that none of the rows has the player's id.
    int32_t playerIndex = 99;
    std::vector<PlayerRankInfo>& same = RankData::SetPlayersRank(rows, playerIndex);
    // The rows are renamed and ranked in place and the same vector is returned, so a caller's list
    // is changed by the call.
    EXPECT_EQ(&same, &rows);
    EXPECT_EQ(playerIndex, -1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].Nickname, cases[i].shown) << "nickname \"" << cases[i].nickname << "\"";
        EXPECT_EQ(rows[i].PlayerRank, int(i) + 1);
    }
}

TEST_F(RankDataTest, TheOwnStoredNicknameNullIsListedAsStoredWhenAppended) {
    // The own row is built from the save store, not from the server's rows,
    // so it is not renamed.
    PlayerPrefsManager::SetPlayerNickname("null");
    RankData data;
    data.GetRankScores({});
    // An assertion that stops the test, because the next lines read entry 0.
    ASSERT_EQ(data.RankCount, 1);
    EXPECT_EQ(data.RankScores[0]->Nickname, "null");
    EXPECT_EQ(data.RankScores[0]->PlayerRank, 1);
}

TEST(RankDataFetchInfoTest, StartsUnfetchedWithItsOwnList) {
    RankDataFetchInfo a, b;
    EXPECT_FALSE(a.FetchCompleted());
    ASSERT_TRUE(a.RankData);
    // Separate lists keep one fetch from overwriting what another has filled.
    EXPECT_NE(a.RankData, b.RankData);
    a.Completed = true;
    EXPECT_TRUE(a.FetchCompleted());
    a.InitToUnfetched();
    EXPECT_FALSE(a.FetchCompleted());
}

}  // namespace
