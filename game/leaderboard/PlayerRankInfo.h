#pragma once
// One row of the rank list as the screen shows it, and which figure the rows
// show. Rows start as copies of the server's rows (RankResultData) and are
// then numbered and marked by RankData on the main thread.
#include <cstdint>
#include <string>

namespace pawtrove {

// Which figure a displayed row shows.
enum class RankType : int32_t { Blocks = 0, Level = 1, BlocksInWeek = 2 };

struct PlayerRankInfo {
    std::string UserId;
    std::string Country;  // three-letter ISO code
    std::string Nickname;
    int32_t Level = 0;
    int32_t Blocks = 0;
    int32_t BlocksInWeek = 0;
    int32_t RankWeek = 0;    // kept for the row's shape; always 0
    int32_t PlayerRank = 0;  // the displayed rank, from 1
    bool IsPlayerSelf = false;

    bool operator==(const PlayerRankInfo&) const = default;
};

}  // namespace pawtrove
