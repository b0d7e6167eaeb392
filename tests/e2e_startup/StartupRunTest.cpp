// Runs the real game binary headless, as a player's first launches would,
// and reads what it left behind: the analytics record and the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using GameRun = pawtrove::test::ProcessRun;  // stdout and stderr together
using pawtrove::test::RunGame;
const std::string& kAssets = pawtrove::test::kGameAssets;

using pawtrove::test::dump::ReadLines;
using pawtrove::test::dump::Slurp;

class StartupRun : public pawtrove::test::GameRunTest {
  protected:
    // Both paths sit under the test's own dir, so a second launch in the same test finds the store
    // the first one left, while dump.json then describes the later run. A test that needs launch
    // 1's values must copy them out before launch 2.
    std::vector<std::string> Base(const std::string& clock, const std::string& seconds) {
        return {"--headless", "--data-dir", dir + "/data", "--assets", kAssets,     "--clock",         clock,
                "--seconds",  seconds,      "--seed",      "1",        "--dump-ui", dir + "/dump.json"};
    }
};

// Index of the first analytics line with this event name, or -1.
int Find(const std::vector<json>& lines, const std::string& event) {
    // Uses value() with a default, so a record that has no "event" key is skipped instead of
    // throwing. The first match wins, and the index doubles as the arrival order that callers
    // compare.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].value("event", "") == event) return int(i);
    return -1;
}

// Six seconds are needed because the login reports checked below are stamped at 5.0 s; a shorter
// run would end before they are written.
TEST_F(StartupRun, FreshInstallReportsInOrderAndKeepsItsId) {
    // 2026-12-23 is a Wednesday in week 52.
    GameRun r = RunGame(Base("2026-12-23T10:00:00", "6"));
    ASSERT_EQ(r.status, 0) << r.output;

    auto lines = ReadLines(dir + "/data/analytics.jsonl");
    int first = Find(lines, "am_1st_open"), rr = Find(lines, "fb_rrDay"),
        total = Find(lines, "fb_login_total"), amLogin = Find(lines, "am_login"),
        fbLogin = Find(lines, "fb_login");
    // Find returns -1 for a missing event and the results are used as indexes below, so these five
    // checks have to be fatal and come first.
    ASSERT_GE(first, 0) << Slurp(dir + "/data/analytics.jsonl");
    ASSERT_GE(rr, 0);
    ASSERT_GE(total, 0);
    ASSERT_GE(amLogin, 0);
    ASSERT_GE(fbLogin, 0);
    // These compare positions in the file, not time stamps: first open, then fb_rrDay, then the
    // login total. The two login events are only held to their time, since they share the 5 s mark
    // with the total and their order among the three is left free.
    EXPECT_LT(first, rr);
    EXPECT_LT(rr, total);
    EXPECT_NEAR(lines[first]["t"].get<double>(), 1.0, 0.05);
    EXPECT_NEAR(lines[rr]["t"].get<double>(), 2.0, 0.05);
    for (int i : {total, amLogin, fbLogin}) EXPECT_NEAR(lines[i]["t"].get<double>(), 5.0, 0.05);
    EXPECT_EQ(lines[total]["params"]["default"], "001");

    json dump = json::parse(Slurp(dir + "/dump.json"));
    // A reference into dump, so dump must stay as it is while prefs is used. The second launch is
    // therefore parsed into an object of its own.
    const json& prefs = dump["prefs"];
    EXPECT_EQ(prefs["LoginDays"], 1);
    EXPECT_EQ(prefs["LoginTimes"], 1);
    // The default of 1 lets a store without this key pass as well; if the key is there it must
    // hold 1.
    EXPECT_EQ(prefs.value("CurrentLevel", 1), 1);
    EXPECT_EQ(prefs["PlayerCurrentWeek"], 52);
    EXPECT_EQ(prefs["PlayerCurrentYear"], 2026);
    std::string guid = prefs["PlayerGuid"];
    // 36 characters is the usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(guid.size(), 36u);
    // Compares the id with a lower-cased copy of itself, so a single capital letter fails. The
    // cast to unsigned char is needed because std::tolower is undefined for negative char values.
    EXPECT_EQ(guid, [&] {
        std::string g = guid;
        for (auto& c : g) c = char(std::tolower((unsigned char)c));
        return g;
    }());

    // The next launch keeps the id and counts a second launch, same day.
    r = RunGame(Base("2026-12-23T12:00:00", "1"));
    ASSERT_EQ(r.status, 0) << r.output;
    json again = json::parse(Slurp(dir + "/dump.json"));
    EXPECT_EQ(again["prefs"]["PlayerGuid"], guid);
    EXPECT_EQ(again["prefs"]["LoginTimes"], 2);
    EXPECT_EQ(again["prefs"]["LoginDays"], 1);
}

