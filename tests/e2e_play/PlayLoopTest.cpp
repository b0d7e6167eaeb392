// The play loop through the real game binary, as a player's taps drive it:
// loading screen, play screen, taps on board cells, the result screens and
// the next level. Saved state is seeded into the data directory's store
// before a run; what happened is read from the state dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/puzzle/rules/Level.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelSolver.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using GameRun = pawtrove::test::ProcessRun;

using pawtrove::test::GroupOf;

// Cells of the player's start group: what the player holds before a claim.
int StartCells(const GameLevel::Level& level) {
    return int(GroupOf(level, level.AnimalsStartGroupId).Groups.size());
}

// One script line: time in seconds, command, then x and y. For t = 6 and cell (3, 4) it is
// "6.000000 tap-cell 3 4".
std::string TapCell(double t, GameLevel::CellPos c) {
    return std::to_string(t) + " tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
}

// Rounds of taps on one cell of every group from `from` to `to`, 3 s apart:
// whatever is claimable then is claimed, the rest is ignored by the board.
std::string TapRounds(const GameLevel::Level& level, double from, double to) {
    std::string s;
    // `to` is exclusive: from 9 to 13 gives rounds at 9 and 12. Within a round the groups are
    // tapped 0.02 s apart in level order, so each tap has its own time.
    for (double t = from; t < to; t += 3.0)
        for (size_t i = 0; i < level.LevelGroups.size(); ++i)
            s += TapCell(t + 0.02 * double(i), level.LevelGroups[i].Groups.front());
    return s;
}

using pawtrove::test::dump::ActiveByName;
using pawtrove::test::dump::FindByName;
using pawtrove::test::dump::Owned;
using pawtrove::test::dump::Screen;
using pawtrove::test::dump::TextUnder;  // a caption may sit on a child of the named node
using pawtrove::test::dump::Top;

class PlayLoop : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        fs::create_directories(dir + "/data");
    }

    void Seed(const std::map<std::string, int>& prefs) {
        pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", prefs);
    }
    // Runs the game for `seconds` with the script; "DUMP(t)" in the script
    // stands for a dump file of that time, read back with Dump(t).
    GameRun Play(const std::string& script, double seconds) {
        std::ofstream(dir + "/script.txt") << script;
        return pawtrove::test::RunGame({"--headless", "--data-dir", dir + "/data", "--assets",
                                        pawtrove::test::kGameAssets, "--seed", "1", "--clock",
                                        "2026-12-23T10:00:00", "--seconds", std::to_string(seconds),
                                        "--script", dir + "/script.txt"});
    }
    std::string DumpAt(double t) {
        return std::to_string(t) + " dump " + dir + "/dump-" + std::to_string(int(t * 10)) + ".json\n";
    }
    json Dump(double t) {
        return pawtrove::test::dump::Read(dir + "/dump-" + std::to_string(int(t * 10)) + ".json");
    }
};

