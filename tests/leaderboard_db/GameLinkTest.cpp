// The game's database link (MySqlConnectMgr) against the real server, and
// against servers that are not there or never answer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardServer.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/MySqlResultCommand.h"

using namespace leaderboard_test;
using namespace pawtrove;

namespace {

const char kConnectFailed[] = "Connect Failed\xEF\xBC\x9A";

std::string Guid(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-0000-4000-8000-%012x", 0x9a000000u + unsigned(n), unsigned(n));
    return buf;
}

// Waits until the exchange has ended and handed its worker back (bounded, so
// a hang fails the test instead of holding it), without draining the queue.
void WaitForExchangeEnd() {
    MySqlConnectMgr& mgr = MySqlConnectMgr::Instance();
    for (int i = 0; i < 6000 && mgr.ExchangeRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(mgr.ExchangeRunning()) << "the exchange did not end within 60 s";
}

// One exchange from request to the main thread's next drain.
void Exchange(MySqlConnectMgr::Action action, MySqlConnectMgr::Action failAct = nullptr) {
    MySqlConnectMgr::Instance().ConnectToMySql(std::move(action), std::move(failAct));
    WaitForExchangeEnd();
    MySqlResultCommand::RunCommands();
    EXPECT_TRUE(MySqlConnectMgr::Instance().Closed());
}

void UseSettings(const nlohmann::json& settings) {
    ASSERT_TRUE(engine::Settings::LoadText(settings.dump()));
    MySqlConnectMgr::Instance().Init();
}

class GameLinkTest : public ::testing::Test {
  protected:
    QuietLog quiet;
    const LeaderboardServer* server = nullptr;

    void SetUp() override {
        LEADERBOARD_SERVER_OR_SKIP(server);
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
        UseSettings(server->settings);
    }
    void TearDown() override {
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
    }

    // Each test owns one week number on the real clock; its rows start empty.
    void ClearWeek(int week) {
        SqlResult r = server->Admin("DELETE FROM WeekRank WHERE RankYear = RankWeekYear(" +
                                    std::to_string(week) + ") AND RankWeek = " + std::to_string(week) + ";");
        ASSERT_TRUE(r.Ok()) << r.err;
    }

    std::vector<RankResultData> Read(int week, const std::string& sortKey, const std::string& country = "") {
        std::vector<RankResultData> rows;
        int calls = 0;
        Exchange([&] {
            auto take = [&](std::vector<RankResultData> list) {
                ++calls;
                rows = std::move(list);
            };
            if (country.empty())
                MySqlConnectMgr::Instance().GetRankData(week, 100, sortKey, take);
            else
                MySqlConnectMgr::Instance().GetRankDataWithCountry(week, country, 100, sortKey, take);
        });
        EXPECT_EQ(calls, 1);
        return rows;
    }
};

TEST_F(GameLinkTest, WritesAndReadsRankRowsInServerOrderOnTheWorker) {
    const int week = 11, emptyWeek = 12;
    ClearWeek(week);
    ClearWeek(emptyWeek);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> written{0};
    std::atomic<bool> writtenOnMain{true};
    auto onWritten = [&] {
        ++written;
        if (std::this_thread::get_id() != mainThread) writtenOnMain = false;
    };
    const RankResultData a{Guid(1), "CAN", "maple", 12, 300, 120};
    const RankResultData b{Guid(2), "MEX", "sol", 30, 900, 80};
    const RankResultData c{Guid(3), "CAN", "loon", 5, 150, 150};
    MySqlConnectMgr::Instance().ConnectToMySql([&] {
        for (const RankResultData* r : {&a, &b, &c})
            MySqlConnectMgr::Instance().InsertOrUpdateRank(r->UserId, r->Country, r->Nickname, r->Level,
                                                           r->Blocks, r->BlocksInWeek, week, onWritten);
    });
    WaitForExchangeEnd();
    EXPECT_EQ(written, 0) << "the written actions wait for the main thread's drain";
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(written, 3);
    EXPECT_TRUE(writtenOnMain);

    EXPECT_EQ(Read(week, "BlocksInWeek"), (std::vector<RankResultData>{c, a, b}));
    EXPECT_EQ(Read(week, "Level"), (std::vector<RankResultData>{b, a, c}));
    EXPECT_EQ(Read(week, "BlocksInWeek", "CAN"), (std::vector<RankResultData>{c, a}));
    EXPECT_EQ(Read(week, "Level", "MEX"), (std::vector<RankResultData>{b}));
    EXPECT_TRUE(Read(emptyWeek, "Level").empty()) << "an empty week still calls back, with an empty list";

    // The rank callback runs on the exchange's worker, not the main thread.
    std::thread::id callbackThread;
    Exchange([&] {
        MySqlConnectMgr::Instance().GetRankData(week, 100, "Level", [&](std::vector<RankResultData>) {
            callbackThread = std::this_thread::get_id();
        });
    });
    EXPECT_NE(callbackThread, std::thread::id());
    EXPECT_NE(callbackThread, mainThread);
}

// The plain form of the write sets the save store's PlayerUpdatedRankInfo,
// and only at the next drain on the main thread; a refused write leaves it.
TEST_F(GameLinkTest, ASuccessfulWriteSetsPlayerUpdatedRankInfoAtTheNextDrainAndARefusedOneDoesNot) {
    const int week = 13;
    ClearWeek(week);
    engine::LogCapture log;
    int failed = 0;
    // Refused: more blocks this week than over all time.
    MySqlConnectMgr::Instance().ConnectToMySql(
        [&] { MySqlConnectMgr::Instance().InsertOrUpdateRank(Guid(4), "NOR", "fjord", 3, 10, 11, week); },
        [&] { ++failed; });
    WaitForExchangeEnd();
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 0);
    EXPECT_EQ(failed, 0) << "the failure action is for connecting only";
    EXPECT_EQ(
        log.Count(
            "SQL: InsertOrUpdateRank\nInsertOrUpdateRank: blocks in week must not exceed all-time blocks"),
        1);

    MySqlConnectMgr::Instance().ConnectToMySql(
        [&] { MySqlConnectMgr::Instance().InsertOrUpdateRank(Guid(4), "NOR", "fjord", 3, 11, 11, week); });
    WaitForExchangeEnd();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 0) << "set by the drain, never by the worker";
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(PlayerPrefsManager::PlayerUpdatedRankInfo(), 1);
    EXPECT_EQ(Read(week, "Level"), (std::vector<RankResultData>{{Guid(4), "NOR", "fjord", 3, 11, 11}}));
}

