// The four procedures through the mariadb command-line client, as the game
// account and as the administrator: order and tie order, the country
// filter, one row per player and week, the year a week belongs to, what the
// server refuses, which rows and indexes each call reads, and what the game
// account may not do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardServer.h"

using namespace leaderboard_test;
using namespace std::chrono;

namespace {

std::string Guid(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-0000-4000-8000-%012x", 0xdb000000u + unsigned(n), unsigned(n));
    return buf;
}

std::string At(const std::string& when) {
    return "SET TIMESTAMP = UNIX_TIMESTAMP('" + when + "');\n";
}

std::string Write(const std::string& guid, const std::string& country, const std::string& nickname, int level,
                  int blocks, int blocksInWeek, int week) {
    return "CALL InsertOrUpdateRank('" + guid + "', '" + country + "', '" + nickname + "', " +
           std::to_string(level) + ", " + std::to_string(blocks) + ", " + std::to_string(blocksInWeek) +
           ", " + std::to_string(week) + ");\n";
}

// Every test owns one year; the week used is the week of a mid-June day.
struct YearScope {
    const LeaderboardServer* server;
    int year;
    std::string day;  // "YYYY-06-15"
    int week;

    YearScope(const LeaderboardServer* s, int y) : server(s), year(y) {
        year_month_day d{std::chrono::year{y} / June / 15};
        day = DateText(d);
        week = DeviceWeek(d);
        SqlResult r = server->Admin("DELETE FROM WeekRank WHERE RankYear = " + std::to_string(year) + ";");
        EXPECT_TRUE(r.Ok()) << r.err;
    }
    std::string Rows() const {
        return server
            ->Admin(
                "SELECT RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, "
                "LevelReachedAt, BlocksInWeekReachedAt FROM WeekRank WHERE RankYear = " +
                std::to_string(year) + " ORDER BY RankWeek, UserId;")
            .out;
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Row(const std::string& guid, const std::string& country, const std::string& nickname, int level,
                int blocks, int blocksInWeek) {
    return guid + "\t" + country + "\t" + nickname + "\t" + std::to_string(level) + "\t" +
           std::to_string(blocks) + "\t" + std::to_string(blocksInWeek);
}

TEST(LeaderboardProcedures, RowsComeBestFirstWithTiesBrokenByTimeThenUserIdTheSameEveryTime) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2030);
    const int w = scope.week;
    const std::string t1 = scope.day + " 10:00:00", t2 = scope.day + " 11:00:00",
                      t3 = scope.day + " 12:00:00", t4 = scope.day + " 13:00:00",
                      t5 = scope.day + " 14:00:00";
    std::string sql;
    // Same weekly blocks (50) reached at different times and at the same time.
    sql += At(t1) + Write(Guid(3), "USA", "three", 7, 90, 50, w);
    sql += At(t2) + Write(Guid(1), "USA", "one", 9, 60, 50, w);
    sql += At(t1) + Write(Guid(2), "DEU", "two", 9, 70, 50, w);
    sql += At(t3) + Write(Guid(4), "FRA", "four", 3, 80, 80, w);
    // Reaches 50 only at t4: behind everyone who had 50 earlier.
    sql += At(t1) + Write(Guid(5), "USA", "five", 2, 10, 10, w);
    sql += At(t4) + Write(Guid(5), "USA", "five", 2, 50, 50, w);
    // A later write that only raises the level keeps the time 50 was reached
    // for the blocks list, and moves the level's time.
    sql += At(t1) + Write(Guid(6), "JPN", "six", 8, 55, 50, w);
    sql += At(t5) + Write(Guid(6), "JPN", "six", 9, 55, 50, w);
    SqlResult written = server->Game(sql);
    ASSERT_TRUE(written.Ok()) << written.err;

