#pragma once
// One row of a rank query, in the server's column order: user id, country,
// nickname, level, blocks, blocks in week. A plain record owned by the list
// that carries it.
#include <cstdint>
#include <string>

namespace pawtrove {

struct RankResultData {
    std::string UserId;
    std::string Country;
    std::string Nickname;
    int32_t Level = 0;
    int32_t Blocks = 0;
    int32_t BlocksInWeek = 0;

    bool operator==(const RankResultData&) const = default;
};

}  // namespace pawtrove
