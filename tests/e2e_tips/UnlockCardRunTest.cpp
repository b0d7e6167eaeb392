// The new-animal card through the real game binary, headless, on both ways
// a level unlocks an animal: a paid skip, where the card comes up over the
// play screen of the next level (and the key counter shows the keys held),
// and a win, where the completion screen's bar reaches the animal, opens
// the card, and moves on to the next animal once the card is claimed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/puzzle/rules/Level.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelSolver.h"

namespace {

using namespace pawtrove::test::dump;
using nlohmann::json;

class UnlockCardRun : public pawtrove::test::GameRunTest {
  protected:
    // A headless run from a save with these values; the game's log and output.
    std::string Play(const std::map<std::string, int>& prefs, const std::string& script,
                     const char* seconds) {
        std::filesystem::create_directories(dir + "/data");
        pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", prefs);
        std::ofstream(dir + "/script.txt") << script;
        const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
            {"--headless", "--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed",
             "1", "--clock", "2026-12-23T10:00:00", "--seconds", seconds, "--script", dir + "/script.txt"});
        const std::string log = run.output + Slurp(dir + "/data/pawtrove.log");
        EXPECT_EQ(run.status, 0) << log;
        return log;
    }
    // The dump "card": the card on top of `below`, naming the animal.
    void ExpectCard(const std::string& below, const std::string& name, const std::string& log) const {
        const json card = Read(dir + "/card.json");
        ASSERT_EQ(Top(card), "UIUnlockTip") << log;
        EXPECT_EQ(card["ui_stack"][1], below);
        EXPECT_EQ(TextByName(Screen(card, "UIUnlockTip"), "RoleName"), name);
    }
    // The dump "claimed": the card's panel gone, `top` on top again.
    void ExpectClaimed(const std::string& top, const std::string& log) const {
        const json claimed = Read(dir + "/claimed.json");
        ASSERT_EQ(Top(claimed), top) << log;
        EXPECT_FALSE(Screen(claimed, "UIUnlockTip")["active"].get<bool>());
    }
    std::string DumpAt(const char* t, const std::string& name) const {
        return std::string(t) + " dump " + dir + "/" + name + ".json\n";
    }
};

TEST_F(UnlockCardRun, ASkipThatUnlocksAnAnimalShowsTheCardUntilItIsClaimed) {
    const std::string log =
        Play({{"CurrentLevel", 9}, {"PlayerCoin", 900}, {"GoldKeyCount", 2}, {"GameLanguage", 10}},
             DumpAt("6.8", "play") + "7.0 tap SkipBtn\n" + DumpAt("8.0", "card") + "8.2 back\n" +
                 DumpAt("8.4", "back") + DumpAt("9.2", "claimed"),
             "9.4");
    const json play = Read(dir + "/play.json");
    ASSERT_EQ(Top(play), "UIPlay") << log;
    const json* light = FindByName(Screen(play, "UIPlay"), "LightKeyContent");
    ASSERT_TRUE(light);
    int lit = 0;
    for (const json& slot : (*light)["children"]) lit += slot["active"].get<bool>();
    EXPECT_EQ(lit, 2) << "the key counter";

    ExpectCard("UIPlay", "Koala", log);
    EXPECT_EQ(TextByName(Screen(Read(dir + "/card.json"), "UIPlay"), "LevelText"), "Level 10");

    // The back key claims a card that has landed, as the button does; the
    // panel is gone once it has dropped out.
    const json back = Read(dir + "/back.json");
    EXPECT_EQ(Top(back), "UIPlay") << "the back key left the card up";
    ExpectClaimed("UIPlay", log);
    EXPECT_EQ(log.find("no screen class"), std::string::npos) << log;
}

TEST_F(UnlockCardRun, AWinThatUnlocksAnAnimalShowsTheCardOverTheResultAndTheBarMovesOn) {
    // Level 2 unlocks the first level animal; the next one comes with level 5.
    const GameLevel::Level& level = pawtrove::test::ShippedLevel(2);
    const pawtrove::SolveReport best = pawtrove::LevelSolver::Solve(level);
    ASSERT_EQ(best.bestLine.size(), 1u);
    const GameLevel::CellPos cell = pawtrove::test::GroupOf(level, best.bestLine[0]).Groups.front();
    const std::string log =
        Play({{"CurrentLevel", 2}, {"GameLanguage", 10}},
             "6.0 tap-cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + "\n" +
                 DumpAt("13.0", "card") + "13.2 tap ClaimBtn\n" + DumpAt("14.2", "claimed"),
             "14.4");
    ExpectCard("UICompleted", "Red Fox", log);
    EXPECT_EQ(TextByName(Screen(Read(dir + "/card.json"), "UICompleted"), "Percent"), "100%");
    ExpectClaimed("UICompleted", log);
    EXPECT_EQ(TextByName(Screen(Read(dir + "/claimed.json"), "UICompleted"), "Percent"), "40%")
        << "two levels of the next five";
}

}  // namespace