    const std::vector<std::string> byBlocks = {
        Row(Guid(4), "FRA", "four", 3, 80, 80),  Row(Guid(2), "DEU", "two", 9, 70, 50),
        Row(Guid(3), "USA", "three", 7, 90, 50), Row(Guid(6), "JPN", "six", 9, 55, 50),
        Row(Guid(1), "USA", "one", 9, 60, 50),   Row(Guid(5), "USA", "five", 2, 50, 50),
    };
    // Level 9: guid 2 (t1) and guid 1 (t2) before guid 6, which reached 9 at t5.
    const std::vector<std::string> byLevel = {
        Row(Guid(2), "DEU", "two", 9, 70, 50),  Row(Guid(1), "USA", "one", 9, 60, 50),
        Row(Guid(6), "JPN", "six", 9, 55, 50),  Row(Guid(3), "USA", "three", 7, 90, 50),
        Row(Guid(4), "FRA", "four", 3, 80, 80), Row(Guid(5), "USA", "five", 2, 50, 50),
    };
    struct Case {
        std::string call;
        std::vector<std::string> rows;
    };
    const std::string W = std::to_string(w);
    const Case cases[] = {
        {"CALL GetRankData(" + W + ", 100, 'BlocksInWeek')", byBlocks},
        {"CALL GetRankData(" + W + ", 100, 'Level')", byLevel},
        {"CALL GetRankData(" + W + ", 3, 'BlocksInWeek')", {byBlocks.begin(), byBlocks.begin() + 3}},
        {"CALL GetRankData(" + W + ", 0, 'Level')", {}},
        {"CALL GetRankData(" + std::to_string(w + 1) + ", 100, 'Level')", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        for (int read = 0; read < 2; ++read) {
            SqlResult r = server->Game(At(t5) + c.call + ";");
            ASSERT_TRUE(r.Ok()) << r.err;
            EXPECT_EQ(Lines(r.out), c.rows) << "read " << read;
        }
    }
}

TEST(LeaderboardProcedures, TheCountryListHoldsOnlyThatCountrysPlayers) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2031);
    const std::string W = std::to_string(scope.week), now = scope.day + " 09:00:00";
    std::string sql = At(now);
    sql += Write(Guid(11), "DEU", "a", 5, 30, 30, scope.week);
    sql += Write(Guid(12), "USA", "b", 9, 99, 99, scope.week);
    sql += Write(Guid(13), "DEU", "c", 8, 40, 10, scope.week);
    sql += Write(Guid(14), "DEU", "d", 1, 20, 20, scope.week);
    SqlResult written = server->Game(sql);
    ASSERT_TRUE(written.Ok()) << written.err;

    struct Case {
        std::string call;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"CALL GetRankDataWithCountry(" + W + ", 'DEU', 100, 'BlocksInWeek')",
         {Row(Guid(11), "DEU", "a", 5, 30, 30), Row(Guid(14), "DEU", "d", 1, 20, 20),
          Row(Guid(13), "DEU", "c", 8, 40, 10)}},
        {"CALL GetRankDataWithCountry(" + W + ", 'DEU', 2, 'Level')",
         {Row(Guid(13), "DEU", "c", 8, 40, 10), Row(Guid(11), "DEU", "a", 5, 30, 30)}},
        {"CALL GetRankDataWithCountry(" + W + ", 'USA', 100, 'Level')",
         {Row(Guid(12), "USA", "b", 9, 99, 99)}},
        {"CALL GetRankDataWithCountry(" + W + ", 'BRA', 100, 'Level')", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        SqlResult r = server->Game(At(now) + c.call + ";");
        ASSERT_TRUE(r.Ok()) << r.err;
        EXPECT_EQ(Lines(r.out), c.rows);
    }
}

