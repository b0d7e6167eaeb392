// The rank screens through the real game binary against the real
// leaderboard server, as a player's taps and typing would drive them: a
// week seeded with more rows than the screen asks for, the nickname typed
// while the list is open, the four tab combinations, and a server that is
// down when the screen opens and up again by its retry.
//
// Both runs play on the clock 2026-12-23, so the game reckons week 52; no
// other test of the server uses that week. Both seed it with the same rows
// in one transaction, so they may run side by side. A headless run is far
// faster than real time while the server's answers take real time, so the
// scripts hold the frame loop (`wait`) after each request until its
// exchange has ended.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/storage/PrefsStore.h"
#include "game/core/PlayerPrefsManager.h"
#include "tests/leaderboard_db/LeaderboardServer.h"
#include "tests/support/GameProcess.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using leaderboard_test::LeaderboardServer;
using leaderboard_test::SqlResult;
using nlohmann::json;
using namespace pawtrove::test::dump;

namespace {

const std::string kClock = "2026-12-23T10:00:00";

int GameWeek() {
    engine::LocalDateTime t = *engine::WallClock::Parse(kClock);
    return pawtrove::PlayerPrefsManager::WeekOfYear(t.dayOfYear, t.dayOfWeek);
}

// --- The seeded week -----------------------------------------------------------

struct Seeded {
    std::string id, country, nickname;
    int level, blocksInWeek;
};

// 120 players, a quarter of them in the player's country (USA). Weekly
// blocks fall with the index; levels are a shuffle of 10..129, so the two
// lists differ all the way down. Player 3 never chose a nickname.
std::vector<Seeded> SeedRows() {
    std::vector<Seeded> rows;
    const char* countries[] = {"USA", "FRA", "DEU", "JPN"};
    for (int i = 0; i < 120; ++i) {
        char id[40];
        std::snprintf(id, sizeof id, "e2e%05x-0000-4000-8000-%012x", i, i);
        char nick[8];
        std::snprintf(nick, sizeof nick, "P%03d", i);
        rows.push_back({id, countries[i % 4], i == 3 ? "null" : nick, 10 + (i * 37) % 120, 2000 - 10 * i});
    }
    return rows;
}

std::string SeedSql(int week, const std::vector<Seeded>& rows) {
    const std::string w = std::to_string(week);
    // The two runs may seed at once: the named lock keeps their rewrites of
    // the week apart (two deletes of one index range then inserts could
    // deadlock), and a game reading meanwhile sees the old rows or the new,
    // the same either way.
    std::string sql =
        "DO GET_LOCK('pawtrove_rank_run_seed', 60);\nSTART TRANSACTION;\n"
        "DELETE FROM WeekRank WHERE RankYear = RankWeekYear(" +
        w + ") AND RankWeek = " + w + ";\n";
    sql +=
        "INSERT INTO WeekRank (RankYear, RankWeek, UserId, Country, Nickname, Level, Blocks, BlocksInWeek, "
        "LevelReachedAt, BlocksInWeekReachedAt, UpdatedAt) VALUES\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Seeded& r = rows[i];
        sql += std::string(i ? ",\n" : "") + "(RankWeekYear(" + w + "), " + w + ", '" + r.id + "', '" +
               r.country + "', '" + r.nickname + "', " + std::to_string(r.level) + ", " +
               std::to_string(r.blocksInWeek + 5) + ", " + std::to_string(r.blocksInWeek) +
               ", '2026-12-21 10:00:00', '2026-12-21 10:00:00', "
               "'2026-12-21 10:00:00')";
    }
    return sql + ";\nCOMMIT;\nDO RELEASE_LOCK('pawtrove_rank_run_seed');\n";
}

// The rows of one list as the server ranks them: by the figure, best first.
std::vector<Seeded> ServerOrder(std::vector<Seeded> rows, bool byLevel, const std::string& country) {
    if (!country.empty())
        rows.erase(
            std::remove_if(rows.begin(), rows.end(), [&](const Seeded& r) { return r.country != country; }),
            rows.end());
    std::stable_sort(rows.begin(), rows.end(), [byLevel](const Seeded& a, const Seeded& b) {
        return byLevel ? a.level > b.level : a.blocksInWeek > b.blocksInWeek;
    });
    return rows;
}

// --- Reading a dump ------------------------------------------------------------

