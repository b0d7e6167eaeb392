/*
 * Numbers a fetched list in place, then rebuilds the display list from it. SetPlayersRank must run
 * first, since the rank it reports decides which rows are copied. The list arrives by value, so
 * the caller's rows stay unnumbered.
 */
#include "game/leaderboard/RankData.h"
#include "engine/core/Globals.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"

namespace pawtrove {

namespace {
constexpr const char* kNoNickname = "null";
constexpr size_t kIdPrefixLength = 5;
}  // namespace

std::vector<PlayerRankInfo>& RankData::SetPlayersRank(std::vector<PlayerRankInfo>& rankData,
                                                      int32_t& playerIndex) {
    playerIndex = -1;
    const std::string self = PlayerPrefsManager::PlayerGuid();
    for (size_t i = 0; i < rankData.size(); ++i) {
        PlayerRankInfo& row = rankData[i];
        row.IsPlayerSelf = row.UserId == self;
        // Shorter ids are used whole, because substr stops at the end of the string.
        if (row.Nickname == kNoNickname) row.Nickname = "Player" + row.UserId.substr(0, kIdPrefixLength);
        row.PlayerRank = int32_t(i) + 1;
        if (row.IsPlayerSelf) playerIndex = int32_t(i) + 1;
    }
    return rankData;
}

void RankData::GetRankScores(std::vector<PlayerRankInfo> rankData) {
    RankScores.clear();
    int32_t rank = -1;
    SetPlayersRank(rankData, rank);
    const int32_t n = int32_t(rankData.size());
    // Rows by rank, 1-based and inclusive, clipped to what was fetched.
    auto addRows = [&](int32_t from, int32_t to) {
        // Clipping lets callers pass ranges beyond the list: for rank 98 of 100, the range 99 to
        // 103 adds just 99 and 100.
        for (int32_t r = std::max(from, 1); r <= std::min(to, n); ++r)
            RankScores.emplace_back(rankData[size_t(r - 1)]);
    };

    // With 100 rows and no player this gives 1 to 10, a separator, 96 to 100 and an own row passed
    // rank 101; an empty list gives just the own row, with rank 1.
    if (rank == -1) {
        if (n < kFetchedRows) {
            addRows(1, n);
        } else {
            addRows(1, kTopRows);
            RankScores.emplace_back(std::nullopt);
            addRows(n - kRowsAbove, n);
        }
        // Not listed: the player ranks just below what came back. A row not
        // written this week shows nothing of older weeks' progress.
        const bool notWrittenThisWeek = PlayerPrefsManager::PlayerUpdatedRankInfo() == 0;
        RankScores.emplace_back(
            DatabaseMgr::GetPlayerRankInfo(notWrittenThisWeek, std::min(n, kFetchedRows) + 1));
    } else if (rank <= kNearTopRank) {
        addRows(1, kShortListRows);
    } else {
        // Rank 21 is the first to get here. It shows 1 to 10, a separator, then 17 to 21 and 22 to
        // 26, so the two blocks cannot overlap.
        addRows(1, kTopRows);
        RankScores.emplace_back(std::nullopt);
        addRows(rank - kRowsAbove, rank);
        addRows(rank + 1, rank + kRowsBelow);
    }
    RankCount = int32_t(RankScores.size());
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::RankData", [] { RankData::Shown.reset(); });
}  // namespace

}  // namespace pawtrove