// Many players reach a new week at once: first writes into one index gap
// must all land (the server retries the ones it picks as deadlock victims),
// not fail some players' exchanges.
TEST(LeaderboardProcedures, SimultaneousFirstWritesAndRenamesAllLand) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2037);
    constexpr int kPlayers = 12, kWeeks = 40;
    std::vector<SqlResult> results(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            // A first write into each of many weeks: every one opens a gap
            // that the other players are filling at the same moment. Each
            // player renames itself and a player with no rows between writes,
            // so the renames' locks on the user index meet those first rows too.
            std::string sql = At(scope.day + " 09:00:00");
            // Renames reach every year, so these players' ids (and the row-less
            // ones between them) are used by no other test.
            const std::string self = Guid(400 + 2 * i), ghost = Guid(401 + 2 * i);
            for (int week = 1; week <= kWeeks; ++week) {
                sql += Write(self, "DEU", "p" + std::to_string(i), 1, 10, 10, week) +
                       "CALL UpdateNickname('p" + std::to_string(i) + "', '" + self + "');\n";
                if (i + 1 < kPlayers) sql += "CALL UpdateNickname('ghost', '" + ghost + "');\n";
            }
            results[size_t(i)] = server->Game(sql);
        });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_TRUE(results[size_t(i)].Ok()) << i << ": " << results[size_t(i)].err;
    SqlResult count = server->Admin("SELECT COUNT(*), SUM(Level) FROM WeekRank WHERE RankYear = 2037;");
    ASSERT_TRUE(count.Ok()) << count.err;
    EXPECT_EQ(Lines(count.out), (std::vector<std::string>{std::to_string(kPlayers * kWeeks) + "\t" +
                                                          std::to_string(kPlayers * kWeeks)}));
}

TEST(LeaderboardProcedures, AWriteCreatesThePlayersWeekRowAndLaterWritesUpdateIt) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2032);
    const std::string W = std::to_string(scope.week), now = scope.day + " 08:00:00";
    SqlResult first = server->Game(At(now) + Write(Guid(21), "ESP", "before", 3, 30, 5, scope.week));
    ASSERT_TRUE(first.Ok()) << first.err;
    // Moved country, new nickname, higher totals; and equal totals are fine.
    SqlResult second =
        server->Game(At(scope.day + " 09:00:00") + Write(Guid(21), "PRT", "after", 4, 41, 16, scope.week) +
                     Write(Guid(21), "PRT", "after", 4, 41, 16, scope.week));
    ASSERT_TRUE(second.Ok()) << second.err;

    SqlResult count = server->Admin("SELECT COUNT(*) FROM WeekRank WHERE RankYear = 2032;");
    EXPECT_EQ(count.out, "1\n");
    SqlResult read = server->Game(At(now) + "CALL GetRankData(" + W + ", 100, 'BlocksInWeek');");
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{Row(Guid(21), "PRT", "after", 4, 41, 16)}));

    // UpdateNickname renames the player's rows; an unknown player is no error.
    SqlResult renamed = server->Game(At(now) + "CALL UpdateNickname('renamed', '" + Guid(21) + "');\n" +
                                     "CALL UpdateNickname('ghost', '" + Guid(29) + "');");
    ASSERT_TRUE(renamed.Ok()) << renamed.err;
    read = server->Game(At(now) + "CALL GetRankData(" + W + ", 100, 'Level');");
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{Row(Guid(21), "PRT", "renamed", 4, 41, 16)}));
}

