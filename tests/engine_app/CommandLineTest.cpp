#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/Options.h"

using namespace engine;

TEST(Options, ParsesTheContractAndRefusesTheRest) {
    std::string err;
    auto o = Options::Parse({"--headless", "--data-dir", "/tmp/d", "--assets", "a", "--config", "c.json", "--seed", "42",
                             "--clock", "2026-12-31T23:59:00", "--seconds", "6.5", "--script", "s.txt", "--dump-ui",
                             "out.json", "--screenshot", "shot.png"},
                            err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_DOUBLE_EQ(*o->seconds, 6.5);
    EXPECT_EQ(o->dumpFile, "out.json");

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--seed", "12x"}, "--seed wants a whole number"},
        {{"--seconds", "-1"}, "--seconds wants a number"},
        {{"--seconds", "nan"}, "--seconds wants a number"},
        {{"--clock", "2026-12-31 23:59"}, "--clock wants"},
    };
    for (auto& b : bad) {
        err.clear();
        EXPECT_FALSE(Options::Parse(b.args, err));
        EXPECT_NE(err.find(b.says), std::string::npos) << err;
    }
}

TEST(InputScriptTest, ParsesCommandsAndNamesTheBadLine) {
    std::string err;
    auto s = InputScript::Parse(
        "# a comment\n\n0.5 tap PlayBtn\n1 tap-cell 3 4\n1 back\n2 network off\n2.5 pause\n3 resume\n"
        "4 dump out.json\n4 screenshot a.png\r\n",
        "play.txt", err);
    ASSERT_TRUE(s) << err;
    ASSERT_EQ(s->Commands().size(), 8u);
    EXPECT_EQ(s->Commands()[1].kind, ScriptCommand::Kind::TapCell);
    EXPECT_EQ(s->Commands()[1].x, 3);
    EXPECT_EQ(s->Commands()[1].y, 4);
    EXPECT_EQ(s->Commands()[7].arg, "a.png");  // a Windows line end is not part of the name
    EXPECT_EQ(s->Due(0.4).size(), 0u);
    EXPECT_EQ(s->Due(1.0).size(), 3u);  // 0.5 and both at 1
    EXPECT_EQ(s->Due(1.0).size(), 0u);  // each returned once

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"0 tap\n", "play.txt:1: tap needs a node name"},
        {"1 tap A\nx tap B\n", "play.txt:2: expected a time"},
        {"2 back\n1 back\n", "play.txt:2: time 1 is earlier"},
        {"1 tap-cell 3\n", "play.txt:1: tap-cell needs two whole numbers"},
        {"1 tap-cell a b\n", "tap-cell needs two whole numbers"},
        {"1 network maybe\n", "network needs 'on' or 'off'"},
        {"1 disk\n", "disk needs 'full' or 'free'"},
        {"1 disk empty\n", "disk needs 'full' or 'free'"},
        {"1 jump\n", "play.txt:1: unknown command 'jump'"},
        {"1 back now\n", "unexpected 'now' after back"},
        {"1\n", "missing command"},
        {"1 type\n", "play.txt:1: type needs the text to type"},
        {"1 type \r\n", "type needs the text to type"},
        {"1 key\n", "key needs 'backspace' or 'enter'"},
        {"1 key Backspace\n", "key needs 'backspace' or 'enter'"},
        {"1 key enter now\n", "unexpected 'now' after key"},
        {"1 drag List 0\n", "drag needs a node name and two whole numbers DX DY"},
        {"1 drag List 0 -2.5\n", "drag needs a node name and two whole numbers DX DY"},
        {"1 wait\n", "wait needs a number of real seconds"},
        {"1 wait 0\n", "wait needs a number of real seconds"},
        {"1 wait 61\n", "wait needs a number of real seconds"},
        {"1 wait 1s\n", "wait needs a number of real seconds"},
    };
    for (auto& b : bad) {
        err.clear();
        EXPECT_FALSE(InputScript::Parse(b.text, "play.txt", err)) << b.text;
        EXPECT_NE(err.find(b.says), std::string::npos) << err;
    }
}

TEST(InputScriptTest, TypeTakesTheRestOfTheLineAsItIsTheOthersTheirWords) {
    struct Case {
        const char* line;
        ScriptCommand::Kind kind;
        std::string arg;
    } cases[] = {
        {"1 type Pip", ScriptCommand::Kind::Type, "Pip"},
        {"1 type Rex the 2nd", ScriptCommand::Kind::Type, "Rex the 2nd"},
        // Only the one separating space goes: a name may start with spaces
        // or be nothing but spaces.
        {"1   type   two  ", ScriptCommand::Kind::Type, "  two  "},
        {"1 type  ", ScriptCommand::Kind::Type, " "},
        {"1\ttype\tKot", ScriptCommand::Kind::Type, "Kot"},
        {"1 type Кот 猫 🐱", ScriptCommand::Kind::Type, "Кот 猫 🐱"},
        {"1 type # not a comment", ScriptCommand::Kind::Type, "# not a comment"},
        {"1 type a\r", ScriptCommand::Kind::Type, "a"},
        {"1 key backspace", ScriptCommand::Kind::Key, "backspace"},
        {"1 key enter", ScriptCommand::Kind::Key, "enter"},
        {"1 wait 0.25", ScriptCommand::Kind::Wait, ""},
        {"1 drag RankScroll 0 -400", ScriptCommand::Kind::Drag, "RankScroll"},
    };
    for (const Case& c : cases) {
        std::string err;
        auto s = InputScript::Parse(std::string(c.line) + "\n", "t.txt", err);
        ASSERT_TRUE(s) << c.line << ": " << err;
        ASSERT_EQ(s->Commands().size(), 1u) << c.line;
        EXPECT_EQ(s->Commands()[0].kind, c.kind) << c.line;
        EXPECT_EQ(s->Commands()[0].arg, c.arg) << c.line;
        if (c.kind == ScriptCommand::Kind::Wait) {
            EXPECT_DOUBLE_EQ(s->Commands()[0].seconds, 0.25);
        }
        if (c.kind == ScriptCommand::Kind::Drag) {
            EXPECT_EQ(s->Commands()[0].x, 0);
            EXPECT_EQ(s->Commands()[0].y, -400);
        }
    }
}

TEST(Options, WindowSizeVsyncAndFrameReport) {
    std::string err;
    auto o = Options::Parse({}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->windowWidth, 450);  // portrait by default
    EXPECT_EQ(o->windowHeight, 800);
    EXPECT_TRUE(o->vsync);
    o = Options::Parse({"--window", "720x1280", "--no-vsync", "--frame-report", "f.json"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_FALSE(o->vsync);
    EXPECT_EQ(o->frameReportFile, "f.json");
    for (const char* bad : {"450", "450x", "x800", "450x800x2", "450X800", "-450x800", "63x800", "450x8193", "4a0x800",
                            " 450x800"}) {
        err.clear();
        EXPECT_FALSE(Options::Parse({"--window", bad}, err)) << bad;
        EXPECT_NE(err.find("--window wants WIDTHxHEIGHT"), std::string::npos) << err;
    }
}