// One rank row on screen: rank text ("..." for the separator), nickname,
// the figure shown, whether it is the player's own.
struct Row {
    std::string rank, nickname, figure;
    bool self = false;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.rank << ", \"" << r.nickname << "\", " << r.figure << (r.self ? ", self" : "") << "}";
}

// The rows the recycling list shows, by rank (the separator after rank 10).
// A dump has no positions, so the order is the ranks' own.
std::vector<Row> Rows(const json& rank) {
    std::vector<std::pair<int, Row>> rows;
    const json* content = Find(rank, "Root/PlayersRank/ScrollContent/RankScroll/Content");
    if (!content || !Shown(rank, "Root/PlayersRank/ScrollContent/RankScroll/Content")) return {};
    for (const json& item : content->value("children", json::array())) {
        if (!item.value("active", false)) continue;
        Row r;
        int order = 0;
        if (Shown(item, "TopTip")) {
            r.rank = "...";
            order = 1050;  // between rank 10 and the rest of the neighbourhood
        } else if (Shown(item, "PlayerInfo")) {
            r.rank = Text(item, "PlayerInfo/Rank");
            r.nickname = Text(item, "PlayerInfo/Nickname");
            r.figure = Shown(item, "PlayerInfo/Score/LevelText")
                           ? Text(item, "PlayerInfo/Score/LevelText")
                           : Text(item, "PlayerInfo/Score/BlocksInWeekText");
            r.self = Shown(item, "PlayerInfo/SelfTip");
            order = r.rank == "# 100+" ? 100000 : std::atoi(r.rank.c_str() + 2) * 100;
        } else {
            continue;
        }
        rows.emplace_back(order, r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Row> out;
    for (auto& [order, r] : rows) out.push_back(r);
    return out;
}

// The first `n` rows a list of the server's rows shows.
std::vector<Row> Top(const std::vector<Seeded>& ranked, bool byLevel, size_t n) {
    std::vector<Row> out;
    for (size_t i = 0; i < n && i < ranked.size(); ++i) {
        const Seeded& s = ranked[i];
        out.push_back({"# " + std::to_string(i + 1),
                       s.nickname == "null" ? "Player" + s.id.substr(0, 5) : s.nickname,
                       byLevel ? "Level" + std::to_string(s.level) : std::to_string(s.blocksInWeek), false});
    }
    return out;
}

// --- A loopback forwarder that stands for the server being down ------------------

// Listens on a free loopback port. Each connection that arrives while
// `open()` is false is closed at once, as a server that is down would;
// after that each is passed through to `targetPort`.
class Forwarder {
  public:
    Forwarder(int targetPort, std::function<bool()> open) : target_(targetPort), open_(std::move(open)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_, 8) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~Forwarder() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (std::thread& t : pumps_) t.join();
        if (listen_ >= 0) ::close(listen_);
    }
    int Port() const { return port_; }
    int Refused() const { return refused_; }
    int Forwarded() const { return forwarded_; }

  private:
    void Accept() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            if (!open_()) {
                ::close(client);
                ++refused_;
                continue;
            }
            int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(uint16_t(target_));
            if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                if (server >= 0) ::close(server);
                ::close(client);
                continue;
            }
            ++forwarded_;
            pumps_.emplace_back([this, client, server] { Pump(client, server); });
        }
    }
    // Copies both ways until either side closes.
    void Pump(int a, int b) {
        char buf[16384];
        bool done = false;
        while (!done && !stop_) {
            pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0) continue;
            for (int i = 0; i < 2 && !done; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = ::read(p[i].fd, buf, sizeof buf);
                if (n <= 0) {
                    done = true;
                    break;
                }
                for (ssize_t off = 0; off < n && !done;) {
                    ssize_t w = ::write(p[1 - i].fd, buf + off, size_t(n - off));
                    if (w <= 0) done = true;
                    off += w;
                }
            }
        }
        ::close(a);
        ::close(b);
    }

    int target_;
    std::function<bool()> open_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> refused_{0}, forwarded_{0};
    std::thread acceptor_;
    std::vector<std::thread> pumps_;  // touched by the acceptor only, joined after it
};

// --- The fixture -----------------------------------------------------------------

class RankRun : public pawtrove::test::GameRunTest {
  protected:
    const LeaderboardServer* server = nullptr;
    pawtrove::test::ProcessRun run;
    int week = 0;
    std::vector<Seeded> seeded = SeedRows();