// Next year's week N is a different list: it neither updates nor shows this
// year's rows, and a lower total there is not a total that went down.
TEST(LeaderboardProcedures, TheSameWeekNumberNextYearIsANewList) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope thisYear(server, 2033);
    YearScope nextYear(server, 2034);
    // The Wednesday of week 2 of a year (always inside the year).
    auto weekTwo = [](int y) {
        sys_days jan1{std::chrono::year{y} / January / 1};
        int mondayBased = int((weekday{jan1}.c_encoding() + 6) % 7);
        return year_month_day{jan1 - days{mondayBased} + days{9}};
    };
    const year_month_day day33 = weekTwo(2033), day34 = weekTwo(2034);
    ASSERT_EQ(DeviceWeek(day33), 2);
    ASSERT_EQ(DeviceWeek(day34), 2);
    const std::string at33 = At(DateText(day33) + " 12:00:00"), at34 = At(DateText(day34) + " 12:00:00");
    ASSERT_TRUE(server->Game(at33 + Write(Guid(31), "ITA", "old", 50, 500, 40, 2)).Ok());
    SqlResult next = server->Game(at34 + Write(Guid(31), "ITA", "new", 60, 510, 10, 2));
    ASSERT_TRUE(next.Ok()) << next.err;

    EXPECT_EQ(Lines(server->Game(at34 + "CALL GetRankData(2, 100, 'BlocksInWeek');").out),
              (std::vector<std::string>{Row(Guid(31), "ITA", "new", 60, 510, 10)}));
    EXPECT_EQ(Lines(server->Game(at33 + "CALL GetRankData(2, 100, 'BlocksInWeek');").out),
              (std::vector<std::string>{Row(Guid(31), "ITA", "old", 50, 500, 40)}));
    SqlResult years = server->Admin("SELECT RankYear, RankWeek, BlocksInWeek FROM WeekRank WHERE UserId = '" +
                                    Guid(31) + "' ORDER BY RankYear;");
    EXPECT_EQ(years.out, "2033\t2\t40\n2034\t2\t10\n");
}

// The server's year for a week number agrees with the device's own week and
// year on every day around New Year and mid-year, also when the device's
// clock is half a day ahead of or behind the server's.
TEST(LeaderboardProcedures, TheServersYearForAWeekAgreesWithTheDevicesCalendar) {
    REQUIRE_LEADERBOARD_SERVER(server);
    struct Probe {
        std::string serverTime;
        int week;
        int year;
    };
    std::vector<Probe> probes;
    auto addDay = [&](sys_days device) {
        year_month_day d{device};
        int week = DeviceWeek(d);
        int year = int(d.year());
        // Device at 12:00 local; server 11 h behind, level, 11 h ahead.
        probes.push_back({DateText(year_month_day{device - days{1}}) + " 13:00:00", week, year});
        probes.push_back({DateText(d) + " 12:00:00", week, year});
        probes.push_back({DateText(year_month_day{device + days{1}}) + " 11:00:00", week, year});
    };
    for (int y = 2030; y <= 2036; ++y) {
        sys_days newYear{std::chrono::year{y} / January / 1};
        for (int offset = -10; offset <= 10; ++offset) addDay(newYear + days{offset});
        addDay(sys_days{std::chrono::year{y} / July / 1});
    }
    std::string sql, expected;
    for (const Probe& p : probes) {
        sql += At(p.serverTime) + "SELECT '" + p.serverTime + "', " + std::to_string(p.week) +
               ", RankWeekYear(" + std::to_string(p.week) + ");\n";
        expected += p.serverTime + "\t" + std::to_string(p.week) + "\t" + std::to_string(p.year) + "\n";
    }
    SqlResult r = server->Admin(sql);
    ASSERT_TRUE(r.Ok()) << r.err;
    EXPECT_EQ(r.out, expected);
}