// Level 1 starts behind the loading screen in the first frame, half a second
// before the analytics platform answers: its first-play report must still
// arrive, once, ahead of everything the event service got later.
TEST_F(StartupRun, FreshInstallReportsLevelOneFirstPlay) {
    // Three seconds take in fb_rrDay, due at 2 s, but stop short of the login reports at 5 s, so
    // the list stays short.
    GameRun r = RunGame(Base("2026-12-23T10:00:00", "3"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> events;  // what reached the event service, in order
    // The record holds other services and other kinds of call too. Without both conditions the
    // positions checked below would count entries that never went to this service as events.
    for (const json& line : ReadLines(dir + "/data/analytics.jsonl"))
        if (line["service"] == "event_analytics" && line["call"] == "LogEvent") {
            events.push_back(line["event"]);
            if (line["event"] == "fb_level_1stPlay") {
                EXPECT_EQ(line["params"]["default"], "001");
            }
        }
    // Fatal, because the next lines index elements 0 to 2. The count covers the whole list, so a
    // repeat at any later position fails too, not only one among the first three.
    ASSERT_GE(events.size(), 3u) << Slurp(dir + "/data/analytics.jsonl");
    EXPECT_EQ(std::count(events.begin(), events.end(), "fb_level_1stPlay"), 1);
    EXPECT_EQ(events[0], "fb_level_1stPlay");
    EXPECT_EQ(events[1], "login");
    EXPECT_EQ(events[2], "fb_rrDay");
}

// The run ends between the first full minute at 60 s and the second at 120 s, so exactly one
// report is due and the stored minute count must be 1.
TEST_F(StartupRun, SeventySecondsOfPlayCountOneMinuteOnce) {
    GameRun r = RunGame(Base("2026-12-23T10:00:00", "70"));
    ASSERT_EQ(r.status, 0) << r.output;
    int reports = 0;
    for (const json& line : ReadLines(dir + "/data/analytics.jsonl"))
        if (line.value("event", "") == "fb_playTime_mn_total") {
            ++reports;
            EXPECT_EQ(line["params"]["default"], "001");
            EXPECT_NEAR(line["t"].get<double>(), 60.0, 0.1);
        }
    EXPECT_EQ(reports, 1);
    json dump = json::parse(Slurp(dir + "/dump.json"));
    EXPECT_EQ(dump["prefs"]["RecordedMinutes"], 1);

    // Nobody touched the board: level 1 stands with the start groups of both sides.
    const json& board = dump["board"];
    ASSERT_TRUE(board.is_object()) << board.dump();
    // Only the longer side has to reach 6, so a board of 4 by 6 passes and one of 5 by 5 does not.
    EXPECT_GE(std::max(board["width"].get<int>(), board["height"].get<int>()), 6);
    int animals = 0, plants = 0;
    std::set<int> animalGroups, plantGroups;
    for (const json& c : board["cells"]) {
        // The comma keeps both actions under the one if. Cells with any other owner count for
        // neither side.
        if (c["owner"] == "animals") ++animals, animalGroups.insert(c["group"].get<int>());
        if (c["owner"] == "plants") ++plants, plantGroups.insert(c["group"].get<int>());
    }
    EXPECT_GT(animals, 0);
    EXPECT_GT(plants, 0);
    // The sets drop repeats: three animal cells that all carry group 7 give animals = 3 and a set
    // of size 1. A second group on either side would make its set 2.
    EXPECT_EQ(animalGroups.size(), 1u);
    EXPECT_EQ(plantGroups.size(), 1u);
}

TEST_F(StartupRun, DamagedStoreIsKeptAsideAndTheGameStartsFresh) {
    // An ofstream does not create missing directories, so this has to come before the write, and
    // both before the launch.
    fs::create_directories(dir + "/data");
    const std::string garbage = "this is not a preference store, but it is the player's file";
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the game opens it.
    std::ofstream(dir + "/data/prefs.sqlite") << garbage;
    GameRun r = RunGame(Base("2026-12-23T10:00:00", "0.5"));
    ASSERT_EQ(r.status, 0) << r.output;
    int kept = 0;
    // rfind with position 0 is a prefix test, which leaves the rest of the name open. The contents
    // must match exactly, so a truncated or rewritten copy fails.
    for (auto& e : fs::directory_iterator(dir + "/data"))
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(Slurp(e.path().string()), garbage);
        }
    EXPECT_EQ(kept, 1);
    EXPECT_NE(r.output.find("prefs.sqlite.damaged-"), std::string::npos) << r.output;
    json dump = json::parse(Slurp(dir + "/dump.json"));
    // A launch count of 1 shows that a new store was begun and that this launch was counted in it.
    EXPECT_EQ(dump["prefs"]["LoginTimes"], 1);
}

// Every problem in a settings file is one line naming the file, the key and
// what was expected, given as the game starts; secrets are never shown. A
// good file says nothing about itself.
TEST_F(StartupRun, SettingsProblemsGetOneLineEach) {
    // Starts from the project's own settings file and fills in a complete leaderboard section, so
    // that each case below has one thing wrong and one line to expect.
    json good = json::parse(Slurp(std::string(PAWTROVE_SOURCE_DIR) + "/config/settings.json"));
    // Port 9 on this machine answers nothing; the probe fails quietly apart.
    good["leaderboard"] = {{"server", "127.0.0.1"},         {"port", "9"},
                           {"database", "pawtrove_weekly"}, {"user", "paws"},
                           {"password", "s3cretpw"},        {"tls", "off"}};
    // The first case changes nothing, as its key is empty and its value null, and so checks that
    // the base file is silent. In the others a null value removes the key, which differs from
    // setting it to an empty text: the two server cases expect different lines.
    struct Case {
        std::string section, key;  // section "" puts key at the top
        json value;                // null: the key is removed
        std::string line;          // what the line says; empty: no line at all
    } cases[] = {
        {"", "", nullptr, ""},
        {"ads", "fill_rate", "high",
         R"(ads.fill_rate: expected a number from 0 to 1, found the text "high"; the default 1 is used)"},
        {"ads", "fil_rate", 0.5, "ads.fil_rate: not a known setting, ignored (did you mean fill_rate?)"},
        {"ads", "banner_unit", "ABCDEF0123456789",
         "ads.banner_unit: expected 16 lower-case hexadecimal digits, found a text; it is left empty"},
        {"", "adz", json::object(), "adz: not a known section of settings, ignored (did you mean ads?)"},
        {"leaderboard", "port", "abc",
         R"(leaderboard.port: expected a whole number from 1 to 65535 (or its digits as a text), found the text "abc"; the leaderboard is off)"},
        {"leaderboard", "port", 70000, "found the number 70000; the leaderboard is off"},
        {"leaderboard", "server", "",
         R"(leaderboard.server: expected the server's host name or address, found the text ""; the leaderboard is off)"},
        {"leaderboard", "server", nullptr, "the leaderboard is off because leaderboard.server is not set"},
        {"leaderboard", "password", 31415926,
         "leaderboard.password: expected a text, found a number; the leaderboard is off"},
        {"leaderboard", "pasword", "hunter2",
         "leaderboard.pasword: not a known setting, ignored (did you mean password?)"},
        {"analytics", "fetch_result", "sometimes",
         R"(analytics.fetch_result: expected one of "success", "failure" or "canceled", found the text "sometimes"; every fetch fails)"},
        {"review", "launch_delay", -1,
         "review.launch_delay: expected a number of at least 0, found the number -1; the default 1 is used"},
        {"game", "privacy_url", "http://pawtrove.example/",
         R"(game.privacy_url: expected an https address, found the text "http://pawtrove.example/"; the privacy page cannot be opened)"},
    };
    // The path also serves as the filter below: a line of output counts as a settings problem only
    // if it contains it.
    const std::string file = dir + "/deploy.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + "." + c.key + " = " + c.value.dump());
        // A fresh copy for each case, so one case's mistake does not carry over into the next.
        json settings = good;
        // Indexing a non-const json object adds a missing section, so a case can name one the base
        // file lacks.
        json& at = c.section.empty() ? settings : settings[c.section];
        if (c.value.is_null()) {
            if (!c.key.empty()) at.erase(c.key);
        } else {
            at[c.key] = c.value;
        }
        std::ofstream(file) << settings.dump(2);
        GameRun r = RunGame({"--headless", "--data-dir", dir + "/data", "--assets", kAssets, "--config", file,
                             "--seconds", "0.1"});
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> lines;  // the lines about this file
        std::istringstream out(r.output);
        // Lines that do not name the file are left out, such as what a failed leaderboard
        // connection may print, so they cannot upset the count of one.
        for (std::string line; std::getline(out, line);)
            if (line.find(file) != std::string::npos) lines.push_back(line);
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << r.output;
        } else {
            EXPECT_EQ(lines.size(), 1u) << r.output;
            // The count above is not fatal, so this guards lines[0]. The expected text is matched
            // as a part of the line, which lets a case give only its tail, as the one with port
            // 70000 does.
            if (lines.size() == 1) {
                EXPECT_NE(lines[0].find(file + ": "), std::string::npos) << lines[0];
                EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
            }
        }
        // Searches the whole output, not just the lines about this file, and looks for all four
        // values in each case. The base password is in the file for every case but the one that
        // replaces it, so unrelated mistakes are checked for leaks as well.
        for (const char* secret : {"s3cretpw", "hunter2", "31415926", "ABCDEF0123456789"})
            EXPECT_EQ(r.output.find(secret), std::string::npos) << r.output;
    }
}

