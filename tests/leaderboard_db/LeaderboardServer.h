#pragma once
// The local leaderboard server for these tests, found through
// PAWTROVE_LEADERBOARD_CONFIG=<DIR>/settings.json as written by
// server/leaderboard/start DIR (scripts/test does this). Without the
// variable the tests that need the server skip with a message; with it set
// but the files unusable they fail.
//
// Isolation: tests share one server and may run in parallel. Tests that use
// the mariadb client move the server's clock with SET TIMESTAMP into a year
// of their own (2029-2037; a MariaDB TIMESTAMP ends in 2038); tests of the
// game's link run on the real clock, each in a week number of its own. Each
// test first deletes the rows of its year or week as the administrator.
#include <gtest/gtest.h>
#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/RankResultData.h"
#include "tests/support/QuietLog.h"

namespace pawtrove {
// Readable rows in failure messages.
inline void PrintTo(const RankResultData& r, std::ostream* os) {
    *os << "{" << r.UserId << ", " << r.Country << ", \"" << r.Nickname << "\", " << r.Level << ", "
        << r.Blocks << ", " << r.BlocksInWeek << "}";
}
}  // namespace pawtrove

namespace leaderboard_test {

struct SqlResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    bool Ok() const { return exitCode == 0; }
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LeaderboardServer {
  public:
    // Null when the variable is unset, or when it is set but does not lead
    // to a usable server kit; then Problem() says what is wrong.
    static const LeaderboardServer* Get() {
        static LeaderboardServer* server = Make(ProblemText());
        return server;
    }
    static const std::string& Problem() {
        Get();
        return ProblemText();
    }

    std::string settingsPath;
    nlohmann::json settings;  // the whole settings file
    std::string adminCnf;
    std::string gameCnf;

    // Runs SQL through the mariadb command-line client with an option file.
    SqlResult Run(const std::string& cnf, const std::string& sql) const {
        static std::atomic<int> serial{0};  // tests may run queries from several threads
        std::string base = work_ + "/q" + std::to_string(++serial);
        {
            std::ofstream f(base + ".sql", std::ios::binary);
            f << sql;
        }
        std::string cmd = "mariadb --defaults-file='" + cnf +
                          "' --batch --skip-column-names --default-character-set=utf8mb4 < '" + base +
                          ".sql' > '" + base + ".out' 2> '" + base + ".err'";
        SqlResult r;
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(base + ".out");
        r.err = ReadAll(base + ".err");
        std::remove((base + ".sql").c_str());
        std::remove((base + ".out").c_str());
        std::remove((base + ".err").c_str());
        return r;
    }
    // The tests' own set-up (clearing and seeding a week) runs beside other
    // tests' writes; a deadlock there is the server asking to try again.
    // Every set-up script starts by clearing what it then writes, so it may
    // run again whole.
    SqlResult Admin(const std::string& sql) const {
        SqlResult r = Run(adminCnf, sql);
        for (int attempt = 1; attempt < 5 && !r.Ok() && r.err.find("ERROR 1213") != std::string::npos;
             ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            r = Run(adminCnf, sql);
        }
        return r;
    }
    SqlResult Game(const std::string& sql) const { return Run(gameCnf, sql); }
    // As the game account, logging in with another password: to put back a
    // password that a test managed to change, so the other tests keep their
    // server.
    SqlResult GameWithPassword(const std::string& password, const std::string& sql) const {
        std::string cnf = ReadAll(gameCnf);
        size_t at = cnf.find("\npassword=");
        if (at == std::string::npos) return SqlResult{-1, "", gameCnf + " has no password line"};
        size_t end = cnf.find('\n', at + 1);
        cnf.replace(at + 1, end - at - 1, "password=" + password);
        const std::string path = work_ + "/other-password.cnf";
        {
            std::ofstream f(path);
            f << cnf;
        }
        chmod(path.c_str(), 0600);
        SqlResult r = Run(path, sql);
        std::remove(path.c_str());
        return r;
    }

  private:
    std::string work_;

    static std::string& ProblemText() {
        static std::string problem;
        return problem;
    }

    static LeaderboardServer* Make(std::string& problem) {
        const char* env = std::getenv("PAWTROVE_LEADERBOARD_CONFIG");
        if (!env || !*env) return nullptr;
        auto s = std::make_unique<LeaderboardServer>();
        s->settingsPath = env;
        std::string text = ReadAll(s->settingsPath);
        s->settings = nlohmann::json::parse(text, nullptr, false);
        if (s->settings.is_discarded() || !s->settings.contains("leaderboard")) {
            problem = s->settingsPath + ": not a settings file with a \"leaderboard\" object";
            return nullptr;
        }
        std::string dir = s->settingsPath.substr(0, s->settingsPath.find_last_of('/'));
        s->adminCnf = dir + "/admin.cnf";
        if (access(s->adminCnf.c_str(), R_OK) != 0) {
            problem = s->adminCnf + ": missing; start the server with server/leaderboard/start";
            return nullptr;
        }
        char tmpl[] = "/tmp/pawtrove-lbtest-XXXXXX";
        if (!mkdtemp(tmpl)) {
            problem = "no temporary directory for the client option files";
            return nullptr;
        }
        s->work_ = tmpl;
        // The option file holds the game account's password: gone when the
        // test program ends.
        static struct RemoveAtExit {
            std::string dir;
            ~RemoveAtExit() {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        } removeAtExit{s->work_};
        // The game account as a client option file, private like the settings.
        const nlohmann::json& lb = s->settings["leaderboard"];
        auto text_of = [&](const char* key) {
            const nlohmann::json& v = lb.value(key, nlohmann::json());
            return v.is_string() ? v.get<std::string>() : v.dump();
        };
        s->gameCnf = s->work_ + "/game.cnf";
        {
            std::ofstream f(s->gameCnf);
            f << "[client]\nhost=" << text_of("server") << "\nport=" << text_of("port")
              << "\nuser=" << text_of("user") << "\npassword=" << text_of("password")
              << "\ndatabase=" << text_of("database") << "\nprotocol=tcp\n";
            // The client protects the link as the game would.
            using Tls = pawtrove::MySqlConnectMgr::TlsMode;
            if (pawtrove::MySqlConnectMgr::ChooseTls(text_of("server"), lb.value("tls", nlohmann::json())) ==
                Tls::Verify) {
                f << "ssl\nssl-verify-server-cert\n";
                std::string ca = lb.value("tls_ca", std::string());
                if (!ca.empty()) f << "ssl-ca=" << ca << "\n";
            }
        }
        chmod(s->gameCnf.c_str(), 0600);
        return s.release();
    }
};

// Sets `target` to the test server; fails the test when a server was named
// but is unusable, skips it when none was named. For a test body or SetUp.
#define LEADERBOARD_SERVER_OR_SKIP(target)                                              \
    target = ::leaderboard_test::LeaderboardServer::Get();                              \
    if (!target) {                                                                      \
        if (!::leaderboard_test::LeaderboardServer::Problem().empty())                  \
            FAIL() << ::leaderboard_test::LeaderboardServer::Problem();                 \
        GTEST_SKIP() << "PAWTROVE_LEADERBOARD_CONFIG is not set: start a server with "  \
                        "server/leaderboard/start DIR and set it to DIR/settings.json"; \
    }

#define REQUIRE_LEADERBOARD_SERVER(var)                         \
    const ::leaderboard_test::LeaderboardServer* var = nullptr; \
    LEADERBOARD_SERVER_OR_SKIP(var)

// The link's expected failures ("Connect Failed：…") are what many of these
// tests provoke: they assert on the captured lines instead of letting them
// reach the run's output, where they would read like faults.
using pawtrove::test::QuietLog;

// The game's week number of a calendar day (as the save store counts it).
inline int DeviceWeek(std::chrono::year_month_day day) {
    using namespace std::chrono;
    sys_days d{day};
    int dayOfYear = int((d - sys_days{day.year() / January / 1}).count());
    int dayOfWeek = int(weekday{d}.c_encoding());  // 0 = Sunday
    return pawtrove::PlayerPrefsManager::WeekOfYear(dayOfYear, dayOfWeek);
}

// "YYYY-MM-DD"
inline std::string DateText(std::chrono::year_month_day day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                  unsigned(day.day()));
    return buf;
}

}  // namespace leaderboard_test