    void SetUp() override {
        LEADERBOARD_SERVER_OR_SKIP(server);
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        fs::create_directories(dir + "/data");
        week = GameWeek();
        SqlResult r = server->Admin(SeedSql(week, seeded));
        ASSERT_TRUE(r.Ok()) << r.err;
    }

    // A save whose player is past level 1, so the play screen offers the
    // rank button.
    void SeedSave(bool named) {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir + "/data/prefs.sqlite"));
        store.SetInt("CurrentLevel", 3);
        if (named) {
            store.SetInt("SetedNickname", 1);
            store.SetString("PlayerNickname", "Pip");
        }
        store.Close();
    }

    // The server's settings, or a copy whose leaderboard port is `port`.
    std::string Settings(int port = 0) {
        if (!port) return server->settingsPath;
        json s = server->settings;
        json& lb = s["leaderboard"];
        lb["server"] = "127.0.0.1";
        lb["port"] = lb["port"].is_string() ? json(std::to_string(port)) : json(port);
        std::string path = dir + "/settings.json";
        std::ofstream(path) << s.dump(2);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }

    // Runs the game; DUMP(name) in the script stands for a dump file read
    // back with Dump(name). The device's locale names the United States.
    int Play(std::string script, const std::string& settings, double seconds) {
        for (size_t at; (at = script.find("DUMP(")) != std::string::npos;) {
            size_t end = script.find(')', at);
            script.replace(at, end - at + 1, dir + "/" + script.substr(at + 5, end - at - 5) + ".json");
        }
        std::ofstream(dir + "/script.txt") << script;
        run = pawtrove::test::RunGame(
            {"--headless", "--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--config",
             settings, "--clock", kClock, "--seed", "5", "--seconds", std::to_string(seconds), "--script",
             dir + "/script.txt"},
            {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}, {"LC_MESSAGES", ""}}});
        return run.status;
    }
    std::string Output() const { return run.output + Slurp(dir + "/data/pawtrove.log"); }
    json Dump(const std::string& name) const { return Read(dir + "/" + name + ".json"); }
    static const json& RankScreen(const json& dump) { return Screen(dump, "UIRank"); }
    // The rank rows' Top() above hides the dump's.
    static std::string TopScreen(const json& dump) { return pawtrove::test::dump::Top(dump); }
};

