// The desktop side of the Android bridge: which package names it accepts,
// the store address it builds, that the browser gets the address as one
// argument without a shell, and what the dump shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/Vibration.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;

class AndroidBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        engine::Log::SetEcho(true);
    }
    void Configure(const nlohmann::json& store) {
        ASSERT_TRUE(engine::Settings::LoadText(nlohmann::json{{"store", store}}.dump()));
    }
};

TEST(AndroidBaseNames, PackageGrammar) {
    const std::pair<const char*, bool> cases[] = {
        {"com.game.tansy.pawtrove", true},
        {"a.b", true},
        {"Com.Game_2.x9", true},
        {"com", false},  // one segment is no package
        {"", false},
        {"com.", false},
        {".com.game", false},
        {"com..game", false},
        {"com.9game", false},  // a segment starts with a letter
        {"com._game", false},
        {"com.game-x", false},
        {"com.game x", false},
        {"com.game;rm -rf", false},
        {"com.g\xc3\xa4me", false},  // ASCII only
        {"com.game\n", false},
    };
    for (auto [name, ok] : cases) EXPECT_EQ(AndroidBase::IsPackageName(name), ok) << name;
}

TEST(AndroidBaseNames, PercentEncoding) {
    EXPECT_EQ(AndroidBase::PercentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(AndroidBase::PercentEncode("a b&c/\"%"), "a%20b%26c%2F%22%25");
    EXPECT_EQ(AndroidBase::PercentEncode("\xc3\xa4\n"), "%C3%A4%0A");
    // Kept characters stay as they are, except bytes outside ASCII.
    EXPECT_EQ(AndroidBase::PercentEncode("a/b?c=d \xc3\xa4", "/?="), "a/b?c=d%20%C3%A4");
}

TEST_F(AndroidBaseTest, StoreAddressFromTheDeploymentPattern) {
    struct Case {
        const char* pattern;  // nullptr: no setting
        const char* expected;
        bool complains;
    };
    const Case cases[] = {
        {nullptr, "https://play.google.com/store/apps/details?id=com.game.x", false},
        {"https://store.example/app/{package}?hl=en&ref=game",
         "https://store.example/app/com.game.x?hl=en&ref=game", false},
        // Blanks and quotes in the setting cannot break the address.
        {"http://store.example/a b/\"{package}\"", "http://store.example/a%20b/%22com.game.x%22", false},
        // Not a web address, or no place for the package: the Google Play address.
        {"market://details?id={package}", "https://play.google.com/store/apps/details?id=com.game.x", true},
        {"https://store.example/", "https://play.google.com/store/apps/details?id=com.game.x", true},
        {"file:///etc/passwd#{package}", "https://play.google.com/store/apps/details?id=com.game.x", true},
    };
    for (const Case& c : cases) {
        engine::Settings::Clear();
        engine::LogCapture log;  // a bad pattern is named as the settings load
        if (c.pattern) Configure({{"market_url_pattern", c.pattern}});
        EXPECT_EQ(AndroidBase::MarketUrl("com.game.x"), c.expected) << (c.pattern ? c.pattern : "-");
        EXPECT_EQ(log.Count("store.market_url_pattern"), c.complains ? 1 : 0);
    }
}

TEST_F(AndroidBaseTest, RefusedPackageOpensNothingAndIsNotRecorded) {
    Configure({{"open_browser", true}});
    engine::LogCapture log;
    AndroidBase::JumpToMarketByPackageName("com.game x&calc", true);
    AndroidBase::JumpToMarketByPackageName("", true);
    EXPECT_EQ(log.Count("is not a package name"), 2);
    // The refused name is logged encoded, so it cannot forge log lines.
    EXPECT_TRUE(log.Contains("com.game%20x%26calc"));
    EXPECT_TRUE(AndroidBase::StorePages().empty());
}

TEST_F(AndroidBaseTest, WithoutAWindowThePageIsOnlyLoggedAndRecorded) {
    // No application runs here, and the setting says nothing: no browser.
    engine::LogCapture log;
    AndroidBase::JumpToMarketByPackageName("com.game.tansy.pawtrove", true);
    Configure({{"open_browser", false}});
    AndroidBase::JumpToMarketByPackageName("com.other.game", false);
    ASSERT_EQ(AndroidBase::StorePages().size(), 2u);
    EXPECT_FALSE(AndroidBase::StorePages()[0].browserStarted);
    EXPECT_FALSE(AndroidBase::StorePages()[1].isGoogle);
    EXPECT_EQ(log.Count("AndroidBase.JumpToMarketByPackageName(com.game.tansy.pawtrove, true)"), 1);
    EXPECT_FALSE(log.Contains("xdg-open"));
}

TEST_F(AndroidBaseTest, DumpShowsVibrationsAndStorePages) {
    EXPECT_EQ(AndroidBase::Dump().dump(), R"({"vibrations":{"count":0,"last":0},"store_pages":[]})");
    AndroidBase::SetVibrator(5);
    AndroidBase::SetVibrator(7);
    AndroidBase::JumpToMarketByPackageName("com.game.x", true);
    EXPECT_EQ(Vibration::Count(), 2);
    EXPECT_EQ(
        AndroidBase::Dump().dump(),
        R"({"vibrations":{"count":2,"last":7},"store_pages":[{"package":"com.game.x",)"
        R"("url":"https://play.google.com/store/apps/details?id=com.game.x","google":true,"browser":false}]})");
}

// A stand-in browser on PATH that writes its argument count and arguments
// to a file; the test reads what a real browser would have been given.
class BrowserTest : public AndroidBaseTest {
  protected:
    void SetUp() override {
        AndroidBaseTest::SetUp();
        std::string pattern = "/tmp/pawtrove-browser-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* path = getenv("PATH");
        savedPath_ = path ? path : "";
        setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        AndroidBaseTest::TearDown();
    }
    void InstallBrowser() {
        const std::string script = dir_ + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " << dir_ << "/args.tmp\n/bin/mv "
                              << dir_ << "/args.tmp " << dir_ << "/args\n";
        chmod(script.c_str(), 0755);
    }
    // The stand-in's record, once it exists (the browser runs on its own).
    std::string WaitForArgs() {
        const fs::path args = fs::path(dir_) / "args";
        for (int i = 0; i < 500 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(args);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir_;
    std::string savedPath_;
};

TEST_F(BrowserTest, BrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    InstallBrowser();
    // Characters a shell would act on reach the browser untouched.
    Configure({{"open_browser", true},
               {"market_url_pattern", "https://s.example/$(touch x);a=1&b=`id`/{package}"}});
    AndroidBase::JumpToMarketByPackageName("com.game.x", true);
    ASSERT_EQ(AndroidBase::StorePages().size(), 1u);
    EXPECT_TRUE(AndroidBase::StorePages()[0].browserStarted);
    EXPECT_EQ(WaitForArgs(), "1\nhttps://s.example/$(touch%20x);a=1&b=%60id%60/com.game.x\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(BrowserTest, MissingBrowserLogsAndTheGameCarriesOn) {
    Configure({{"open_browser", true}});
    engine::LogCapture log;
    AndroidBase::JumpToMarketByPackageName("com.game.x", true);
    EXPECT_EQ(log.Count("cannot start xdg-open"), 1);
    ASSERT_EQ(AndroidBase::StorePages().size(), 1u);
    EXPECT_FALSE(AndroidBase::StorePages()[0].browserStarted);
}

}  // namespace
}  // namespace pawtrove::test
