// The collection through the real game binary, read from its state dumps: a
// returning player opens it from the play screen, buys a random animal
// with a key and 200 coins, scrolls down to an animal owned before, picks
// it by its cell's name and closes; the level starts again with that one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/PrefsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/UiDump.h"

namespace {

using nlohmann::json;
using namespace pawtrove::test::dump;

class CollectionRun : public pawtrove::test::GameRunTest {};

TEST_F(CollectionRun, BuyPickAndCloseRestartsTheLevelWithThePickedAnimal) {
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir + "/data/prefs.sqlite"));
        store.SetInt("CurrentLevel", 12);
        store.SetInt("PlayerCoin", 300);
        store.SetInt("GoldKeyCount", 1);
        store.SetString("UnlockedUnitId", "01003_01019");
        store.Close();
    }
    // The card the buy brings up (where this build has it) is claimed
    // before the list is scrolled.
    const std::string script =
        "6.5 tap AnimalsUnlockBtn\n"
        "7.0 dump " +
        dir +
        "/open.json\n"
        "7.2 tap RandomUnlock\n"
        "7.3 dump " +
        dir +
        "/bought.json\n"
        "7.4 tap ClaimBtn\n"
        "8.0 drag AnimalsUnlockScroll 0 -900\n"
        "8.4 tap Unit_01019\n"
        "8.7 dump " +
        dir +
        "/picked.json\n"
        "9.0 tap Close\n";
    std::ofstream(dir + "/script.txt") << script;
    const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
        {"--headless", "--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed", "4",
         "--clock", "2026-12-23T10:00:00", "--seconds", "9.8", "--script", dir + "/script.txt", "--dump-ui",
         dir + "/closed.json"});
    const std::string out = run.output + Slurp(dir + "/data/pawtrove.log");
    ASSERT_EQ(run.status, 0) << out;

    const json open = Read(dir + "/open.json");
    ASSERT_EQ(Top(open), "UIUnlock") << out;
    EXPECT_EQ(TextByName(Screen(open, "UIUnlock"), "KeyCount"), "1/1");
    EXPECT_EQ(TextByName(Screen(open, "UIUnlock"), "CoinText"), "300");
    const int starts = open["prefs"]["FlurryEvent_StartTotal"];

    // Paid for with the key and 200 coins; the new animal is the player's.
    const json bought = Read(dir + "/bought.json");
    EXPECT_EQ(bought["prefs"]["PlayerCoin"], 100);
    EXPECT_EQ(bought["prefs"]["GoldKeyCount"], 0);
    const std::string unlocked = bought["prefs"]["UnlockedUnitId"];
    ASSERT_EQ(unlocked.size(), std::string("01003_01019_01xxx").size()) << unlocked;
    const std::string id = unlocked.substr(12);
    EXPECT_EQ(bought["prefs"]["SelectedAnimal"], id);
    EXPECT_EQ(TextByName(Screen(bought, "UIUnlock"), "KeyCount"), "0/1");
    EXPECT_TRUE(Top(bought) == "UIUnlockTip" ||
                out.find("no screen class is registered for \"UIUnlockTip\"") != std::string::npos)
        << "the buy asks for the new-animal card";

    EXPECT_EQ(Read(dir + "/picked.json")["prefs"]["SelectedAnimal"], "01019");

    const json closed = Read(dir + "/closed.json");
    EXPECT_EQ(Top(closed), "UIPlay");
    EXPECT_EQ(closed["prefs"]["SelectedAnimal"], "01019");
    EXPECT_EQ(closed["prefs"]["FlurryEvent_StartTotal"], starts + 1) << "the level starts again";
}

}  // namespace