TEST_F(RankRun, ATypedNicknameAndEveryTabAgainstASeededWeek) {
    SeedSave(false);
    std::string drags;
    for (int i = 0; i < 12; ++i) drags += "9." + std::to_string(10 + i * 5) + " drag RankScroll 0 -400\n";
    // Start-up's probe of the server runs first; a fetch asked for while
    // it runs would be dropped.
    const std::string script =
        "0.1 wait 10\n"
        "6.4 wait 10\n"
        "6.5 tap RankBtn\n"
        "6.6 wait 10\n"
        "7 dump DUMP(asked)\n"
        "7.2 tap InputName\n"
        "7.3 type Pip 猫\n"
        "7.4 key backspace\n"
        "7.5 type py\n"
        "7.6 dump DUMP(typed)\n"
        "7.7 key enter\n"
        // The name goes to the server in an exchange of its
        // own; a fetch asked for while it runs is dropped.
        "7.8 wait 10\n"
        "8.5 dump DUMP(named)\n" +
        drags +
        "9.8 dump DUMP(scrolled)\n"
        "10 tap CountryTapBtn\n"
        "10.1 wait 10\n"
        "10.5 dump DUMP(country_blocks)\n"
        "11 tap LevelTapBtn\n"
        "11.1 wait 10\n"
        "11.5 dump DUMP(world_level)\n"
        "12 tap CountryTapBtn\n"
        "12.1 wait 10\n"
        "12.5 dump DUMP(country_level)\n";
    ASSERT_EQ(Play(script, Settings(), 13), 0) << Output();
    const std::string out = Output();
    EXPECT_EQ(out.find("warning: " + dir + "/script.txt"), std::string::npos) << "a scripted step missed:\n"
                                                                              << out;

    // The first opening asks for a name over the world list of weekly
    // blocks, which the server has sent meanwhile.
    const json asked = Dump("asked");
    EXPECT_EQ(TopScreen(asked), "UINickname") << out;
    const std::vector<Seeded> worldBlocks = ServerOrder(seeded, false, "");
    EXPECT_EQ(Rows(RankScreen(asked)), Top(worldBlocks, false, 8));

    // Typed into the dialog's field: the backspace took the whole 猫.
    EXPECT_EQ(Text(Dump("typed")["screens"]["UINickname"], "Root/InputName/Text"), "Pip py");

    // Return confirmed it: stored, and shown in the own row of the list
    // that was already open.
    const json named = Dump("named");
    EXPECT_EQ(TopScreen(named), "UIRank");
    EXPECT_EQ(named["prefs"]["PlayerNickname"], "Pip py");
    EXPECT_EQ(named["prefs"]["SetedNickname"], 1);
    EXPECT_EQ(named["prefs"]["PlayerCountry"], "USA");

    // Scrolled to the end of the list: the top ten, the separator, the last
    // five of the hundred rows sent, and the player below them, unranked
    // and with nothing yet this week.
    std::vector<Row> sent = Top(worldBlocks, false, 100);
    std::vector<Row> list(sent.begin(), sent.begin() + 10);
    list.push_back({"...", "", "", false});
    list.insert(list.end(), sent.begin() + 95, sent.end());
    list.push_back({"# 100+", "Pip py", "0", true});
    const std::vector<Row> scrolled = Rows(RankScreen(Dump("scrolled")));
    ASSERT_GE(scrolled.size(), 7u) << "the list did not scroll to its end";
    EXPECT_EQ(scrolled, std::vector<Row>(list.end() - long(scrolled.size()), list.end()));

    // The country tab: the thirty American rows in the server's order and
    // the player after them.
    const json countryBlocks = Dump("country_blocks");
    EXPECT_TRUE(Shown(RankScreen(countryBlocks), "Root/AreaTabs/CountryTapBtn/Selected"));
    EXPECT_EQ(Rows(RankScreen(countryBlocks)), Top(ServerOrder(seeded, false, "USA"), false, 8));

    // The level tab goes back to the world; its rows show levels.
    const json worldLevel = Dump("world_level");
    EXPECT_TRUE(Shown(RankScreen(worldLevel), "Root/GroupTabs/LevelTapBtn/Selected"));
    EXPECT_TRUE(Shown(RankScreen(worldLevel), "Root/AreaTabs/WorldTapBtn/Selected"));
    EXPECT_EQ(Rows(RankScreen(worldLevel)), Top(ServerOrder(seeded, true, ""), true, 8));

    EXPECT_EQ(Rows(RankScreen(Dump("country_level"))), Top(ServerOrder(seeded, true, "USA"), true, 8));
}

TEST_F(RankRun, WhileTheServerIsDownTheScreenRetriesAndShowsTheListOnceItIsUp) {
    SeedSave(true);
    const std::string down = dir + "/down.json";
    // The server counts as down until the game has dumped its retrying
    // screen; by then the start-up probe and the screen's first fetch have
    // been turned away.
    const json& port = server->settings["leaderboard"]["port"];
    Forwarder forwarder(port.is_string() ? std::stoi(port.get<std::string>()) : port.get<int>(),
                        [down] { return fs::exists(down); });
    ASSERT_NE(forwarder.Port(), 0);
    const std::string script =
        "0.1 wait 10\n"
        "6.5 tap RankBtn\n"
        "6.6 wait 10\n"
        "9 dump DUMP(down)\n"
        // The loading panel repeats the fetch 10 s after it opened.
        "16.6 wait 10\n"
        "17.5 dump DUMP(up)\n";
    ASSERT_EQ(Play(script, Settings(forwarder.Port()), 18), 0) << Output();
    const std::string out = Output();

    const json downDump = Dump("down");
    const json& rankDown = RankScreen(downDump);
    EXPECT_EQ(TopScreen(downDump), "UIRank") << out;
    EXPECT_TRUE(Shown(rankDown, "Root/Loading")) << out;
    // Counting down to the retry, the failed fetch's mask gone, no list.
    EXPECT_EQ(Text(rankDown, "Root/Loading/LoadingText"), "Loading(8s)...");
    EXPECT_FALSE(Shown(rankDown, "Root/RankMask"));
    EXPECT_FALSE(Shown(rankDown, "Root/PlayersRank/ScrollContent"));
    EXPECT_GE(forwarder.Refused(), 2) << "the probe and the first fetch";

    const json upDump = Dump("up");
    const json& rankUp = RankScreen(upDump);
    EXPECT_FALSE(Shown(rankUp, "Root/Loading")) << out;
    EXPECT_EQ(Rows(rankUp), Top(ServerOrder(seeded, false, ""), false, 8)) << out;
    EXPECT_GE(forwarder.Forwarded(), 1);
}

}  // namespace
