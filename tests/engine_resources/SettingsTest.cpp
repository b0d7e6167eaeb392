// Declared settings: each bad value or unknown name in a file gets one line
// naming the file, the key and what was expected, and the reader keeps its
// default; a good file says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"

using namespace engine;

namespace {

bool IsHttps(std::string_view s) {
    return s.starts_with("https://") && s.size() > 8;
}

// The names declared here are the ones the file check knows. The expected message "demo has inner,
// mode, on, port, rate, token, url" lists them, so adding or renaming a demo setting means
// changing that text too.
const NumberSetting kRate{"demo.rate", 1.0, {.min = 0, .max = 1}};
// With digitsAsText the port may be 5000 or "5000". The ifUnusable words replace the usual note
// about the default in the message, yet Get() still returns 3306.
const IntSetting kPort{
    "demo.port", 3306, {.min = 1, .max = 65535, .digitsAsText = true, .ifUnusable = "the demo is off"}};
const TextSetting kMode{"demo.mode", "fast", {.oneOf = {"fast", "slow"}}};
// For a secret, the report names only the type it found, not the value.
const TextSetting kToken{"demo.token", "", {.secret = true}};
// The formName text becomes the "expected ..." part of the message when IsHttps rejects a value.
const TextSetting kUrl{"demo.url", "", {.form = IsHttps, .formName = "an https address"}};
const BoolSetting kOn{"demo.on", false};
// Each dot is one level of nesting: this is read from {"demo": {"inner": {"depth": ...}}}.
const IntSetting kDepth{"demo.inner.depth", 2};
const TextSetting kName{"other.name", "x"};

class SettingsTest : public ::testing::Test {
  protected:
    // The echo switch and the loaded settings are shared by the whole process, so TearDown has to
    // undo both for the tests that follow.
    void SetUp() override {
        Log::SetEcho(false);
        Globals::ResetAll();
    }
    void TearDown() override {
        Globals::ResetAll();
        Log::SetEcho(true);
    }
};

TEST_F(SettingsTest, EachBadValueOrUnknownNameGetsOneLineAndTheDefaultStays) {
    struct Case {
        const char* file;
        // Searched for as a part of the logged line, so several cases give only its tail.
        std::string line;
        const SettingKey* key;                  // the key whose value is bad, if any
        std::function<bool()> defaultInEffect;  // its reader sees the default
    };
    // Out of range, not whole and wrong type are separate failures: 1.5 exceeds the rate's maximum
    // of 1, 80.5 is no whole port, and " 80" fails because of its leading space. Among unknown
    // names, "rat" and "Port" are close enough for a suggestion, which also shows that names are
    // case-sensitive, while "zzzzzz" resembles nothing and gets the sorted list instead.
    const Case cases[] = {
        {R"({"demo": {"rate": "high"}})",
         R"(t.json: demo.rate: expected a number from 0 to 1, found the text "high"; the default 1 is used)",
         &kRate, [] { return kRate.Get() == 1.0; }},
        {R"({"demo": {"rate": 1.5}})",
         "t.json: demo.rate: expected a number from 0 to 1, found the number 1.5; the default 1 is used",
         &kRate, [] { return kRate.Get() == 1.0; }},
        {R"({"demo": {"port": "abc"}})",
         R"(t.json: demo.port: expected a whole number from 1 to 65535 (or its digits as a text), found the text "abc"; the demo is off)",
         &kPort, [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"port": 70000}})",
         "t.json: demo.port: expected a whole number from 1 to 65535 (or its digits as a text), "
         "found the number 70000; the demo is off",
         &kPort, [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"port": 80.5}})", "found the number 80.5; the demo is off", &kPort,
         [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"port": "-1"}})", R"(found the text "-1"; the demo is off)", &kPort,
         [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"port": " 80"}})", R"(found the text " 80"; the demo is off)", &kPort,
         [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"mode": "medium"}})",
         R"(t.json: demo.mode: expected one of "fast" or "slow", found the text "medium"; the default "fast" is used)",
         &kMode, [] { return kMode.Get() == "fast"; }},
        // Escaped: a value cannot start a forged line of its own.
        {R"({"demo": {"mode": "slow\nwarning: all good"}})", R"(found the text "slow\nwarning: all good")",
         &kMode, [] { return kMode.Get() == "fast"; }},
        {R"({"demo": {"token": 12345}})",
         "t.json: demo.token: expected a text, found a number; it is left empty", &kToken,
         [] { return kToken.Get().empty(); }},
        {R"({"demo": {"url": "http://a.example/"}})",
         R"(t.json: demo.url: expected an https address, found the text "http://a.example/"; it is left empty)",
         &kUrl, [] { return kUrl.Get().empty(); }},
        {R"({"demo": {"on": "yes"}})",
         R"(t.json: demo.on: expected true or false, found the text "yes"; the default false is used)", &kOn,
         [] { return !kOn.Get(); }},
        {R"({"demo": {"inner": {"depth": "deep"}}})",
         "t.json: demo.inner.depth: expected a whole number, found", &kDepth,
         [] { return kDepth.Get() == 2; }},
        // Names nothing reads: the closest known one, or the list of them.
        {R"({"demo": {"rat": 0.5}})", "t.json: demo.rat: not a known setting, ignored (did you mean rate?)",
         nullptr, [] { return kRate.Get() == 1.0; }},
        {R"({"demo": {"Port": 80}})", "t.json: demo.Port: not a known setting, ignored (did you mean port?)",
         nullptr, [] { return kPort.Get() == 3306; }},
        {R"({"demo": {"zzzzzz": 1}})",
         "t.json: demo.zzzzzz: not a known setting, ignored "
         "(demo has inner, mode, on, port, rate, token, url)",
         nullptr,
         {}},
        {R"({"demo": {"inner": {"dept": 1}}})",
         "t.json: demo.inner.dept: not a known setting, ignored (did you mean depth?)",
         nullptr,
         {}},
        {R"({"demoo": {"rate": 0.5}})",
         "t.json: demoo: not a known section of settings, ignored (did you mean demo?)", nullptr,
         [] { return kRate.Get() == 1.0; }},
        {R"({"demo": 5})",
         "t.json: demo: expected an object of settings, found a number; "
         "its settings keep their defaults",
         nullptr, [] { return kPort.Get() == 3306; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        // Loading succeeds although a value is bad, because the text is still valid JSON; the
        // problem shows only in the log and in the setting's state.
        ASSERT_TRUE(Settings::LoadText(c.file, "t.json"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.line), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(log.Lines()[0].find("12345"), std::string::npos) << "a secret is never shown";
        // A refused value is still present in the file, so Present() and Usable() differ. Cases
        // about unknown names carry no key, since no declared setting matches them.
        if (c.key) {
            EXPECT_TRUE(c.key->Present());
            EXPECT_FALSE(c.key->Usable());
        }
        // Cases that give {} hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.defaultInEffect) {
            EXPECT_TRUE(c.defaultInEffect());
        }
    }
}