TEST_F(PlayLoop, FreshInstallLoadsForFiveAndAHalfSecondsThenPlaysLevelOne) {
    GameRun r = Play(DumpAt(2.0) + DumpAt(5.4) + DumpAt(5.6), 6);
    ASSERT_EQ(r.status, 0) << r.output;

    json logo = Dump(2.0);
    EXPECT_EQ(logo["ui_stack"], json::array({"UIFirstLoad"}));
    EXPECT_TRUE(ActiveByName(Screen(logo, "UIFirstLoad"), "LogoIcon"));
    EXPECT_FALSE(ActiveByName(Screen(logo, "UIFirstLoad"), "LoadContent"));
    // The level is built behind the loading screen.
    EXPECT_GT(Owned(logo, "animals"), 0);

    json bar = Dump(5.4);
    EXPECT_EQ(Top(bar), "UIFirstLoad");
    EXPECT_TRUE(ActiveByName(Screen(bar, "UIFirstLoad"), "LoadContent"));
    EXPECT_FALSE(ActiveByName(Screen(bar, "UIFirstLoad"), "LogoIcon"));
    const json* slider = FindByName(Screen(bar, "UIFirstLoad"), "SliderRate");
    ASSERT_TRUE(slider && slider->contains("fill")) << bar["screens"].dump();
    EXPECT_GT((*slider)["fill"].get<double>(), 0.5);

    json play = Dump(5.6);
    EXPECT_EQ(play["ui_stack"], json::array({"UIPlay"}));
    const json& ui = Screen(play, "UIPlay");
    EXPECT_EQ(TextUnder(ui, "LevelText"), "Level 1");
    EXPECT_TRUE(ActiveByName(ui, "HintBtn"));
    EXPECT_TRUE(ActiveByName(ui, "GameGuide"));
    for (const char* hidden : {"GCoin", "UndoBtn", "SkipBtn", "AnimalsUnlockBtn", "RankBtn"})
        EXPECT_FALSE(ActiveByName(ui, hidden)) << hidden;

    // A first launch never asks for an app-open advert; the next one does, during the bar.
    auto appOpenShows = [&] {
        std::vector<double> at;
        for (const json& j : pawtrove::test::dump::ReadLines(dir + "/data/ads.jsonl"))
            if (j["event"] == "APPOPEN" && j["call"] == "Show") at.push_back(j["t"]);
        return at;
    };
    EXPECT_TRUE(appOpenShows().empty());
    fs::remove(dir + "/data/ads.jsonl");
    ASSERT_EQ(Play("", 6).status, 0);
    auto second = appOpenShows();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0], 4.5, 0.05);
}

TEST_F(PlayLoop, WinningLevelOnePaysThirtyFiveAndContinueStartsLevelTwo) {
    const GameLevel::Level level = pawtrove::test::ShippedLevel(1);
    const pawtrove::SolveReport best = pawtrove::LevelSolver::Solve(level);
    ASSERT_EQ(best.bestLine.size(), 1u);                     // one claim wins it; the rest is shared out
    const int band = best.bestCells * 10 / best.totalCells;  // 6 -> Awesome, 7 -> Perfect, ...
    const char* word = band >= 8 ? "Amazing" : band == 7 ? "Perfect" : band == 6 ? "Awesome" : "Good";

    GameRun r = Play(TapCell(6, GroupOf(level, best.bestLine[0]).Groups.front()) + DumpAt(16) +
                         "18.5 tap GiveUp\n" + DumpAt(24),
                     25);
    ASSERT_EQ(r.status, 0) << r.output;

    json done = Dump(16);
    ASSERT_EQ(Top(done), "UICompleted") << done["ui_stack"];
    const json& ui = Screen(done, "UICompleted");
    EXPECT_EQ(TextUnder(ui, "CompletedText"), word);
    int facesShown = 0, faceIndex = -1;
    const json* faces = FindByName(ui, "SuccessImage");
    ASSERT_TRUE(faces && faces->contains("children"));
    for (size_t i = 0; i < (*faces)["children"].size(); ++i)
        if ((*faces)["children"][i]["active"]) ++facesShown, faceIndex = int(i);
    EXPECT_EQ(facesShown, 1);
    EXPECT_EQ(faceIndex >= 2, band >= 7);
    EXPECT_EQ(TextUnder(ui, "NorCoinText"), "+35");
    EXPECT_EQ(done["prefs"]["PlayerCoin"], 35);  // paid at once
    EXPECT_EQ(done["prefs"]["CurrentLevel"], 2);
    EXPECT_EQ(Owned(done, "animals"), best.bestCells);

    json next = Dump(24);
    EXPECT_EQ(Top(next), "UIPlay") << next["ui_stack"];
    EXPECT_EQ(TextUnder(Screen(next, "UIPlay"), "LevelText"), "Level 2");
    EXPECT_EQ(next["prefs"]["PlayerCoin"], 35);  // continue adds nothing more
    EXPECT_EQ(TextUnder(Screen(next, "UICompleted"), "GameCoinText"), "35");
    EXPECT_EQ(Owned(next, "animals"), StartCells(pawtrove::test::ShippedLevel(2)));
}

