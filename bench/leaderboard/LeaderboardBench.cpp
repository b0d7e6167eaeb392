// The weekly leaderboard under a full week: a million rows in this week and
// as many in another, read and written the way the game does, beside a Redis
// sorted set that holds the same rows.
//
//   bench_leaderboard [--rows N] [--seconds S] [--reads N] [--exchanges N] [--burst S]
//                     [--kit DIR] [--schema FILE] [--seed N] [--keep] [--unflushed-commits]
//                     [Google Benchmark options]
//
// It starts its own MariaDB with the kit's start script in a temporary
// directory and its own redis-server, both on 127.0.0.1 only, fills both,
// checks that they list the same top 100 in the same order, runs the cases
// and stops both servers by pid. Figures are the counters of each case
// (p50_ms, p99_ms, max_ms, writes_per_s); see README.md beside this file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BenchServers.h"
#include "WeekRows.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/MySqlResultCommand.h"

namespace {

using namespace lbbench;
using Clock = std::chrono::steady_clock;
using Row = std::vector<std::string>;  // user id, country, nickname, level, blocks, blocks in week

struct Options {
    size_t rows = 1000000;  // per week
    double seconds = 10;    // the longest a case runs
    int reads = 2000;       // the most reads a read case takes
    int exchanges = 300;    // the most exchanges an exchange case takes
    double burst = 5;       // seconds of writes before the after-a-burst reads
    std::string kit = PAWTROVE_SOURCE_DIR "/server/leaderboard";
    std::string schema;  // applied after start (another version of schema.sql)
    uint64_t seed = 1;
    bool keep = false;
    // Diagnosis only: commits written but not flushed, to show what a write
    // costs apart from the disk. Never the kit's setting.
    bool unflushed = false;
};

Options options;
KitServer kit;
RedisServer redis;
std::string workDir;
int week = 0, year = 0, otherWeek = 0, otherYear = 0;
std::vector<WeekRow> rows;          // this week's rows, in user id order
std::vector<size_t> renameTargets;  // rows of players who have a row in both weeks
std::vector<std::string> spareIds;  // players without a row yet, for first writes
std::atomic<size_t> nextSpare{0};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = size_t(std::ceil(q / 100.0 * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void SetLatencies(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["n"] = double(ms.size());
    state.counters["p50_ms"] = Percentile(ms, 50);
    state.counters["p99_ms"] = Percentile(ms, 99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

// ---- the lists ----------------------------------------------------------------

struct List {
    const char* name;
    bool country;
    const char* sortKey;
};
const List kLists[] = {
    {"world/BlocksInWeek", false, "BlocksInWeek"},
    {"world/Level", false, "Level"},
    {"country/BlocksInWeek", true, "BlocksInWeek"},
    {"country/Level", true, "Level"},
};

// Country lists take the twenty countries in turn, small and large alike.
const char* CountryOf(int i) {
    return kCountries[i % 20];
}

std::string SqlTopCall(const List& list, int i) {
    if (list.country)
        return "CALL GetRankDataWithCountry(" + std::to_string(week) + ", '" + CountryOf(i) + "', 100, '" +
               list.sortKey + "')";
    return "CALL GetRankData(" + std::to_string(week) + ", 100, '" + list.sortKey + "')";
}

std::string RedisKey(const List& list, int i) {
    return std::string("top:") + list.sortKey + (list.country ? std::string(":") + CountryOf(i) : "");
}

// ZREVRANGE for the order, then each row's fields from its hash, all in
// one round trip after the first.
bool RedisTop(Redis& r, const List& list, int i, std::vector<Row>* out) {
    std::vector<redisReply*> replies;
    r.Append({"ZREVRANGE", RedisKey(list, i), "0", "99"});
    if (!r.Flush(&replies) || replies.size() != 1 || replies[0]->type != REDIS_REPLY_ARRAY) {
        Redis::Free(replies);
        return false;
    }
    std::vector<std::string> ids;
    for (size_t k = 0; k < replies[0]->elements; ++k) {
        const redisReply* m = replies[0]->element[k];
        ids.push_back(UserIdOfRedisMember(std::string(m->str, m->len)));
    }
    Redis::Free(replies);
    for (const std::string& id : ids) r.Append({"HMGET", "row:" + id, "c", "n", "l", "b", "w"});
    bool ok = r.Flush(&replies);
    if (ok && out) {
        out->clear();
        for (size_t k = 0; k < replies.size(); ++k) {
            Row row{ids[k]};
            for (size_t f = 0; f < replies[k]->elements; ++f) {
                const redisReply* v = replies[k]->element[f];
                row.emplace_back(v->str ? std::string(v->str, v->len) : std::string());
            }
            out->push_back(std::move(row));
        }
    }
    Redis::Free(replies);
    return ok;
}

// ---- setting up -----------------------------------------------------------------

bool ApplySchema(const std::string& file) {
    return RunProgram({"sh", "-c", "exec mariadb --defaults-file=\"$1\" --batch < \"$2\"", "sh",
                       kit.Dir() + "/admin.cnf", file},
                      kit.Dir() + "/kit.log");
}

// The game's week number of today, as the device counts it.
int DeviceWeek() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return pawtrove::PlayerPrefsManager::WeekOfYear(local.tm_yday, local.tm_wday);
}

bool Fail(const std::string& why) {
    std::fprintf(stderr, "bench_leaderboard: %s\n", why.c_str());
    return false;
}

bool LoadRows(Sql& admin) {
    auto t0 = Clock::now();
    WeekRows gen(options.seed);
    const size_t n = options.rows, shift = n * 2 / 5;
    std::vector<std::string> users = gen.NewUserIds(n + shift + 200000);
    spareIds.assign(users.begin() + long(n + shift), users.end());
    // This week: users [0, n); the other week: users [shift, n + shift), so
    // players [shift, n) have a row in both.
    std::vector<WeekRow> other;
    rows.reserve(n);
    other.reserve(n);
    const int64_t start = WeekStart(year, week), otherStart = WeekStart(otherYear, otherWeek);
    for (size_t i = 0; i < n; ++i) {
        rows.push_back(gen.Make(users[i], start));
        rows.back().InOtherWeek = i >= shift;
        other.push_back(gen.Make(users[i + shift], otherStart));
    }
    auto byId = [](const WeekRow& a, const WeekRow& b) { return a.UserId < b.UserId; };
    std::sort(rows.begin(), rows.end(), byId);
    std::sort(other.begin(), other.end(), byId);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].InOtherWeek) renameTargets.push_back(i);

    // In primary key order, so the load builds the table front to back.
    const std::string path = workDir + "/rows.tsv";
    {
        std::ofstream f(path, std::ios::binary);
        auto write = [&](int y, int w, const std::vector<WeekRow>& list) {
            for (const WeekRow& r : list) f << TsvLine(y, w, r);
        };
        if (std::pair(otherYear, otherWeek) < std::pair(year, week)) {
            write(otherYear, otherWeek, other);
            write(year, week, rows);
        } else {
            write(year, week, rows);
            write(otherYear, otherWeek, other);
        }
        if (!f) return Fail("cannot write " + path);
    }
    other.clear();
    other.shrink_to_fit();
    auto t1 = Clock::now();
    // Into the empty table in one transaction without per-row unique
    // checks: InnoDB then sorts each index and builds it page by page.
    bool loaded = admin.Exec(
        "SET unique_checks = 0, foreign_key_checks = 0; START TRANSACTION; "
        "LOAD DATA LOCAL INFILE '" +
        admin.Escape(path) +
        "' INTO TABLE WeekRank CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' LINES TERMINATED BY '\\n' "
        "(RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, LevelReachedAt, "
        "BlocksInWeekReachedAt, UpdatedAt); COMMIT; SET unique_checks = 1, foreign_key_checks = 1; "
        "ANALYZE TABLE WeekRank;");
    std::filesystem::remove(path);
    if (!loaded) return Fail("loading the rows failed: " + admin.Error());
    auto t2 = Clock::now();
    std::printf("rows: %zu in week %d of %d and %zu in week %d of %d; made in %.1f s, loaded in %.1f s\n", n,
                week, year, n, otherWeek, otherYear, Seconds(t1 - t0), Seconds(t2 - t1));
    return true;
}

void PrintServer(Sql& admin) {
    auto v = admin.Rows(
        "SELECT ROUND(DATA_LENGTH / 1048576), ROUND(INDEX_LENGTH / 1048576), @@innodb_buffer_pool_size / "
        "1048576, "
        "@@innodb_log_file_size / 1048576, @@innodb_flush_log_at_trx_commit, @@innodb_doublewrite, "
        "@@log_bin, "
        "@@sync_binlog, @@innodb_flush_method, VERSION() FROM information_schema.TABLES "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'WeekRank'");
    if (v.size() == 1)
        std::printf(
            "server %s: table %s MB + indexes %s MB; buffer pool %s MB, redo log %s MB, "
            "flush_log_at_trx_commit %s, doublewrite %s, binlog %s (sync_binlog %s), flush %s\n",
            v[0][9].c_str(), v[0][0].c_str(), v[0][1].c_str(), v[0][2].c_str(), v[0][3].c_str(),
            v[0][4].c_str(), v[0][5].c_str(), v[0][6].c_str(), v[0][7].c_str(), v[0][8].c_str());
}

bool LoadRedis() {
    auto t0 = Clock::now();
    Redis r;
    if (!r.Connect(redis.Port())) return Fail("redis: " + r.Error());
    size_t batch = 0;
    for (const WeekRow& row : rows) {
        const std::string country = kCountries[row.Country];
        const std::string blocks = RedisMember(row.BlocksInWeekReachedAt, row.UserId);
        const std::string level = RedisMember(row.LevelReachedAt, row.UserId);
        r.Append({"HSET", "row:" + row.UserId, "c", country, "n", row.Nickname, "l",
                  std::to_string(row.Level), "b", std::to_string(row.Blocks), "w",
                  std::to_string(row.BlocksInWeek)});
        r.Append({"ZADD", "top:BlocksInWeek", std::to_string(row.BlocksInWeek), blocks});
        r.Append({"ZADD", "top:BlocksInWeek:" + country, std::to_string(row.BlocksInWeek), blocks});
        r.Append({"ZADD", "top:Level", std::to_string(row.Level), level});
        r.Append({"ZADD", "top:Level:" + country, std::to_string(row.Level), level});
        if (++batch == 2000) {
            if (!r.Flush()) return Fail("redis: " + r.Error());
            batch = 0;
        }
    }
    if (!r.Flush()) return Fail("redis: " + r.Error());
    std::vector<redisReply*> info;
    r.Append({"INFO", "memory"});
    std::string memory;
    if (r.Flush(&info) && info.size() == 1 && info[0]->str) {
        std::string text(info[0]->str, info[0]->len);
        size_t at = text.find("used_memory_human:");
        if (at != std::string::npos) memory = text.substr(at + 18, text.find('\r', at) - at - 18);
    }
    Redis::Free(info);
    std::printf(
        "redis: this week's rows in 4 sorted sets per list kind and a hash per player, %s, loaded in %.1f "
        "s\n",
        memory.c_str(), Seconds(Clock::now() - t0));
    return true;
}

// Both servers give every list's top 100 in the same order with the same
// figures, and the order has ties to break.
bool CheckSameLists(Sql& admin) {
    Redis r;
    if (!r.Connect(redis.Port())) return Fail("redis: " + r.Error());
    int lists = 0;
    for (const List& list : kLists) {
        for (int i = 0; i < (list.country ? 20 : 1); ++i) {
            std::vector<Row> fromSql = admin.Rows(SqlTopCall(list, i)), fromRedis;
            if (!RedisTop(r, list, i, &fromRedis)) return Fail("redis: " + r.Error());
            if (fromRedis.size() != 100)
                return Fail(std::string(list.name) + ": redis listed " + std::to_string(fromRedis.size()) +
                            " rows");
            if (fromSql.size() != 100)
                return Fail(SqlTopCall(list, i) + " gave " + std::to_string(fromSql.size()) +
                            " rows: " + admin.Error());
            for (size_t k = 0; k < 100; ++k)
                if (fromSql[k] != fromRedis[k])
                    return Fail(std::string(list.name) + " " + (list.country ? CountryOf(i) : "") + ": row " +
                                std::to_string(k + 1) + " differs: server " + fromSql[k][0] + ", redis " +
                                fromRedis[k][0]);
            ++lists;
        }
    }
    std::unordered_map<std::string, const WeekRow*> byId;
    for (const WeekRow& row : rows) byId[row.UserId] = &row;
    for (int level = 0; level < 2; ++level) {
        std::vector<Row> top = admin.Rows(SqlTopCall(kLists[level], 0));
        int sameFigure = 0, sameTime = 0;
        for (size_t k = 1; k < top.size(); ++k) {
            const WeekRow* a = byId[top[k - 1][0]];
            const WeekRow* b = byId[top[k][0]];
            bool figure = level ? a->Level == b->Level : a->BlocksInWeek == b->BlocksInWeek;
            bool time = level ? a->LevelReachedAt == b->LevelReachedAt
                              : a->BlocksInWeekReachedAt == b->BlocksInWeekReachedAt;
            sameFigure += figure;
            sameTime += figure && time;
        }
        std::printf("world top 100 by %s: %d neighbours share the figure, %d of them also the time\n",
                    kLists[level].sortKey, sameFigure, sameTime);
    }
    std::printf(
        "check: %d lists (world and each country, both sort keys) give the same top 100 in the same "
        "order from the server and from redis\n",
        lists);
    return true;
}

// The game's own link, with the settings the kit wrote, and the week and
// country in the save store as the game keeps them.
bool SetUpGameLink(Sql& admin) {
    if (!engine::Settings::Load(kit.Dir() + "/settings.json"))
        return Fail("cannot read the kit's settings.json");
    engine::PlayerPrefs::Install(nullptr);
    pawtrove::PlayerPrefsManager::SetPlayerCurrentWeek(week);
    pawtrove::PlayerPrefsManager::SetPlayerCountry(kCountries[0]);
    pawtrove::MySqlConnectMgr::Instance().Init();
    std::vector<std::string> fromGame;
    pawtrove::DatabaseMgr::Instance().GetTopData(
        100, false, "BlocksInWeek",
        [&](pawtrove::DatabaseMgr::RankList list) {
            for (const auto& r : list) fromGame.push_back(r.UserId);
        },
        nullptr);
    while (pawtrove::MySqlConnectMgr::Instance().ExchangeRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pawtrove::MySqlResultCommand::RunCommands();
    std::vector<std::string> fromServer;
    for (const Row& r : admin.Rows(SqlTopCall(kLists[0], 0))) fromServer.push_back(r[0]);
    if (fromGame != fromServer) return Fail("the game's exchange did not list the server's top 100");
    return true;
}

bool SetUp() {
    char tmpl[] = "/tmp/pawtrove-bench-lb-XXXXXX";
    if (!mkdtemp(tmpl)) return Fail("no temporary directory");
    workDir = tmpl;
    std::printf("bench_leaderboard: servers in %s (kit %s)\n", workDir.c_str(), options.kit.c_str());
    std::string problem = kit.Start(options.kit, workDir, FreePort());
    if (!problem.empty()) return Fail(problem);
    if (!options.schema.empty() && !ApplySchema(options.schema))
        return Fail("applying " + options.schema + " failed; see " + workDir + "/kit.log");
    if (options.unflushed) {
        // As the OS user the kit lets in over the socket, the only account
        // that may change a server-wide setting.
        const passwd* me = getpwuid(geteuid());
        const std::string osUser = me ? me->pw_name : "root";
        if (!RunProgram({"mariadb", "--no-defaults", "--socket=" + kit.Socket(), "--user=" + osUser, "-e",
                         "SET GLOBAL innodb_flush_log_at_trx_commit = 2"},
                        workDir + "/kit.log"))
            return Fail("cannot change innodb_flush_log_at_trx_commit; see " + workDir + "/kit.log");
        std::printf("DIAGNOSIS ONLY: commits are written but not flushed to disk in this run\n");
    }
    Sql admin;
    if (!admin.Connect(kit, true)) return Fail("administrator: " + admin.Error());
    week = DeviceWeek();
    otherWeek = week > 1 ? week - 1 : week + 1;
    auto years = admin.Rows("SELECT RankWeekYear(" + std::to_string(week) + "), RankWeekYear(" +
                            std::to_string(otherWeek) + ")");
    if (years.size() != 1) return Fail("RankWeekYear: " + admin.Error());
    year = std::atoi(years[0][0].c_str());
    otherYear = std::atoi(years[0][1].c_str());
    if (!LoadRows(admin)) return false;
    PrintServer(admin);
    problem = redis.Start(workDir, FreePort());
    if (!problem.empty()) return Fail(problem);
    return LoadRedis() && CheckSameLists(admin) && SetUpGameLink(admin);
}

void TearDown() {
    redis.Stop();
    kit.Stop();
    if (workDir.empty()) return;
    if (options.keep) {
        std::printf("bench_leaderboard: kept %s\n", workDir.c_str());
    } else {
        std::error_code ec;
        std::filesystem::remove_all(workDir, ec);
    }
}

// Interrupted: stop both servers by their pids before going.
void OnSignal(int) {
    if (redis.Pid() > 0) kill(redis.Pid(), SIGTERM);
    if (kit.Pid() > 0) kill(kit.Pid(), SIGTERM);
    _exit(130);
}

// ---- reads ------------------------------------------------------------------------

// Up to `count` samples, for at most options.seconds. `sample(i)` returns the
// milliseconds of one, or a negative number to stop.
template <class Sample>
std::vector<double> Collect(int count, Sample&& sample) {
    std::vector<double> ms;
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    for (int i = 0; i < count && Clock::now() < end; ++i) {
        double t = sample(i);
        if (t < 0) break;
        ms.push_back(t);
    }
    return ms;
}

// One top-100 call on a kept connection, rows fetched: the server's own
// cost plus one round trip over the socket.
double ServerRead(Sql& admin, const List& list, int i, std::string& error) {
    auto t0 = Clock::now();
    size_t n = admin.Rows(SqlTopCall(list, i)).size();
    double ms = Ms(Clock::now() - t0);
    if (n != 100) error = SqlTopCall(list, i) + ": " + std::to_string(n) + " rows " + admin.Error();
    return error.empty() ? ms : -1;
}

void Finish(benchmark::State& state, const std::vector<double>& ms, const std::string& error) {
    SetLatencies(state, ms);
    if (!error.empty()) state.SkipWithError(error.c_str());
}

void ServerTop(benchmark::State& state, const List& list) {
    Sql admin;
    if (!admin.Connect(kit)) return state.SkipWithError(admin.Error().c_str());
    std::vector<double> ms;
    std::string error;
    for (auto _ : state)
        ms = Collect(options.reads, [&](int i) { return ServerRead(admin, list, i, error); });
    Finish(state, ms, error);
}

void RedisTopCase(benchmark::State& state, const List& list) {
    Redis r;
    if (!r.Connect(redis.Port())) return state.SkipWithError(r.Error().c_str());
    std::vector<double> ms;
    std::string error;
    std::vector<Row> out;
    for (auto _ : state)
        ms = Collect(options.reads, [&](int i) {
            auto t0 = Clock::now();
            bool ok = RedisTop(r, list, i, &out) && out.size() == 100;
            double t = Ms(Clock::now() - t0);
            if (!ok) error = "redis: " + r.Error() + " (" + std::to_string(out.size()) + " rows)";
            return ok ? t : -1;
        });
    Finish(state, ms, error);
}

// Waits for the running exchange to end, then lets the main thread dispose
// of its worker as the game's frame would.
void WaitForExchange() {
    while (pawtrove::MySqlConnectMgr::Instance().ExchangeRunning())
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    pawtrove::MySqlResultCommand::RunCommands();
}

// One whole exchange of the game per read, as the rank screen starts it:
// the request on the main thread, then on the worker the connect (TCP, TLS,
// the game account), the call, and the rows turned into the game's rank
// rows. Timed until that list is in the game's hands.
void ExchangeTop(benchmark::State& state, const List& list) {
    std::vector<double> ms;
    std::string error;
    for (auto _ : state)
        ms = Collect(options.exchanges, [&](int i) {
            pawtrove::PlayerPrefsManager::SetPlayerCountry(CountryOf(i));
            std::atomic<double> delivered{-1};
            size_t count = 0;
            auto t0 = Clock::now();
            pawtrove::DatabaseMgr::Instance().GetTopData(
                100, list.country, list.sortKey,
                [&](pawtrove::DatabaseMgr::RankList got) {
                    count = got.size();
                    delivered = Ms(Clock::now() - t0);
                },
                [&] { error = "the exchange could not connect"; });
            WaitForExchange();
            if (error.empty() && count != 100)
                error = "the exchange listed " + std::to_string(count) + " rows";
            return error.empty() ? delivered.load() : -1;
        });
    Finish(state, ms, error);
}

// The game link's call alone: many calls inside one open exchange, so the
// connect and the TLS handshake are left out.
void ExchangeCalls(benchmark::State& state, const List& list) {
    auto& link = pawtrove::MySqlConnectMgr::Instance();
    std::vector<double> ms;
    std::string error;
    for (auto _ : state) {
        link.ConnectToMySql(
            [&] {
                ms = Collect(options.reads, [&](int i) {
                    size_t count = 0;
                    auto take = [&](std::vector<pawtrove::RankResultData> got) { count = got.size(); };
                    auto t0 = Clock::now();
                    if (list.country)
                        link.GetRankDataWithCountry(week, CountryOf(i), 100, list.sortKey, take);
                    else
                        link.GetRankData(week, 100, list.sortKey, take);
                    double t = Ms(Clock::now() - t0);
                    if (count != 100) error = "the call listed " + std::to_string(count) + " rows";
                    return error.empty() ? t : -1;
                });
            },
            [&] { error = "the exchange could not connect"; });
        WaitForExchange();
    }
    // A call the server refused or did not answer in time ends the exchange
    // (the link has logged why).
    if (ms.empty() && error.empty()) error = "no call completed";
    Finish(state, ms, error);
}

// ---- writes -----------------------------------------------------------------------

struct WriteRun {
    size_t writes = 0, firstRows = 0, refused = 0;
    double seconds = 0;
    std::vector<double> ms;
    std::string error;  // the first refusal
};

// `clients` connections, each writing players' wins one after another for
// `seconds`, every write a committed, flushed transaction: nine in ten raise
// an existing row (level + 1, a few more blocks), one in ten is a player's
// first row of the week. A client only writes the players whose position
// modulo `clients` is its own, so no two clients send one player's totals.
WriteRun RunWriters(int clients, double seconds) {
    static std::atomic<uint64_t> serial{0};
    const uint64_t run = ++serial;
    WriteRun total;
    std::mutex mutex;
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            WriteRun mine;
            Sql sql;
            if (!sql.Connect(kit)) {
                std::lock_guard<std::mutex> lock(mutex);
                total.error = "writer: " + sql.Error();
                return;
            }
            std::mt19937_64 rng(options.seed * 1000003 + run * 131 + uint64_t(t));
            const size_t owned = rows.size() / size_t(clients);
            while (Clock::now() < end) {
                WeekRow* row = nullptr;
                WeekRow fresh;
                bool first = rng() % 10 == 0;
                size_t spare = first ? nextSpare++ : 0;
                if (first && spare < spareIds.size()) {
                    fresh.UserId = spareIds[spare];
                    fresh.Country = int(rng() % 20);
                    fresh.Nickname = "null";
                } else {
                    first = false;
                    row = &rows[size_t(rng() % owned) * size_t(clients) + size_t(t)];
                }
                const WeekRow& base = row ? *row : fresh;
                const int gain = 5 + int(rng() % 36);
                const int level = base.Level + 1, blocks = base.Blocks + gain,
                          blocksInWeek = base.BlocksInWeek + gain;
                const std::string call = "CALL InsertOrUpdateRank('" + base.UserId + "', '" +
                                         kCountries[base.Country] + "', '" + sql.Escape(base.Nickname) +
                                         "', " + std::to_string(level) + ", " + std::to_string(blocks) +
                                         ", " + std::to_string(blocksInWeek) + ", " + std::to_string(week) +
                                         ")";
                auto t0 = Clock::now();
                bool ok = sql.Exec(call);
                mine.ms.push_back(Ms(Clock::now() - t0));
                if (!ok) {
                    ++mine.refused;
                    if (mine.error.empty()) mine.error = sql.Error();
                    continue;
                }
                ++mine.writes;
                mine.firstRows += first;
                if (row) {
                    row->Level = level;
                    row->Blocks = blocks;
                    row->BlocksInWeek = blocksInWeek;
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            total.writes += mine.writes;
            total.firstRows += mine.firstRows;
            total.refused += mine.refused;
            total.ms.insert(total.ms.end(), mine.ms.begin(), mine.ms.end());
            if (total.error.empty()) total.error = mine.error;
        });
    for (std::thread& t : threads) t.join();
    total.seconds = Seconds(Clock::now() - start);
    return total;
}

// The median time this disk takes to make a 4 KB write durable in the
// server's data directory, as a single stream of commits would: a durable
// write from one client can go no faster.
double DiskSyncMs() {
    const std::string path = kit.Dir() + "/data/bench-sync-probe";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 0;
    std::vector<char> block(4096, 'x');
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        auto t0 = Clock::now();
        if (pwrite(fd, block.data(), block.size(), off_t(i % 8) * 4096) != ssize_t(block.size()) ||
            fdatasync(fd) != 0)
            break;
        ms.push_back(Ms(Clock::now() - t0));
    }
    close(fd);
    unlink(path.c_str());
    return Percentile(ms, 50);
}

void ReportWrites(benchmark::State& state, const WriteRun& run, const char* prefix) {
    state.counters[std::string(prefix) + "writes_per_s"] =
        run.seconds > 0 ? double(run.writes) / run.seconds : 0;
    state.counters[std::string(prefix) + "refused"] = double(run.refused);
    if (!run.error.empty())
        std::fprintf(stderr, "bench_leaderboard: a write was refused: %s\n", run.error.c_str());
}

void Writes(benchmark::State& state, int clients) {
    WriteRun run;
    state.counters["disk_sync_p50_ms"] = DiskSyncMs();
    for (auto _ : state) run = RunWriters(clients, options.seconds);
    ReportWrites(state, run, "");
    state.counters["first_rows"] = double(run.firstRows);
    SetLatencies(state, run.ms);
    if (run.writes == 0) state.SkipWithError(("no write landed: " + run.error).c_str());
}

// A burst of eight writers, then at once the top list on a kept connection:
// the pages the writes changed and the ones the list reads must all still be
// in memory.
void ServerTopAfterBurst(benchmark::State& state, const List& list) {
    Sql admin;
    if (!admin.Connect(kit)) return state.SkipWithError(admin.Error().c_str());
    WriteRun burst;
    std::vector<double> ms;
    std::string error;
    for (auto _ : state) {
        burst = RunWriters(8, options.burst);
        ms = Collect(std::min(options.reads, 500), [&](int i) { return ServerRead(admin, list, i, error); });
    }
    ReportWrites(state, burst, "burst_");
    Finish(state, ms, error);
}

// A rename reaches the player's rows of both weeks, durable like a write.
void Renames(benchmark::State& state) {
    Sql sql;
    if (!sql.Connect(kit)) return state.SkipWithError(sql.Error().c_str());
    WeekRows names(options.seed + 7);
    state.counters["disk_sync_p50_ms"] = DiskSyncMs();
    std::vector<double> ms;
    std::string error;
    for (auto _ : state)
        ms = Collect(options.reads, [&](int) {
            WeekRow& row = rows[renameTargets[size_t(names.Uniform(0, int(renameTargets.size()) - 1))]];
            std::string nickname = names.NewNickname();
            std::string call = "CALL UpdateNickname('" + sql.Escape(nickname) + "', '" + row.UserId + "')";
            auto t0 = Clock::now();
            bool ok = sql.Exec(call);
            double t = Ms(Clock::now() - t0);
            if (!ok) error = sql.Error();
            row.Nickname = nickname;
            return ok ? t : -1;
        });
    Finish(state, ms, error);
}

// ---- the cases, in the order they run -----------------------------------------------

void Register() {
    auto add = [](const std::string& name, auto fn) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    };
    for (const List& list : kLists)
        add(std::string("ServerTop100/") + list.name, [&list](benchmark::State& s) { ServerTop(s, list); });
    for (const List& list : kLists)
        add(std::string("RedisTop100/") + list.name, [&list](benchmark::State& s) { RedisTopCase(s, list); });
    for (const List& list : kLists)
        add(std::string("ExchangeTop100/") + list.name,
            [&list](benchmark::State& s) { ExchangeTop(s, list); });
    for (const List& list : kLists)
        add(std::string("ExchangeCallTop100/") + list.name,
            [&list](benchmark::State& s) { ExchangeCalls(s, list); });
    for (int clients : {1, 8})
        add("DurableWrites/clients:" + std::to_string(clients),
            [clients](benchmark::State& s) { Writes(s, clients); });
    for (const List& list : kLists)
        add(std::string("ServerTop100AfterBurst/") + list.name,
            [&list](benchmark::State& s) { ServerTopAfterBurst(s, list); });
    add("Renames", [](benchmark::State& s) { Renames(s); });
}

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "bench_leaderboard: %s\n", why);
    std::fprintf(
        stderr,
        "usage: bench_leaderboard [--rows N] [--seconds S] [--reads N] [--exchanges N] [--burst S]\n"
        "                         [--kit DIR] [--schema FILE] [--seed N] [--keep] [--unflushed-commits]\n"
        "                         [benchmark options]\n");
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = nullptr;
        auto take = [&](const char* name) {
            if (a != name) return false;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (take("--rows"))
            options.rows = std::strtoul(value, nullptr, 10);
        else if (take("--seconds"))
            options.seconds = std::atof(value);
        else if (take("--reads"))
            options.reads = std::atoi(value);
        else if (take("--exchanges"))
            options.exchanges = std::atoi(value);
        else if (take("--burst"))
            options.burst = std::atof(value);
        else if (take("--kit"))
            options.kit = value;
        else if (take("--schema"))
            options.schema = value;
        else if (take("--seed"))
            options.seed = std::strtoull(value, nullptr, 10);
        else if (a == "--keep")
            options.keep = true;
        else if (a == "--unflushed-commits")
            options.unflushed = true;
        else if (a == "--help")
            return Usage(nullptr);
        else if (a.starts_with("--") && !a.starts_with("--benchmark_"))
            return Usage(("unknown option or missing value: " + a).c_str());
        else
            rest.push_back(argv[i]);
    }
    // Every country's top 100 needs 100 players; the smallest holds 1.4%.
    if (options.rows < 20000) return Usage("--rows must be 20000 or more");
    if (options.seconds <= 0 || options.burst <= 0 || options.reads < 1 || options.exchanges < 1)
        return Usage("--seconds, --burst, --reads and --exchanges must be positive");
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    bool ok = SetUp();
    if (ok) {
        Register();
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    TearDown();
    return ok ? 0 : 1;
}
