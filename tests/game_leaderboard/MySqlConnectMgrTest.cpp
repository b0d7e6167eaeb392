// How the leaderboard link protects its traffic: which hosts count as this
// machine, and what each "leaderboard.tls" value gives towards them.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/MySqlResultCommand.h"
#include "tests/support/QuietLog.h"

using namespace pawtrove;
using Tls = MySqlConnectMgr::TlsMode;
using nlohmann::json;

namespace {

const char* Name(Tls mode) {
    switch (mode) {
        case Tls::Plain:
            return "plain";
        case Tls::Verify:
            return "verify";
        case Tls::Refused:
            return "refused";
    }
    return "?";
}

TEST(MySqlConnectMgrTls, HostAndSettingGivePlainVerifyOrRefused) {
    struct Case {
        const char* host;
        json setting;
        Tls expected;
    };
    const Case cases[] = {
        // This machine: plain unless asked to verify.
        {"127.0.0.1", nullptr, Tls::Plain},
        {"127.0.0.1", "off", Tls::Plain},
        {"127.0.0.1", "verify", Tls::Verify},
        {"127.255.3.9", nullptr, Tls::Plain},
        {"localhost", "off", Tls::Plain},
        {"LocalHost", nullptr, Tls::Plain},
        {"::1", "off", Tls::Plain},
        {"::ffff:127.0.0.1", "off", Tls::Plain},
        // Anywhere else: verified, and never plain.
        {"203.0.113.7", nullptr, Tls::Verify},
        {"203.0.113.7", "verify", Tls::Verify},
        {"203.0.113.7", "off", Tls::Refused},
        {"128.0.0.1", "off", Tls::Refused},
        {"126.255.255.255", "off", Tls::Refused},
        {"0.0.0.0", "off", Tls::Refused},
        {"::ffff:10.0.0.1", "off", Tls::Refused},
        {"fd00::2", "off", Tls::Refused},
        {"db.example.com", nullptr, Tls::Verify},
        // Names that only look like this machine may resolve anywhere.
        {"localhost.example.com", "off", Tls::Refused},
        {"127.0.0.1.example.com", "off", Tls::Refused},
        {"127.1", "off", Tls::Refused},
        {" 127.0.0.1", "off", Tls::Refused},
        // A value the link does not know asks for the strictest form, also
        // on this machine.
        {"127.0.0.1", "on", Tls::Verify},
        {"127.0.0.1", "OFF", Tls::Verify},
        {"127.0.0.1", "", Tls::Verify},
        {"127.0.0.1", false, Tls::Verify},
        {"203.0.113.7", 0, Tls::Verify},
    };
    for (const Case& c : cases) {
        Tls got = MySqlConnectMgr::ChooseTls(c.host, c.setting);
        EXPECT_EQ(got, c.expected) << c.host << " with tls " << c.setting.dump() << ": " << Name(got)
                                   << ", not " << Name(c.expected);
    }
}

// A mistyped value or an unreadable CA file is reported once, naming the
// file and the setting but not the account; usable values say nothing.
TEST(MySqlConnectMgrTls, InitReportsABadTlsSettingOnce) {
    pawtrove::test::QuietLog quiet;
    const std::string readable =
        std::string(PAWTROVE_SOURCE_DIR) + "/tests/game_leaderboard/MySqlConnectMgrTest.cpp";
    const std::string missing = std::string(PAWTROVE_BINARY_DIR) + "/no-such-ca.pem";
    struct Case {
        json tls;
        std::string ca;
        const char* report;  // the setting named in the one line, or none
    };
    const Case cases[] = {
        {nullptr, "", nullptr},
        {"verify", readable, nullptr},
        {"off", missing, nullptr},  // refused anyway: the CA is never read
        {"on", "", "leaderboard.tls"},
        {true, "", "leaderboard.tls"},
        {"verify", missing, "leaderboard.tls_ca"},
        {nullptr, missing, "leaderboard.tls_ca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tls.dump() + " " + c.ca);
        json settings = {{"leaderboard",
                          {{"server", "203.0.113.7"},
                           {"database", "pawtrove_weekly"},
                           {"user", "paws"},
                           {"password", "s3cretpw"},
                           {"tls_ca", c.ca}}}};
        if (!c.tls.is_null()) settings["leaderboard"]["tls"] = c.tls;
        // The value is named as the settings load; the CA file at Init.
        engine::LogCapture log;
        ASSERT_TRUE(engine::Settings::LoadText(settings.dump(), "deploy.json"));
        MySqlConnectMgr::Instance().Init();
        if (c.report) {
            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& line = log.Lines()[0];
            EXPECT_NE(line.find("deploy.json: " + std::string(c.report) + ":"), std::string::npos) << line;
            EXPECT_EQ(line.find("s3cretpw"), std::string::npos) << line;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
    }
    engine::Settings::Clear();
    MySqlConnectMgr::Instance().Init();
    MySqlResultCommand::RunCommands();
}

// The connect timeout is whole seconds from 1 to 300, as a number or its
// text; anything else is reported once and the default is used.
TEST(MySqlConnectMgrTls, InitReportsAConnectTimeoutThatIsNotWholeSecondsInRangeOnce) {
    pawtrove::test::QuietLog quiet;
    struct Case {
        json timeout;
        bool reported;
    };
    const Case cases[] = {
        {nullptr, false}, {1, false},  {"30", false}, {300, false}, {0, true},    {-1, true},
        {301, true},      {2.5, true}, {"abc", true}, {"", true},   {"5s", true}, {true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout.dump());
        json settings = {{"leaderboard",
                          {{"server", "203.0.113.7"},
                           {"database", "pawtrove_weekly"},
                           {"user", "paws"},
                           {"password", "s3cretpw"}}}};
        if (!c.timeout.is_null()) settings["leaderboard"]["connect_timeout"] = c.timeout;
        // The value is named as the settings load; Init adds nothing.
        engine::LogCapture log;
        ASSERT_TRUE(engine::Settings::LoadText(settings.dump(), "deploy.json"));
        MySqlConnectMgr::Instance().Init();
        ASSERT_EQ(log.Lines().size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(log.Lines()[0].find("deploy.json: leaderboard.connect_timeout:"), std::string::npos)
                << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find("the default 5 is used"), std::string::npos) << log.Lines()[0];
        }
    }
    engine::Settings::Clear();
    MySqlConnectMgr::Instance().Init();
    MySqlResultCommand::RunCommands();
}

}  // namespace