TEST_F(PlayLoop, MultiplierClaimPaysThirtyFiveTimesTheRateUnderTheNeedle) {
    const GameLevel::Level level = pawtrove::test::ShippedLevel(1);
    const auto best = pawtrove::LevelSolver::Solve(level);
    Seed({{"PlayerCoin", 10}});
    GameRun r = Play(TapCell(6, GroupOf(level, best.bestLine[0]).Groups.front()) + "15.3 tap ClaimBtn\n" +
                         DumpAt(15.4) + "15.8 tap ClaimBtn\n" + DumpAt(24),
                     25);
    ASSERT_EQ(r.status, 0) << r.output;
    json claimed = Dump(15.4);
    ASSERT_EQ(Top(claimed), "UICompleted") << claimed["ui_stack"];
    const std::string shown = TextUnder(Screen(claimed, "UICompleted"), "ClaimRateText");
    ASSERT_EQ(shown.rfind("Claim x", 0), 0u) << shown;
    const int rate = std::stoi(shown.substr(7));
    EXPECT_GE(rate, 2);
    EXPECT_LE(rate, 5);
    EXPECT_EQ(claimed["prefs"]["PlayerCoin"], 10 + 35 * rate);
    EXPECT_EQ(TextUnder(Screen(claimed, "UICompleted"), "NorCoinText"), "+" + std::to_string(35 * rate));
    // A second tap while the coins fly pays nothing more; the next level follows.
    json next = Dump(24);
    EXPECT_EQ(next["prefs"]["PlayerCoin"], 10 + 35 * rate);
    EXPECT_EQ(TextUnder(Screen(next, "UIPlay"), "LevelText"), "Level 2");
}

// Level 5 offers openings that lose whatever follows; the solver names them.
class LostLevel : public PlayLoop {
  protected:
    std::string LoseLevelFive(double from) {
        const GameLevel::Level level = pawtrove::test::ShippedLevel(5);
        const int losing = pawtrove::test::Opening(level, false);
        EXPECT_NE(losing, 0) << "level 5 has no losing opening any more";
        return TapCell(from, GroupOf(level, losing).Groups.front()) + TapRounds(level, from + 3, from + 7);
    }
};

TEST_F(LostLevel, RetryPlaysTheSameLevelAgainAndChangesNothingStored) {
    Seed({{"CurrentLevel", 5}, {"PlayerCoin", 7}});
    GameRun r = Play(LoseLevelFive(6) + DumpAt(15) + "15.5 tap RestartBtn\n" + DumpAt(16), 17);
    ASSERT_EQ(r.status, 0) << r.output;
    json lost = Dump(15);
    ASSERT_EQ(Top(lost), "UIFailed") << lost["ui_stack"];
    EXPECT_EQ(TextUnder(Screen(lost, "UIFailed"), "FailedText"), "Almost!");
    EXPECT_EQ(TextUnder(Screen(lost, "UIFailed"), "GameCoinText"), "7");
    EXPECT_LT(Owned(lost, "animals"), Owned(lost, "plants"));
    EXPECT_EQ(lost["prefs"]["CurrentLevel"], 5);
    EXPECT_EQ(lost["prefs"]["PlayerCoin"], 7);

    json again = Dump(16);
    EXPECT_EQ(Top(again), "UIPlay");
    EXPECT_EQ(TextUnder(Screen(again, "UIPlay"), "LevelText"), "Level 5");
    EXPECT_EQ(Owned(again, "animals"), StartCells(pawtrove::test::ShippedLevel(5)));
    EXPECT_EQ(again["prefs"]["CurrentLevel"], 5);
}

TEST_F(LostLevel, RewardedSkipPassesTheLevel) {
    Seed({{"CurrentLevel", 5}});
    // The stand-in's video is ready a second after start and runs 5 s. Level 5
    // unlocks an animal, so its card comes up after the skip and is claimed.
    GameRun r = Play(
        LoseLevelFive(6) + "15.5 tap SkipByVideo\n" + DumpAt(17) + "23.0 tap ClaimBtn\n" + DumpAt(24), 25);
    ASSERT_EQ(r.status, 0) << r.output;
    json watching = Dump(17);
    EXPECT_EQ(Top(watching), "UIFailed") << watching["ui_stack"];
    EXPECT_EQ(watching["prefs"]["CurrentLevel"], 5);
    json skipped = Dump(24);
    EXPECT_EQ(Top(skipped), "UIPlay") << skipped["ui_stack"];
    EXPECT_EQ(skipped["prefs"]["CurrentLevel"], 6);
    EXPECT_EQ(TextUnder(Screen(skipped, "UIPlay"), "LevelText"), "Level 6");
}

