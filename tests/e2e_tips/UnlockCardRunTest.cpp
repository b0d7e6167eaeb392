// The new-animal card through the real game binary, headless: a player on
// level 9 (whose pass unlocks an animal) with two keys pays for a skip; the
// card comes up over the play screen of the next level with the animal's
// name, the key counter shows the two keys, and the back key takes the
// card away once it has landed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/UiDump.h"

namespace {

using namespace pawtrove::test::dump;
using nlohmann::json;

class UnlockCardRun : public pawtrove::test::GameRunTest {};

TEST_F(UnlockCardRun, ASkipThatUnlocksAnAnimalShowsTheCardUntilItIsClaimed) {
    std::filesystem::create_directories(dir + "/data");
    pawtrove::test::SeedPrefs(
        dir + "/data/prefs.sqlite",
        {{"CurrentLevel", 9}, {"PlayerCoin", 900}, {"GoldKeyCount", 2}, {"GameLanguage", 10}});
    std::ofstream(dir + "/script.txt") << "6.8 dump " << dir << "/play.json\n"
                                       << "7.0 tap SkipBtn\n"
                                       << "8.0 dump " << dir << "/card.json\n"
                                       << "8.2 back\n"
                                       << "8.4 dump " << dir << "/back.json\n"
                                       << "9.2 dump " << dir << "/claimed.json\n";
    const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
        {"--headless", "--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed", "1",
         "--clock", "2026-12-23T10:00:00", "--seconds", "9.4", "--script", dir + "/script.txt"});
    const std::string log = run.output + Slurp(dir + "/data/pawtrove.log");
    ASSERT_EQ(run.status, 0) << log;

    const json play = Read(dir + "/play.json");
    ASSERT_EQ(Top(play), "UIPlay") << log;
    const json* light = FindByName(Screen(play, "UIPlay"), "LightKeyContent");
    ASSERT_TRUE(light);
    int lit = 0;
    for (const json& slot : (*light)["children"]) lit += slot["active"].get<bool>();
    EXPECT_EQ(lit, 2) << "the key counter";

    const json card = Read(dir + "/card.json");
    ASSERT_EQ(Top(card), "UIUnlockTip") << log;
    EXPECT_EQ(card["ui_stack"][1], "UIPlay");
    EXPECT_EQ(TextByName(Screen(card, "UIUnlockTip"), "RoleName"), "Koala");
    EXPECT_EQ(TextByName(Screen(card, "UIPlay"), "LevelText"), "Level 10");

    // The back key claims a card that has landed, as the button does; the
    // panel is gone once it has dropped out.
    const json back = Read(dir + "/back.json");
    EXPECT_EQ(Top(back), "UIPlay") << "the back key left the card up";
    const json claimed = Read(dir + "/claimed.json");
    EXPECT_EQ(Top(claimed), "UIPlay");
    EXPECT_FALSE(Screen(claimed, "UIUnlockTip")["active"].get<bool>());
    EXPECT_EQ(log.find("no screen class"), std::string::npos) << log;
}

}  // namespace