// Nicknames travel as bound text: whatever they hold is stored as exactly
// that text or refused whole, and never touches another row.
TEST_F(GameLinkTest, AHostileNicknameIsStoredOrRefusedAsTextAndChangesNoOtherRow) {
    const int week = 14;
    ClearWeek(week);
    const RankResultData bystander{Guid(100), "SWE", "bystander", 1, 5, 5};
    Exchange([&] {
        MySqlConnectMgr::Instance().InsertOrUpdateRank(bystander.UserId, bystander.Country,
                                                       bystander.Nickname, bystander.Level, bystander.Blocks,
                                                       bystander.BlocksInWeek, week, nullptr);
    });
    struct Case {
        std::string nickname;
        bool stored;
    };
    const Case cases[] = {
        {"O'Brien", true},
        {"x'); DROP TABLE WeekRank; --", true},
        {"a; UPDATE WeekRank SET Blocks=0", true},
        {"\"quoted\" \\ back\\slash", true},
        {"100% _wild_", true},
        {"名前テスト", true},
        {"Жюльен Ёж", true},
        {"لاعب", true},
        {"\xF0\x9F\x90\xBE paws \xF0\x9F\x98\x80", true},  // emoji need four bytes
        {std::string(32, 'z'), true},
        {"null", true},
        {std::string(1000, 'n'), false},
        {std::string(33, 'z'), false},
        {"line\nbreak", false},
        {std::string("nul\0byte", 8), false},
        {"bad \xFF\xFE utf-8", false},
        {"", false},
    };
    engine::LogCapture log;
    std::vector<RankResultData> expected{bystander};
    int n = 0;
    for (const Case& c : cases) {
        RankResultData row{Guid(101 + n), "SWE", c.nickname, 1, 1, 1};
        ++n;
        Exchange([&] {
            MySqlConnectMgr::Instance().InsertOrUpdateRank(row.UserId, row.Country, row.Nickname, row.Level,
                                                           row.Blocks, row.BlocksInWeek, week, nullptr);
        });
        if (c.stored) expected.push_back(row);
    }
    int refused = 0;
    for (const Case& c : cases) refused += c.stored ? 0 : 1;
    EXPECT_EQ(log.Count("SQL: InsertOrUpdateRank"), refused);

    // The bystander leads (5 weekly blocks); the rest tie and follow by time.
    std::vector<RankResultData> rows = Read(week, "BlocksInWeek");
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].Nickname);
        EXPECT_EQ(rows[i], expected[i]);
    }

    // Renaming one player to a hostile text renames that player only.
    const std::string hostile = "'; UPDATE WeekRank SET x='";
    Exchange([&] { MySqlConnectMgr::Instance().UpdateNickname(Guid(101), hostile); });
    expected[1].Nickname = hostile;
    EXPECT_EQ(Read(week, "BlocksInWeek"), expected);
    Exchange([&] { MySqlConnectMgr::Instance().UpdateNickname(Guid(101), std::string(1000, 'x')); });
    EXPECT_EQ(Read(week, "BlocksInWeek"), expected);
    EXPECT_EQ(log.Count("SQL: UpdateNickname\nUpdateNickname: nickname must be at most 32 characters"), 1);
}