TEST_F(PlayLoop, HintNeedsFiftyCoinsAndUndoAtTheStartChargesNothing) {
    const int start = StartCells(pawtrove::test::ShippedLevel(9));
    struct Case {
        const char* button;
        int coins;
        int coinsAfter;
        bool claims;
        bool shop;
    } cases[] = {
        {"HintBtn", 49, 49, false, true},
        {"HintBtn", 50, 0, true, false},
        {"UndoBtn", 200, 200, false, false},
        {"UndoBtn", 199, 199, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        fs::remove_all(dir + "/data");
        fs::create_directories(dir + "/data");
        Seed({{"CurrentLevel", 9}, {"PlayerCoin", c.coins}});
        GameRun r = Play(std::string("6.5 tap ") + c.button + "\n" + DumpAt(8.5), 9);
        ASSERT_EQ(r.status, 0) << r.output;
        json d = Dump(8.5);
        EXPECT_EQ(d["prefs"]["PlayerCoin"], c.coinsAfter);
        EXPECT_EQ(Owned(d, "animals") > start, c.claims);
        // The coin shop is asked for (its screen may not be part of the game yet).
        const bool shopAsked = r.output.find("\"UICoinShop\"") != std::string::npos ||
                               d["ui_stack"].dump().find("UICoinShop") != std::string::npos;
        EXPECT_EQ(shopAsked, c.shop) << r.output;
    }
}

TEST_F(PlayLoop, ModelSwitchRestartsTheLevelEachTime) {
    Seed({{"CurrentLevel", 5}, {"SelectedAnimalOrPlant", 1}});
    const GameLevel::Level level = pawtrove::test::ShippedLevel(5);
    const auto report = pawtrove::LevelSolver::Solve(level);
    GameRun r =
        Play(TapCell(6, GroupOf(level, report.firstMoves.front().groupId).Groups.front()) + DumpAt(8.5) +
                 "9 tap ExchangeBtn\n" + DumpAt(9.5) + "10 tap ExchangeBtn\n" + DumpAt(10.5),
             11);
    ASSERT_EQ(r.status, 0) << r.output;
    const int start = int(GroupOf(level, level.AnimalsStartGroupId).Groups.size());
    json claimed = Dump(8.5);
    EXPECT_GT(Owned(claimed, "animals"), start);
    json first = Dump(9.5), second = Dump(10.5);
    EXPECT_EQ(first["prefs"]["SelectedAnimalOrPlant"], 0);
    EXPECT_EQ(second["prefs"]["SelectedAnimalOrPlant"], 1);
    for (const json* d : {&first, &second}) {
        EXPECT_EQ(Owned(*d, "animals"), start);
        EXPECT_EQ(Top(*d), "UIPlay");
        EXPECT_EQ(TextUnder(Screen(*d, "UIPlay"), "LevelText"), "Level 5");
        EXPECT_EQ((*d)["prefs"]["CurrentLevel"], 5);
    }
}

TEST_F(PlayLoop, BackKeyOnThePlayScreenAsksForTheExitScreenOnce) {
    GameRun r = Play("7 back\n" + DumpAt(7.5), 8);
    ASSERT_EQ(r.status, 0) << r.output;
    json d = Dump(7.5);
    // With the exit screen in the game it is on top; without it, the one
    // request shows up as the framework's line about it.
    const bool shown = Top(d) == "UIExit";
    size_t asked = 0;
    for (size_t at = r.output.find("\"UIExit\""); at != std::string::npos;
         at = r.output.find("\"UIExit\"", at + 1))
        ++asked;
    EXPECT_TRUE(shown || asked == 1) << r.output;
}

}  // namespace
