/*
 * Feeds literal argument lists to Options::Parse and literal script text to InputScript::Parse,
 * and checks both what is taken and how a refusal is worded. Each parser returns a result that
 * tests false on refusal and explains itself through the error string passed in. Most tests are
 * tables of rows run through one loop, so a new rule usually means a new row. The expected
 * messages are fragments searched for inside the error, which leaves the rest of the wording free
 * to change. Nothing here opens the files named in the arguments or runs a script; commands are
 * only parsed and handed out by time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/Options.h"

using namespace engine;

// One long valid command line first, then one short bad one per row. A spaced value may not start
// with two dashes: in "--seed --headless" the second word counts as an option, so the seed has no
// value. A single dash is different: "-1" does reach --seconds as its value and is refused there
// for its range.
TEST(Options, ParsesTheContractAndRefusesTheRest) {
    std::string err;
    auto o = Options::Parse({"--headless", "--data-dir", "/tmp/d", "--assets", "a", "--config", "c.json",
                             "--seed", "42", "--clock", "2026-12-31T23:59:00", "--seconds", "6.5", "--script",
                             "s.txt", "--dump-ui", "out.json", "--screenshot", "shot.png"},
                            err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // The seed and the seconds are optional values, so they are dereferenced, unlike the plain
    // strings around them.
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
        // The same string serves every row; without clearing it, the message of the row before
        // could satisfy the search below.
        err.clear();
        EXPECT_FALSE(Options::Parse(b.args, err));
        EXPECT_NE(err.find(b.says), std::string::npos) << err;
    }
}

// The good script has ten lines but gives eight commands, as the comment and the empty line yield
// none. Equal times are allowed, and commands keep their order in the text, which the checks by
// index rely on.
TEST(InputScriptTest, ParsesCommandsAndNamesTheBadLine) {
    std::string err;
    auto s = InputScript::Parse(
        "# a comment\n\n0.5 tap PlayBtn\n1 tap-cell 3 4\n1 back\n2 network off\n2.5 pause\n3 resume\n"
        "4 dump out.json\n4 screenshot a.png\r\n",
        "play.txt", err);
    ASSERT_TRUE(s) << err;
    // Must stop the test on a wrong size, because the lines below index up to 7.
    ASSERT_EQ(s->Commands().size(), 8u);
    EXPECT_EQ(s->Commands()[1].kind, ScriptCommand::Kind::TapCell);
    EXPECT_EQ(s->Commands()[1].x, 3);
    EXPECT_EQ(s->Commands()[1].y, 4);
    EXPECT_EQ(s->Commands()[7].arg, "a.png");  // a Windows line end is not part of the name
    // Due remembers what it has handed out, so the order of these calls is part of the test. At
    // 0.4 nothing has come up yet, the first command being at 0.5.
    EXPECT_EQ(s->Due(0.4).size(), 0u);
    EXPECT_EQ(s->Due(1.0).size(), 3u);  // 0.5 and both at 1
    EXPECT_EQ(s->Due(1.0).size(), 0u);  // each returned once

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"0 tap\n", "play.txt:1: tap needs a node name"},
        {"1 tap A\nx tap B\n", "play.txt:2: expected a time"},
        {"inf tap A\n", "play.txt:1: expected a time in seconds from 0 to 1000000000, got 'inf'"},
        {"1e400 tap A\n", "expected a time in seconds"},
        {"nan tap A\n", "expected a time in seconds"},
        {"2e9 tap A\n", "expected a time in seconds"},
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

// The text of type begins one separator after the word. In "1   type   two  " three spaces follow
// type, one is dropped, and the argument keeps two in front and two behind. With "1 type  " one of
// the two spaces is left, which is still a text, while a type with nothing left is refused in the
// test above. Only a carriage return at the end is cut off. The other commands are split into
// words.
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
        // A wait keeps its number in seconds and leaves arg empty, hence the empty string in its
        // row.
        if (c.kind == ScriptCommand::Kind::Wait) {
            EXPECT_DOUBLE_EQ(s->Commands()[0].seconds, 0.25);
        }
        // A drag uses arg for the node name and x and y for the distances, which may be negative,
        // unlike a script time.
        if (c.kind == ScriptCommand::Kind::Drag) {
            EXPECT_EQ(s->Commands()[0].x, 0);
            EXPECT_EQ(s->Commands()[0].y, -400);
        }
    }
}

// Parsing no arguments at all succeeds and gives the defaults. Each Parse call starts from them
// again, so the second result owes nothing to the first.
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
    // The separator is one small x between two plain numbers, with no sign, blank or further part.
    // "63x800" and "450x8193" have the right form and are refused for their size alone; they share
    // the message of the malformed ones.
    for (const char* bad : {"450", "450x", "x800", "450x800x2", "450X800", "-450x800", "63x800", "450x8193",
                            "4a0x800", " 450x800"}) {
        err.clear();
        EXPECT_FALSE(Options::Parse({"--window", bad}, err)) << bad;
        EXPECT_NE(err.find("--window wants WIDTHxHEIGHT"), std::string::npos) << err;
    }
}

TEST(Options, EveryValueTakesEitherFormAndFlagsTakeNone) {
    struct Case {
        const char* name;
        const char* value;
        // A pointer to member names the field an option fills, so one loop can check them all. It
        // fits string fields only, which is why the seed, the seconds and the parsed window size
        // are checked after the loop. The window option also keeps its raw text, the field
        // compared here.
        std::string Options::*field;
    } cases[] = {
        {"--data-dir", "/tmp/d", &Options::dataDir},
        {"--assets", "a", &Options::assetsDir},
        {"--config", "c.json", &Options::configFile},
        {"--clock", "2026-12-31T23:59:00", &Options::clock},
        {"--script", "s=1.txt", &Options::scriptFile},  // only the first '=' separates
        {"--dump-ui", "out.json", &Options::dumpFile},
        {"--screenshot", "shot.png", &Options::screenshotFile},
        {"--window", "720x1280", &Options::window},
        {"--frame-report", "f.json", &Options::frameReportFile},
    };
    for (const Case& c : cases) {
        std::string err;
        auto spaced = Options::Parse({c.name, c.value}, err);
        ASSERT_TRUE(spaced) << c.name << ": " << err;
        auto joined = Options::Parse({std::string(c.name) + "=" + c.value}, err);
        ASSERT_TRUE(joined) << c.name << ": " << err;
        EXPECT_EQ((*spaced).*c.field, c.value) << c.name;
        EXPECT_EQ((*joined).*c.field, c.value) << c.name;
        // An equals sign with nothing after it counts as a missing value, not as an empty one.
        err.clear();
        EXPECT_FALSE(Options::Parse({std::string(c.name) + "="}, err)) << c.name;
        EXPECT_NE(err.find(std::string(c.name) + " needs a value"), std::string::npos) << err;
    }

    std::string err;
    auto o = Options::Parse({"--seed=42", "--seconds=6.5", "--window=720x1280"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_DOUBLE_EQ(*o->seconds, 6.5);
    EXPECT_EQ(o->windowWidth, 720);
    // Joined, a value may start with dashes; spaced, that is the next option.
    o = Options::Parse({"--dump-ui=--odd.json"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->dumpFile, "--odd.json");

    // The equals sign alone is enough for a refusal, as "--help=" shows, even with no value behind
    // it.
    for (const char* flag : {"--headless=1", "--no-vsync=yes", "--help=", "--headless="}) {
        err.clear();
        EXPECT_FALSE(Options::Parse({flag}, err)) << flag;
        // Takes the characters before the equals sign: in "--headless=1" it stands at index 10,
        // which leaves "--headless".
        std::string name(flag, std::string(flag).find('='));
        EXPECT_NE(err.find("option " + name + " takes no value"), std::string::npos) << err;
    }
    err.clear();
    EXPECT_FALSE(Options::Parse({"--fast=1"}, err));
    // The name is quoted without the value that was joined to it.
    EXPECT_NE(err.find("unknown option '--fast'"), std::string::npos) << err;
}

// Both ends of the range are allowed, 0 and 1e9. The whole text has to be a plain decimal number:
// " 5" and "0x10" are refused although std::stod would read both, and "5s" for what trails the
// number.
TEST(Options, SecondsMustBeAFiniteNumberInRange) {
    for (const char* good : {"0", "0.25", "6.5", "1e9"}) {
        std::string err;
        auto o = Options::Parse({"--seconds", good}, err);
        ASSERT_TRUE(o) << good << ": " << err;
        EXPECT_DOUBLE_EQ(*o->seconds, std::stod(good));
    }
    // 1e400 does not fit a double: read as infinity it would mean "never stop".
    for (const char* bad : {"1e400", "inf", "-inf", "infinity", "nan", "1.5e9", "-1", "-0.5", "1e-400x", "",
                            " 5", "5s", "0x10"}) {
        std::string err;
        // The joined form passes option and value as one argument, so a leading dash cannot be
        // mistaken for an option and the empty row becomes "--seconds=".
        EXPECT_FALSE(Options::Parse({std::string("--seconds=") + bad}, err)) << bad;
        // For the empty row *bad is the terminating zero, which picks the missing-value message
        // instead of the range one.
        EXPECT_NE(
            err.find(*bad ? "--seconds wants a number of seconds from 0 to 1000000000" : "needs a value"),
            std::string::npos)
            << bad << ": " << err;
    }
}

// A text of the wrong shape gets the expected pattern back; one of the right shape is then checked
// against the calendar and the day. The seconds may be left out, but a zone letter may not be
// added. 2100 divides by 100 and not by 400, so it has no 29 February, while 2024 has one.
TEST(Options, ClockTellsAWrongFormFromADateThatDoesNotExist) {
    struct Case {
        const char* clock;
        const char* says;  // nullptr: taken
    } cases[] = {
        {"2024-02-29T10:00:00", nullptr},  // a leap year
        {"2026-12-31T23:59:59", nullptr},
        {"2026-12-31T23:59", nullptr},
        {"2026-02-30T10:00:00", "the date 2026-02-30 does not exist"},
        {"2025-02-29T10:00:00", "the date 2025-02-29 does not exist"},
        {"2100-02-29T10:00:00", "the date 2100-02-29 does not exist"},
        {"2026-04-31T10:00:00", "the date 2026-04-31 does not exist"},
        {"2026-13-01T10:00:00", "the date 2026-13-01 does not exist"},
        {"2026-00-10T10:00:00", "the date 2026-00-10 does not exist"},
        {"2026-12-00T10:00:00", "the date 2026-12-00 does not exist"},
        {"2026-12-31T24:00:00", "the time 24:00:00 does not exist"},
        {"2026-12-31T23:60", "the time 23:60 does not exist"},
        {"2026-12-31 23:59", "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {"2026-12-31", "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {"tomorrow", "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {"2026-12-31T23:59:00Z", "--clock wants YYYY-MM-DDTHH:MM:SS"},
    };
    for (const Case& c : cases) {
        std::string err;
        auto o = Options::Parse({"--clock", c.clock}, err);
        if (!c.says) {
            EXPECT_TRUE(o) << c.clock << ": " << err;
            continue;
        }
        EXPECT_FALSE(o) << c.clock;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.clock << ": " << err;
        // Besides the reason, the message has to repeat the whole text given, not just its date or
        // time part.
        EXPECT_NE(err.find(c.clock), std::string::npos) << err;
    }
}

// Ties the help text to the parser from both sides: the sample line must parse and the help must
// contain the row's wording to the letter. The table is written by hand, so a command is checked
// here only once it has a row.
TEST(Options, HelpNamesEveryScriptCommandTheParserTakes) {
    const std::string help = Options::Usage();
    struct Command {
        const char* inHelp;
        const char* line;  // a line of that command the parser takes
    } commands[] = {
        {"tap NAME", "1 tap PlayBtn"},
        {"tap-cell X Y", "1 tap-cell 2 3"},
        {"back", "1 back"},
        {"network off|on", "1 network off"},
        {"pause|resume", "1 pause"},
        {"dump FILE", "1 dump d.json"},
        {"screenshot FILE", "1 screenshot s.png"},
        {"type TEXT", "1 type Pip"},
        {"key backspace|enter", "1 key enter"},
        {"drag NAME DX DY", "1 drag List 0 -400"},
        {"wait S", "1 wait 5"},
    };
    for (const Command& c : commands) {
        std::string err;
        // An expectation rather than an assertion, so one failing command does not hide the rows
        // after it.
        EXPECT_TRUE(InputScript::Parse(std::string(c.line) + "\n", "s.txt", err)) << c.line << ": " << err;
        EXPECT_NE(help.find(c.inHelp), std::string::npos) << c.inHelp << " is missing from:\n" << help;
    }
    EXPECT_NE(help.find("exit status"), std::string::npos) << help;
}