TEST(LeaderboardProcedures, RefusesWhatNoHonestClientSendsWithAClearErrorAndChangesNothing) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2035);
    const int w = scope.week;
    const std::string W = std::to_string(w), now = At(scope.day + " 10:00:00");
    const std::string g = Guid(41);
    ASSERT_TRUE(server
                    ->Game(now + Write(g, "NLD", "seed", 10, 100, 20, w) +
                           Write(Guid(42), "NLD", "other", 5, 50, 25, w))
                    .Ok());
    const std::string before = scope.Rows();

    struct Case {
        std::string call;
        const char* error;
    };
    const std::string write = "CALL InsertOrUpdateRank('" + g + "', ";
    const Case cases[] = {
        // Sort keys: exact spelling only, never spliced into the statement.
        {"CALL GetRankData(" + W + ", 100, 'blocksinweek')", "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankData(" + W + ", 100, 'Level ')", "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankData(" + W + ", 100, 'Blocks')", "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankData(" + W + ", 100, 'Level; DROP TABLE WeekRank')",
         "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankData(" + W + ", 100, NULL)", "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankDataWithCountry(" + W + ", 'NLD', 100, 'UserId')",
         "sort key must be BlocksInWeek or Level"},
        {"CALL GetRankData(" + W + ", -1, 'Level')", "top count must be zero or more"},
        {"CALL GetRankData(0, 100, 'Level')", "week must be a week-of-year number from 1 to 54"},
        {"CALL GetRankData(55, 100, 'Level')", "week must be a week-of-year number from 1 to 54"},
        {"CALL GetRankDataWithCountry(" + W + ", 'nld', 100, 'Level')", "country must be a three-letter"},
        // Country codes.
        {write + "'NL', 'x', 11, 101, 21, " + W + ")", "country must be a three-letter"},
        {write + "'NLDX', 'x', 11, 101, 21, " + W + ")", "country must be a three-letter"},
        {write + "'N1D', 'x', 11, 101, 21, " + W + ")", "country must be a three-letter"},
        {write + "'', 'x', 11, 101, 21, " + W + ")", "country must be a three-letter"},
        // User ids.
        {"CALL InsertOrUpdateRank('" + std::string("DB000029-0000-4000-8000-000000000029") +
             "', 'NLD', 'x', 1, 1, 1, " + W + ")",
         "user id must be a lower-case hyphenated GUID"},
        {"CALL InsertOrUpdateRank('', 'NLD', 'x', 1, 1, 1, " + W + ")", "user id must be"},
        {"CALL UpdateNickname('x', '" + g + "'' OR ''1''=''1')", "user id must be"},
        // Nicknames.
        {write + "'NLD', '', 11, 101, 21, " + W + ")", "nickname must not be empty"},
        {write + "'NLD', '   ', 11, 101, 21, " + W + ")", "nickname must not be empty"},
        {write + "'NLD', REPEAT('n', 33), 11, 101, 21, " + W + ")", "nickname must be at most 32 characters"},
        {write + "'NLD', CONCAT('a', CHAR(9), 'b'), 11, 101, 21, " + W + ")", "control characters"},
        {write + "'NLD', CONCAT('a', CHAR(10)), 11, 101, 21, " + W + ")", "control characters"},
        {"CALL UpdateNickname(REPEAT('n', 1000), '" + g + "')", "nickname must be at most 32 characters"},
        // Totals.
        {write + "'NLD', 'x', -1, 101, 21, " + W + ")", "must be zero or more"},
        {write + "'NLD', 'x', 11, -101, 0, " + W + ")", "must be zero or more"},
        {write + "'NLD', 'x', 11, 101, -21, " + W + ")", "must be zero or more"},
        {write + "'NLD', 'x', 11, 101, 102, " + W + ")", "blocks in week must not exceed all-time blocks"},
        {write + "'NLD', 'x', 9, 101, 21, " + W + ")", "must not go down"},
        {write + "'NLD', 'x', 11, 99, 21, " + W + ")", "must not go down"},
        {write + "'NLD', 'x', 11, 101, 19, " + W + ")", "must not go down"},
        {write + "'NLD', 'x', 11, 101, 21, 0)", "week must be"},
        {write + "'NLD', 'x', 11, 101, 21, NULL)", "week must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        SqlResult r = server->Game(now + c.call + ";");
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.err.find("(45000)"), std::string::npos) << r.err;  // our own SIGNAL, not a stray error
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(scope.Rows(), before);
    EXPECT_NE(server->Admin("SHOW TABLES LIKE 'WeekRank';").out, "");
}

