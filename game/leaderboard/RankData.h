#pragma once
// Turns a fetched top list into the list the rank screen shows: marks the
// player's own row, names players who never chose a nickname, and cuts a long
// list down to the top rows and the player's neighbourhood, adding the
// player's own row when the server did not list the player.
//
// Main thread only (it reads the save store).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/leaderboard/PlayerRankInfo.h"

namespace pawtrove {

class RankData {
  public:
    // Rows to display; an empty entry is the separator between the top of
    // the list and the player's neighbourhood.
    std::vector<std::optional<PlayerRankInfo>> RankScores;
    // Entries of RankScores, separators included.
    int32_t RankCount = 0;

    // The list the rank screen currently shows (set when it starts a load).
    static inline std::shared_ptr<RankData> Shown;

    // How many top rows a long list keeps before the separator, and how the
    // neighbourhood reaches around the player.
    static constexpr int32_t kTopRows = 10;
    static constexpr int32_t kRowsAbove = 4;
    static constexpr int32_t kRowsBelow = 5;
    // A player ranked this high sees the top kShortListRows rows unbroken.
    static constexpr int32_t kNearTopRank = 20;
    static constexpr int32_t kShortListRows = 50;
    // The server is asked for this many rows; a player not among them ranks
    // just below.
    static constexpr int32_t kFetchedRows = 100;

    // Numbers the rows 1.. in fetched order, marks the player's own row and
    // names "null" nicknames "Player" + the first 5 characters of the user
    // id, in place. playerIndex is the player's rank, or -1 when absent.
    static std::vector<PlayerRankInfo>& SetPlayersRank(std::vector<PlayerRankInfo>& rankData,
                                                       int32_t& playerIndex);

    // Rebuilds RankScores (and RankCount) from a fetched list.
    void GetRankScores(std::vector<PlayerRankInfo> rankData);
};

// One fetch slot of the rank screen: its own list, and whether the fetch
// has delivered since it was started.
class RankDataFetchInfo {
  public:
    std::shared_ptr<::pawtrove::RankData> RankData = std::make_shared<::pawtrove::RankData>();
    bool Completed = false;

    void InitToUnfetched() { Completed = false; }
    bool FetchCompleted() const { return Completed; }
};

}  // namespace pawtrove