TEST_F(GameLinkTest, AnUnknownSortKeyIsAnErrorThatCallsNothingAndTheNextExchangeWorks) {
    const int week = 15;
    ClearWeek(week);
    engine::LogCapture log;
    int callbacks = 0, failed = 0;
    for (const char* key : {"blocksinweek", "Level; DROP TABLE WeekRank", ""}) {
        SCOPED_TRACE(key);
        Exchange(
            [&] {
                MySqlConnectMgr::Instance().GetRankData(week, 100, key,
                                                        [&](std::vector<RankResultData>) { ++callbacks; });
            },
            [&] { ++failed; });
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(log.Count("SQL: GetRankData\nGetRankData: sort key must be BlocksInWeek or Level"), 3);
    EXPECT_TRUE(Read(week, "BlocksInWeek").empty());
}

TEST_F(GameLinkTest, TheStartUpProbeOpensAndClosesAndLeavesTheLinkClosed) {
    engine::LogCapture log;
    int failed = 0;
    Exchange(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_FALSE(MySqlConnectMgr::Instance().ExchangeRunning());
    EXPECT_EQ(MySqlResultCommand::PendingCount(), 0u);
}

// Every player logs in as the one game account, and its password ships inside
// the game: were the account able to change that password (or lock itself),
// one player would shut every other out of the leaderboard. Each attempt is
// refused, and the game's own exchange goes on working right after it.
TEST_F(GameLinkTest, TheGameAccountCannotChangeItsPasswordSoTheGameKeepsConnecting) {
    const int week = 16;
    ClearWeek(week);
    const std::string password = server->settings["leaderboard"]["password"].get<std::string>();
    const std::string stolen = "lockout7";
    SqlResult hash = server->Admin("SELECT PASSWORD('" + stolen + "');");
    ASSERT_TRUE(hash.Ok()) << hash.err;
    const std::string stolenHash = hash.out.substr(0, hash.out.find('\n'));
    struct Case {
        std::string statement;
        const char* refusal;
        std::string passwordAfter;  // the password if the statement took effect
    };
    const Case cases[] = {
        {"SET PASSWORD = PASSWORD('" + stolen + "')", "read-only", stolen},
        {"SET PASSWORD FOR CURRENT_USER() = PASSWORD('" + stolen + "')", "read-only", stolen},
        {"SET PASSWORD = '" + stolenHash + "'", "read-only", stolen},  // the hashed form
        {"SET PASSWORD = ''", "read-only", ""},
        {"ALTER USER CURRENT_USER() IDENTIFIED BY '" + stolen + "'", "CREATE USER", stolen},
        {"ALTER USER CURRENT_USER() IDENTIFIED VIA mysql_native_password USING PASSWORD('" + stolen + "')",
         "CREATE USER", stolen},
        {"ALTER USER CURRENT_USER() ACCOUNT LOCK", "CREATE USER", password},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        SqlResult r = server->Game(c.statement + ";");
        EXPECT_FALSE(r.Ok()) << "the game account ran it";
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;

        engine::LogCapture log;
        std::atomic<int> failed{0}, calls{0};
        Exchange([&] { MySqlConnectMgr::Instance().GetRankData(week, 10, "Level", [&](auto) { ++calls; }); },
                 [&] { ++failed; });
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log.Count(kConnectFailed), 0) << log.Lines().front();

        if (r.Ok() && c.passwordAfter != password) {
            SqlResult back =
                server->GameWithPassword(c.passwordAfter, "SET PASSWORD = PASSWORD('" + password + "');");
            ASSERT_TRUE(back.Ok()) << "could not put the game account's password back: " << back.err;
        }
    }
}

// Two requests in the same frame: the second is dropped without a word and
// without running either of its actions; once the first is over the link
// takes requests again.
TEST_F(GameLinkTest, ASecondRequestDuringAnExchangeIsDroppedWithoutCallingEitherAction) {
    MySqlConnectMgr& mgr = MySqlConnectMgr::Instance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> first{0}, second{0}, secondFailed{0}, third{0};
    mgr.ConnectToMySql([&, released] {
        ++first;
        released.wait();
    });
    mgr.ConnectToMySql([&] { ++second; }, [&] { ++secondFailed; });
    EXPECT_TRUE(mgr.ExchangeRunning());
    release.set_value();
    WaitForExchangeEnd();
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondFailed, 0);

    Exchange([&] { ++third; });
    EXPECT_EQ(third, 1);
}