// What runs inside each procedure, counted around one call in the caller's
// session: the rows the storage engine handed to the statements (handler
// reads), whether anything was sorted, and, from the server's per-index
// statistics, which index those rows came through. A list is the first rows
// of its index range; a write and a rename go straight to the player's rows.
// Text arguments compared with the ascii columns without the columns' own
// type would turn each of these into a scan of the week or of the table.
TEST(LeaderboardProcedures, EveryProcedureReadsOnlyItsOwnRowsThroughItsIndex) {
    REQUIRE_LEADERBOARD_SERVER(server);
    SqlResult userstat = server->Admin("SELECT @@userstat;");
    ASSERT_EQ(userstat.out, "1\n") << "the server keeps no per-index statistics; start it with "
                                      "server/leaderboard/start (userstat)\n"
                                   << userstat.err;
    YearScope scope(server, 2029);
    const std::string W = std::to_string(scope.week), now = At(scope.day + " 12:00:00");
    // 6000 players with a row in this week and the next; twenty countries
    // (300 players each); figures with many ties.
    auto player = [](int n) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "db29%04x-0000-4000-8000-%012x", unsigned(n), unsigned(n));
        return std::string(buf);
    };
    const std::string reached = "'" + scope.day + " 10:00:00'";
    SqlResult seeded = server->Admin(
        "SET SESSION max_recursive_iterations = 6000;\n"
        "INSERT INTO WeekRank (RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, "
        "LevelReachedAt, BlocksInWeekReachedAt, UpdatedAt) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
        "SELECT 2029, w.week, "
        "CONCAT('db29', LPAD(LOWER(HEX(i)), 4, '0'), '-0000-4000-8000-', LPAD(LOWER(HEX(i)), 12, '0')), "
        "ELT(1 + i % 20, 'USA', 'DEU', 'FRA', 'GBR', 'JPN', 'CHN', 'BRA', 'IND', 'RUS', 'ESP', "
        "'ITA', 'CAN', 'MEX', 'KOR', 'AUS', 'NLD', 'SWE', 'POL', 'TUR', 'ARG'), "
        "CONCAT('p', i), i % 97, 1000 + i % 89, i % 89, " +
        reached + ", " + reached + ", " + reached + " FROM n CROSS JOIN (SELECT " + W +
        " AS week UNION ALL SELECT " + W + " + 1) w;");
    ASSERT_TRUE(seeded.Ok()) << seeded.err;

    auto write = [&](int n, int level, int blocks, int blocksInWeek) {
        return Write(player(n), "DEU", "p" + std::to_string(n), level, blocks, blocksInWeek, scope.week);
    };
    auto rename = [&](int n) { return "CALL UpdateNickname('renamed', '" + player(n) + "');\n"; };
    struct Case {
        const char* what;
        std::string warmUp;  // the same path once: the session loads the routines, which reads tables too
        std::string call;
        const char* index;  // the index the rows must come through (none when no row is read)
        long indexRows;     // at least this many rows through it
        long maxRows;       // at most this many rows read by the call in all
    };
    const std::string top[] = {
        "CALL GetRankData(" + W + ", 100, 'BlocksInWeek');\n",
        "CALL GetRankData(" + W + ", 100, 'Level');\n",
        "CALL GetRankDataWithCountry(" + W + ", 'DEU', 100, 'BlocksInWeek');\n",
        "CALL GetRankDataWithCountry(" + W + ", 'DEU', 100, 'Level');\n",
    };
    const Case cases[] = {
        {"the world's top by blocks", top[0], top[0], "WeekBlocks", 100, 101},
        {"the world's top by level", top[1], top[1], "WeekLevel", 100, 101},
        {"a country's top by blocks", top[2], top[2], "WeekCountryBlocks", 100, 101},
        {"a country's top by level", top[3], top[3], "WeekCountryLevel", 100, 101},
        // Read and locked once, changed once.
        {"a write to the player's row", write(5, 96, 1200, 100), write(6, 96, 1200, 100), "PRIMARY", 2, 2},
        {"a player's first row of the week", write(0xf001, 1, 1, 1), write(0xf002, 1, 1, 1), nullptr, 0, 1},
        // Both weeks' rows, and the end of the player's entries.
        {"a rename", rename(7), rename(8), "ByUser", 2, 3},
    };
    // A session loads a routine again when another one has replaced it
    // since (applying the schema does), reading one row of the routine table
    // for each: a call runs at most six routines.
    constexpr long kRoutineReloads = 6;
    using Counts = std::map<std::string, long>;
    auto section = [](const std::vector<std::string>& lines, const std::string& marker) {
        Counts counts;
        auto at = std::find(lines.begin(), lines.end(), marker);
        for (++at; at < lines.end() && !at->starts_with("#"); ++at) {
            size_t tab = at->find('\t');
            if (tab != std::string::npos) counts[at->substr(0, tab)] = std::atol(at->c_str() + tab + 1);
        }
        return counts;
    };
    const std::string status =
        "SHOW SESSION STATUS WHERE Variable_name LIKE 'Handler_read%' OR Variable_name = 'Sort_rows';\n";
    const std::string indexes =
        "SELECT INDEX_NAME, ROWS_READ FROM information_schema.INDEX_STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'WeekRank';\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlResult r = server->Admin(now + c.warmUp + "SELECT '#i0';\n" + indexes + "SELECT '#s0';\n" +
                                    status + "SELECT '#call';\n" + c.call + "SELECT '#s1';\n" + status +
                                    "SELECT '#i1';\n" + indexes + "SELECT '#end';\n");
        ASSERT_TRUE(r.Ok()) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        Counts before = section(lines, "#s0"), after = section(lines, "#s1");
        ASSERT_FALSE(before.empty()) << r.out;
        long read = 0;
        for (const char* counter :
             {"Handler_read_first", "Handler_read_key", "Handler_read_last", "Handler_read_next",
              "Handler_read_prev", "Handler_read_rnd", "Handler_read_rnd_next"})
            read += after[counter] - before[counter];
        EXPECT_LE(read, c.maxRows + kRoutineReloads);
        EXPECT_EQ(after["Sort_rows"] - before["Sort_rows"], 0)
            << "the call sorted rows instead of reading an index";
        if (c.index) {
            // Server-wide figures: other tests' reads can only add to them.
            long through = section(lines, "#i1")[c.index] - section(lines, "#i0")[c.index];
            EXPECT_GE(through, c.indexRows) << "rows read through " << c.index;
        }
    }
}

