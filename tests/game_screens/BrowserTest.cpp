// Which addresses the browser bridge takes, that a refused one is neither
// opened nor recorded nor able to forge a log line, and what a run without
// a browser records. (Starting the browser itself, without a shell, is
// covered through the store pages in the platform tests.)
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/platform/Browser.h"

namespace pawtrove::test {
namespace {

class BrowserBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        engine::Log::SetEcho(true);
    }
};

TEST(BrowserAddresses, OnlyWebPagesWithAHostInPlainAscii) {
    const std::pair<std::string, bool> cases[] = {
        {"https://pawtrove.example/privacy-policy/", true},
        {"http://pawtrove.example", true},
        {"HTTPS://Pawtrove.Example/x?a=1&b=%20#top", true},
        {"https://user@pawtrove.example:8443/p", true},
        {"https://", false},
        {"https:///path", false},
        {"https://?q=1", false},
        {"https://user@/p", false},
        {"https://:443/p", false},
        {"ftp://pawtrove.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"pawtrove.example", false},
        {"", false},
        {" https://pawtrove.example", false},
        {"https://pawtrove.example/a b", false},
        {"https://pawtrove.example/\n--flag", false},
        {"https://p\xc3\xa4wtrove.example/", false},  // callers encode
        {"https://pawtrove.example/" + std::string(2100, 'a'), false},
        {"-https://pawtrove.example", false},  // could read as an option
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Browser::IsWebAddress(url), ok) << url;
}

TEST_F(BrowserBridge, RefusedAddressIsNotRecordedAndCannotForgeALogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(Browser::OpenUrl("https://x.example/\nERROR fake \"line\""));
    EXPECT_FALSE(Browser::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(Browser::Pages().empty());
    ASSERT_EQ(log.Count("is not an http(s) address; nothing is opened"), 2);
    EXPECT_TRUE(log.Contains("https://x.example/%0AERROR%20fake%20%22line%22"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(BrowserBridge, WithoutAWindowPagesAreOnlyRecordedAndTheRecordIsBounded) {
    ASSERT_FALSE(Browser::WillStart()) << "no application runs here";
    engine::LogCapture log;
    EXPECT_FALSE(Browser::OpenUrl("https://pawtrove.example/a"));
    EXPECT_EQ(Browser::Dump().dump(), R"([{"url":"https://pawtrove.example/a","browser":false}])");
    EXPECT_FALSE(log.Contains("xdg-open"));

    ASSERT_TRUE(engine::Settings::LoadText(R"({"store": {"open_browser": false}})"));
    for (int i = 0; i < 150; ++i) Browser::OpenUrl("https://pawtrove.example/" + std::to_string(i));
    EXPECT_EQ(Browser::Pages().size(), 100u);
    EXPECT_EQ(Browser::Pages().back().url, "https://pawtrove.example/98");
}

}  // namespace
}  // namespace pawtrove::test