// Test doubles for servers that are not there: a port nobody listens on, and
// a listener that takes the connection and never says a word.
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(bool listening, in_addr_t address = INADDR_LOOPBACK) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(address);
        addr.sin_port = 0;
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        if (listening) {
            listen(fd, 4);
        } else {
            close(fd);
            fd = -1;
        }
    }
    ~Listener() {
        if (fd >= 0) close(fd);
    }
    // Whether a client has connected (waiting up to `ms`).
    bool Knocked(int ms) const {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
};

nlohmann::json LinkSettings(int port, const std::string& user, const std::string& password) {
    return {{"leaderboard",
             {{"server", "127.0.0.1"},
              {"port", std::to_string(port)},
              {"database", "pawtrove_weekly"},
              {"user", user},
              {"password", password}}}};
}

// With no server to talk to, every attempt runs the failure action once (on
// the worker), logs "Connect Failed：" once (holding `cause` when given),
// never runs the work, names none of the settings in the log, and leaves the
// link closed for the next try.
void ExpectEveryAttemptFails(const nlohmann::json& settings, int attempts, const std::string& cause = "") {
    UseSettings(settings);
    const nlohmann::json& lb = settings["leaderboard"];
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        engine::LogCapture log;
        std::atomic<int> worked{0}, failed{0};
        std::atomic<bool> failedOnWorker{false};
        Exchange([&] { ++worked; },
                 [&] {
                     ++failed;
                     failedOnWorker = std::this_thread::get_id() != mainThread;
                 });
        EXPECT_EQ(worked, 0);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(failedOnWorker);
        EXPECT_EQ(log.Count(kConnectFailed), 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind(kConnectFailed, 0), 0u) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(cause), std::string::npos) << log.Lines()[0];
        for (const char* key : {"password", "user", "database", "server"}) {
            const std::string value = lb[key].get<std::string>();
            EXPECT_EQ(log.Lines()[0].find(value), std::string::npos) << key << " in: " << log.Lines()[0];
        }
        EXPECT_FALSE(MySqlConnectMgr::Instance().ExchangeRunning());
    }
}

