#pragma once
// Made-up weeks of the leaderboard: players with skewed figures (most have
// a little, a few have a lot), many ties at the top, twenty countries of
// very different sizes, and nicknames in several scripts. The same seed
// always makes the same rows.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lbbench {

// The twenty countries, largest first.
extern const char* const kCountries[20];

struct WeekRow {
    std::string UserId;
    int Country = 0;  // index into kCountries
    std::string Nickname;
    int Level = 0;
    int Blocks = 0;
    int BlocksInWeek = 0;
    // Seconds since 1970 (the server's local time, as DATETIME values).
    int64_t LevelReachedAt = 0;
    int64_t BlocksInWeekReachedAt = 0;
    bool InOtherWeek = false;  // the player has a row in the other week too
};

class WeekRows {
  public:
    explicit WeekRows(uint64_t seed) : rng_(seed) {}

    // A random lower-case hyphenated GUID (version 4).
    std::string NewUserId();
    // `users` ids, all different.
    std::vector<std::string> NewUserIds(size_t users);
    // One player's row of a week that starts (Monday 00:00) at `weekStart`.
    // Times fall on every fourth hour, so equal figures often share their
    // time and the user id decides.
    WeekRow Make(const std::string& userId, int64_t weekStart);
    std::string NewNickname();
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  private:
    double U() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    std::mt19937_64 rng_;
};

// Seconds since 1970 of Monday 00:00 of the game's week `week` of `year`
// (week 1 is the week, Monday first, that holds 1 January).
int64_t WeekStart(int year, int week);

// "YYYY-MM-DD HH:MM:SS"
std::string DateTimeText(int64_t seconds);

// One line of LOAD DATA input in the table's column order.
std::string TsvLine(int year, int week, const WeekRow& row);

// Redis sorted-set members that make ZREVRANGE list equal figures in the
// server's order (the earlier time first, then the lower user id): the time
// and the user id encoded so that a larger member means earlier, then lower.
std::string RedisMember(int64_t reachedAt, const std::string& userId);
std::string UserIdOfRedisMember(const std::string& member);

}  // namespace lbbench