// Status 2 goes with a command line, assets directory or script that is refused, status 1 with a
// data directory that cannot be written.
TEST_F(StartupRun, BadInputGetsOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string script;  // written to dir/script.txt when not empty
        int status;
        std::string says;
    } cases[] = {
        {{"--frobnicate"}, "", 2, "unknown option '--frobnicate'"},
        {{"--seconds"}, "", 2, "--seconds needs a value"},
        {{"--clock", "2026-02-30T10:00:00"}, "", 2, "the date 2026-02-30 does not exist"},
        {{"--clock=2026-12-31"}, "", 2, "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {{"--seconds", "1e400"}, "", 2, "--seconds wants a number of seconds from 0 to"},
        {{"--headless=yes"}, "", 2, "option --headless takes no value"},
        {{"--assets", "/nonexistent-pawtrove-assets"},
         "",
         2,
         "the assets directory /nonexistent-pawtrove-assets"},
        {{"--script", "SCRIPT"},
         "0.5 tap PlayBtn\n1.0 wiggle\n",
         2,
         "script.txt:2: unknown command 'wiggle'"},
        {{"--data-dir", "/proc/pawtrove-cannot-be-here"},
         "",
         1,
         "cannot write the data directory /proc/pawtrove-cannot-be-here"},
    };
    // By reference and not const, because the SCRIPT placeholder is replaced inside the case's own
    // arguments. The data directory case uses /proc since Linux does not let directories be made
    // there, whatever the user's rights.
    for (auto& c : cases) {
        // The defaults come first and the case's arguments last, so a case that repeats --seconds
        // or --assets has its value after the default one. The missing assets directory case
        // depends on the later value being used.
        std::vector<std::string> args = {"--headless", "--assets", kAssets, "--seconds", "0.1"};
        bool hasDataDir = false;
        for (auto& a : c.args) {
            if (a == "SCRIPT") {
                std::ofstream(dir + "/script.txt") << c.script;
                a = dir + "/script.txt";
            }
            hasDataDir |= a == "--data-dir";
        }
        // Added only when the case brings no data directory, so that the default does not compete
        // with the one under test.
        if (!hasDataDir) args.insert(args.end(), {"--data-dir", dir + "/data"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameRun r = RunGame(args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The output holds stdout and stderr together, so one newline means the message is all
        // that was printed: no usage text and no second complaint.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// Every file under dir, relative path -> contents.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    // Keys are relative and sorted, so two snapshots compare equal exactly when the same files
    // hold the same bytes. Empty directories are not recorded.
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = Slurp(e.path().string());
    return files;
}

TEST_F(StartupRun, RunsOnAFakeClockNeverTouchThePlayersOwnData) {
    // A player's profile where the game looks by default, from one real-clock run.
    const std::string home = dir + "/home", tmp = dir + "/tmp", profile = home + "/.local/share/pawtrove";
    fs::create_directories(tmp);
    // Home and the temporary directory both point inside the test's dir, so the runs neither read
    // nor change those of the person running the tests, and leftovers can be looked for in one
    // place.
    const pawtrove::test::ProcessOptions env{{{"HOME", home}, {"XDG_DATA_HOME", ""}, {"TMPDIR", tmp}}};
    GameRun r = RunGame({"--headless", "--data-dir", profile, "--assets", kAssets, "--seconds", "0.5"}, env);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto before = Snapshot(profile);
    // Without a store in the first snapshot, the comparison at the end could pass by matching
    // nothing with nothing.
    ASSERT_TRUE(before.count("prefs.sqlite")) << r.output;

    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        // 70 s of headless frames would count a minute of play.
        {{"--headless", "--seconds", "70"},
         "--headless without --data-dir: this run keeps its data in " + tmp},
        // A login day in 2031 would hold back the player's real ones.
        {{"--headless", "--seconds=1", "--clock=2031-05-04T10:00:00"}, "--headless without --data-dir"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // No --data-dir is added here, as its absence is what is being tested. The dump is written
        // outside tmp so that it outlives the run's own directory.
        args.insert(args.end(), {"--assets", kAssets, "--seed", "1", "--dump-ui", dir + "/dump.json"});
        r = RunGame(args, env);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Searching again from one past the first hit finds a repeat. If the notice is missing
        // altogether, the check above has already failed.
        const size_t said = r.output.find("without --data-dir");
        EXPECT_EQ(r.output.find("without --data-dir", said + 1), std::string::npos) << "said once:\n"
                                                                                    << r.output;
        EXPECT_NE(r.output.find("removed at exit"), std::string::npos) << r.output;
        // It played, in a directory of its own that is gone now.
        json dump = json::parse(Slurp(dir + "/dump.json"));
        // The player's profile already has a launch in it, so a run that had opened it would show
        // 2 here.
        EXPECT_EQ(dump["prefs"]["LoginTimes"], 1) << r.output;
        EXPECT_TRUE(fs::is_empty(tmp)) << r.output;
    }
    // Compared once after both runs: a changed, added or deleted file in the profile makes the
    // maps differ.
    EXPECT_EQ(Snapshot(profile), before);
}

}  // namespace