class GameLinkWithoutServer : public ::testing::Test {
  protected:
    QuietLog quiet;
    void TearDown() override {
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
    }
};

TEST_F(GameLinkWithoutServer, NobodyListeningFailsEveryAttemptOnce) {
    Listener closedPort(false);
    ExpectEveryAttemptFails(LinkSettings(closedPort.port, "paws", "s3cretpw"), 3);
}

// A server that greets like a MariaDB offering TLS and then never says
// another word: the client's TLS handshake waits for an answer that does not
// come.
class GreetsThenSilent {
  public:
    GreetsThenSilent() : listener_(true) {
        worker_ = std::thread([this] {
            pollfd p{listener_.fd, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) return;
            int client = accept(listener_.fd, nullptr, nullptr);
            if (client < 0) return;
            const std::string greeting = Greeting();
            if (write(client, greeting.data(), greeting.size()) < 0) {
                close(client);
                return;
            }
            // Hold the connection, never answering, until the client gives up.
            char buf[512];
            for (pollfd c{client, POLLIN, 0}; poll(&c, 1, 10000) > 0 && read(client, buf, sizeof buf) > 0;) {
            }
            close(client);
        });
    }
    ~GreetsThenSilent() { worker_.join(); }
    int Port() const { return listener_.port; }

  private:
    // The server's first packet: protocol 10, a version, a connection id, the
    // scramble and the capabilities (4.1 protocol, TLS, secure and plug-in
    // authentication).
    static std::string Greeting() {
        const uint32_t caps =
            0x0004 | 0x0008 | 0x0200 | 0x0800 | 0x2000 | 0x8000 | (1u << 16) | (1u << 17) | (1u << 19);
        std::string body;
        body += char(10);
        body += std::string("5.5.5-10.11.0-MariaDB") + '\0';
        body += std::string("\1\0\0\0", 4);
        body += std::string("abcdefgh") + '\0';
        body += char(caps & 0xff);
        body += char((caps >> 8) & 0xff);
        body += char(45);  // utf8mb4
        body += std::string("\2\0", 2);
        body += char((caps >> 16) & 0xff);
        body += char((caps >> 24) & 0xff);
        body += char(21);
        body += std::string(10, '\0');
        body += std::string("ijklmnopqrst") + '\0';
        body += std::string("mysql_native_password") + '\0';
        std::string packet{char(body.size() & 0xff), char((body.size() >> 8) & 0xff), '\0', '\0'};
        return packet + body;
    }

    Listener listener_;
    std::thread worker_;
};

// A server that takes the connection and then stays silent must not hold the
// one exchange for ever: the connect timeout ends it, and the line says so in
// plain words, whichever step of the opening was left waiting.
TEST_F(GameLinkWithoutServer, ASilentServerIsReportedAsNotAnsweringWithinTheConnectTimeout) {
    const std::string expected = "the server did not answer within the 1 s connect timeout";
    {
        SCOPED_TRACE("accepts and never speaks");
        Listener silent(true);
        nlohmann::json settings = LinkSettings(silent.port, "paws", "s3cretpw");
        settings["leaderboard"]["connect_timeout"] = 1;
        ExpectEveryAttemptFails(settings, 1, expected);
    }
    {
        SCOPED_TRACE("greets, then leaves the TLS handshake unanswered");
        GreetsThenSilent silent;
        nlohmann::json settings = LinkSettings(silent.Port(), "paws", "s3cretpw");
        settings["leaderboard"]["connect_timeout"] = "1";
        settings["leaderboard"]["tls"] = "verify";
        ExpectEveryAttemptFails(settings, 1, expected);
    }
}

TEST_F(GameLinkTest, RefusedCredentialsFailLikeAnUnreachableServer) {
    nlohmann::json wrongPassword = server->settings;
    wrongPassword["leaderboard"]["password"] = "wrongpw1";
    ExpectEveryAttemptFails(wrongPassword, 2);
    nlohmann::json unknownUser = server->settings;
    unknownUser["leaderboard"]["user"] = "nobody";
    ExpectEveryAttemptFails(unknownUser, 1);
}

}  // namespace