// The game account runs the four procedures and nothing else: no table, no
// helper routine, no schema change, no other database, and nothing about
// accounts or the server: not its own password (the game's own link shows
// that), not another account's, its name, its grants, an event that would
// act for it later, or the switch that keeps the server read-only for it.
// Each is refused for want of a privilege or because the server is
// read-only for this account.
TEST(LeaderboardProcedures, TheGameAccountCanOnlyCallTheFourProcedures) {
    REQUIRE_LEADERBOARD_SERVER(server);
    YearScope scope(server, 2036);
    ASSERT_TRUE(
        server->Game(At(scope.day + " 10:00:00") + Write(Guid(51), "AUT", "mine", 1, 1, 1, scope.week)).Ok());
    const std::string before = scope.Rows();
    const std::string user = server->settings["leaderboard"]["user"].get<std::string>();
    const std::string self = "'" + user + "'@'127.0.0.1'", sibling = "'" + user + "'@'localhost'";
    const std::string statements[] = {
        "SELECT * FROM WeekRank",
        "SELECT COUNT(*) FROM pawtrove_weekly.WeekRank",
        "INSERT INTO WeekRank (RankYear, RankWeek, UserId) VALUES (2036, 1, 'x')",
        "UPDATE WeekRank SET BlocksInWeek = 999999",
        "DELETE FROM WeekRank",
        "TRUNCATE TABLE WeekRank",
        "DROP TABLE WeekRank",
        "ALTER TABLE WeekRank ADD COLUMN Cheat INT",
        "CREATE TABLE Cheat (x INT)",
        "CALL RankRefuse('x', 'y')",
        "SELECT RankWeekYear(1)",
        "CREATE PROCEDURE Cheat() SELECT 1",
        "CREATE OR REPLACE PROCEDURE GetRankData() SELECT 1",
        "DROP PROCEDURE UpdateNickname",
        "GRANT EXECUTE ON PROCEDURE pawtrove_weekly.RankRefuse TO CURRENT_USER",
        "SELECT * FROM mysql.user",
        "CREATE DATABASE cheat",
        // Accounts: the same name's other host entry counts as another account.
        "SET PASSWORD FOR " + sibling + " = PASSWORD('lockout7')",
        "SET PASSWORD FOR 'lbadmin'@'localhost' = PASSWORD('lockout7')",
        "SET PASSWORD FOR 'root'@'localhost' = PASSWORD('lockout7')",
        "ALTER USER " + sibling + " IDENTIFIED BY 'lockout7'",
        "ALTER USER 'lbadmin'@'localhost' ACCOUNT LOCK",
        "UPDATE mysql.global_priv SET Priv = '{}' WHERE User = '" + user + "'",
        "RENAME USER " + self + " TO 'cheat'@'127.0.0.1'",
        "RENAME USER " + sibling + " TO 'cheat'@'localhost'",
        "DROP USER " + sibling,
        "CREATE USER 'cheat'@'%' IDENTIFIED BY 'lockout7'",
        "CREATE ROLE cheat",
        "GRANT EXECUTE ON PROCEDURE pawtrove_weekly.GetRankData TO 'cheat'@'%' IDENTIFIED BY 'lockout7'",
        "REVOKE EXECUTE ON PROCEDURE pawtrove_weekly.GetRankData FROM " + sibling,
        "REVOKE ALL PRIVILEGES, GRANT OPTION FROM " + sibling,
        // The server: an event running later as this account, the switches.
        "CREATE EVENT Cheat ON SCHEDULE EVERY 1 SECOND DO CALL UpdateNickname('x', 'y')",
        "DROP EVENT IF EXISTS Cheat",
        "SET GLOBAL event_scheduler = ON",
        "SET GLOBAL read_only = OFF",
        "SET GLOBAL max_connections = 1",
        "FLUSH PRIVILEGES",
        "SHUTDOWN",
    };
    for (const std::string& statement : statements) {
        SCOPED_TRACE(statement);
        SqlResult r = server->Game(statement + ";");
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.err.find("denied") != std::string::npos ||
                    r.err.find("--read-only") != std::string::npos)
            << r.err;
    }
    EXPECT_EQ(scope.Rows(), before);
    SqlResult grants = server->Game("SHOW GRANTS;");
    EXPECT_EQ(grants.out.find("ALL PRIVILEGES"), std::string::npos) << grants.out;
    // The account and its password are as the kit left them.
    SqlResult still = server->Game("SELECT CURRENT_USER();");
    EXPECT_EQ(still.out, user + "@127.0.0.1\n") << still.err;
}

// Migrations replace the routines in place: the game account keeps its
// EXECUTE grants without anyone granting again.
TEST(LeaderboardProcedures, ReapplyingTheSchemaKeepsTheGameAccountsGrants) {
    REQUIRE_LEADERBOARD_SERVER(server);
    std::string schema = ReadAll(std::string(PAWTROVE_SOURCE_DIR) + "/server/leaderboard/schema.sql");
    ASSERT_FALSE(schema.empty());
    SqlResult applied = server->Admin(schema);
    ASSERT_TRUE(applied.Ok()) << applied.err;
    const char* calls[] = {
        "CALL GetRankData(1, 1, 'Level')",
        "CALL GetRankDataWithCountry(1, 'AUT', 1, 'BlocksInWeek')",
        "CALL UpdateNickname('nobody', 'db0000ff-0000-4000-8000-0000000000ff')",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        SqlResult r = server->Game(std::string(call) + ";");
        EXPECT_TRUE(r.Ok()) << r.err;
    }
}

}  // namespace