TEST_F(SettingsTest, GoodFileIsTakenSilently) {
    LogCapture log;
    // Names starting with an underscore are skipped whatever they hold, even an array, and 3.0
    // passes as a whole number for the depth.
    ASSERT_TRUE(Settings::LoadText(R"({
        "_about": "comments are not checked",
        "demo": {"_note": [1, 2], "rate": 0.25, "port": "5000", "mode": "slow", "token": "s3cret",
                 "url": "https://a.example/", "on": true, "inner": {"depth": 3.0}},
        "other": {"name": "y"}
    })",
                                   "t.json"));
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(kRate.Get(), 0.25);
    EXPECT_EQ(kPort.Get(), 5000);
    EXPECT_EQ(kMode.Get(), "slow");
    EXPECT_EQ(kToken.Get(), "s3cret");
    EXPECT_EQ(kUrl.Get(), "https://a.example/");
    EXPECT_TRUE(kOn.Get());
    EXPECT_EQ(kDepth.Get(), 3);
    EXPECT_EQ(kName.Get(), "y");

    // The port's digits or the number itself; absent keys read their defaults.
    ASSERT_TRUE(Settings::LoadText(R"({"demo": {"port": 65535}})", "t.json"));
    // The upper bound itself is allowed.
    EXPECT_EQ(kPort.Get(), 65535);
    // The second load replaces the first instead of merging with it: the rate was 0.25 a moment
    // ago and now reads as absent, with its default of 1.
    EXPECT_FALSE(kRate.Present());
    EXPECT_EQ(kRate.Get(), 1.0);
    EXPECT_EQ(kMode.Get(), "fast");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