namespace {

// --- the link's protection ---------------------------------------------------

TEST_F(GameLinkTest, TheLinkToTheServerIsEncrypted) {
    std::string cipher = "unset";
    Exchange([&] { cipher = MySqlConnectMgr::Instance().ConnectionCipher(); });
    EXPECT_NE(cipher, "unset");
    EXPECT_FALSE(cipher.empty()) << "the exchange ran over a plain link";
    EXPECT_EQ(MySqlConnectMgr::Instance().ConnectionCipher(), "") << "no open connection outside an exchange";
}

// The server's certificate must chain to the configured CA: an impostor CA
// under the very name of the kit's, the system's store (which has never heard
// of the kit's CA) and a CA file that is not there all fail the connect
// instead of falling back to an unchecked or plain link.
TEST_F(GameLinkTest, AServerCertificateTheCaDidNotSignFailsTheConnect) {
    const std::string kitCa = server->settings["leaderboard"].value("tls_ca", std::string());
    ASSERT_FALSE(kitCa.empty()) << "the kit's settings name no CA";
    char tmpl[] = "/tmp/pawtrove-impostor-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout '" + dir +
                            "/key.pem' -out '" + dir + "/ca.pem' -subj \"$(openssl x509 -in '" + kitCa +
                            "' -noout -subject -nameopt compat | sed 's/^subject=//')\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    for (const std::string& ca : {dir + "/ca.pem", std::string(), dir + "/missing.pem"}) {
        SCOPED_TRACE("tls_ca \"" + ca + "\"");
        nlohmann::json settings = server->settings;
        settings["leaderboard"]["tls_ca"] = ca;
        ExpectEveryAttemptFails(settings, 1);
    }
    std::filesystem::remove_all(dir);
}

// The game account may not connect in the clear, even on this machine where
// the link itself allows it.
TEST_F(GameLinkTest, TheServerRefusesTheGameAccountOverAPlainLink) {
    nlohmann::json plain = server->settings;
    plain["leaderboard"]["tls"] = "off";
    ExpectEveryAttemptFails(plain, 1, "Access denied");
}

// The machine's own address that is not loopback, if it has one.
std::string OutwardAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        in_addr address = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr;
        char text[INET_ADDRSTRLEN];
        if ((ntohl(address.s_addr) >> 24) != 127 && inet_ntop(AF_INET, &address, text, sizeof text))
            found = text;
    }
    freeifaddrs(list);
    return found;
}

// "off" towards a host that is not loopback: refused on the device, without
// a single packet to the host, as a failed connect. The same host without
// the setting is reached (and, as it is no database, fails), which shows the
// host was there to knock on.
TEST_F(GameLinkWithoutServer, APlainLinkToAHostThatIsNotLoopbackIsRefusedBeforeAnyConnection) {
    const std::string host = OutwardAddress();
    if (host.empty()) GTEST_SKIP() << "this machine has no IPv4 address besides loopback";
    Listener listener(true, INADDR_ANY);
    nlohmann::json settings = LinkSettings(listener.port, "paws", "s3cretpw");
    settings["leaderboard"]["server"] = host;
    settings["leaderboard"]["tls"] = "off";
    ExpectEveryAttemptFails(settings, 2, "unencrypted");
    EXPECT_FALSE(listener.Knocked(0)) << "the refused link connected to " << host;

    settings["leaderboard"].erase("tls");
    UseSettings(settings);
    std::atomic<int> failed{0};
    MySqlConnectMgr::Instance().ConnectToMySql([] {}, [&] { ++failed; });
    ASSERT_TRUE(listener.Knocked(10000)) << "the verified link never reached " << host;
    close(accept(listener.fd, nullptr, nullptr));  // no greeting: the client gives up at once
    WaitForExchangeEnd();
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(failed, 1);
}

}  // namespace
