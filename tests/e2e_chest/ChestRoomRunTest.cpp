// A visit to the chest room through the real game binary: a save with three
// keys, the play screen opens the room, three chests take the keys, the
// room's video gives three more, three more chests, and both grand prizes
// have fallen; the animal won is unlocked and selected in the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace pawtrove::test::dump;

constexpr const char* kRoom = "UISixRandomChest";

class ChestRoomRun : public pawtrove::test::GameRunTest {
  protected:
    int Run(const std::string& script, const std::string& seconds) {
        std::ofstream(dir + "/script.txt") << script;
        run = pawtrove::test::RunGame({"--headless", "--data-dir", dir + "/data", "--assets",
                                       pawtrove::test::kGameAssets, "--clock", "2026-12-23T20:00:00",
                                       "--seed", "5", "--seconds", seconds, "--script", dir + "/script.txt",
                                       "--dump-ui", dir + "/dump.json"});
        return run.status;
    }
    std::string Output() const { return run.output + Slurp(dir + "/data/pawtrove.log"); }
    json Dump(const std::string& name) const { return Read(dir + "/" + name); }
    std::string DumpAt(double t, const std::string& name) const {
        return std::to_string(t) + " dump " + dir + "/" + name + "\n";
    }

    pawtrove::test::ProcessRun run;
};

// Which chests show a prize, and the prize each shows ("×N" or an animal).
std::vector<std::string> Prizes(const json& dump) {
    std::vector<std::string> out;
    const json& room = Screen(dump, kRoom);
    for (int n = 1; n <= 6; ++n) {
        const std::string chest = "Root/Chests/Chest_" + std::to_string(n);
        if (Shown(room, chest + "/CoinReward"))
            out.push_back(TextByName(*Find(room, chest + "/CoinReward"), "CoinCountText"));
        else if (Shown(room, chest + "/RoleReward"))
            out.push_back("animal");
        else
            out.push_back(Shown(room, chest + "/ChestBox_" + std::to_string(n)) ? "closed" : "?");
    }
    return out;
}

int KeysShown(const json& dump) {
    const json& room = Screen(dump, kRoom);
    int keys = 0;
    for (int i = 0; i < 3; ++i) keys += Shown(room, "Root/Keys/LightKeyContent/Slot" + std::to_string(i));
    return keys;
}

TEST_F(ChestRoomRun, ThreeKeysOpenTheRoomAndAVideoOpensTheRestWithBothGrandPrizes) {
    fs::create_directories(dir + "/data");
    ASSERT_NO_FATAL_FAILURE(pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", {{"GoldKeyCount", 3}}));
    // The loading screen hands over to the play screen at 5.5 s, which
    // opens the room at once; it has slid in by 6.1 s. The room's video is
    // loaded by then and runs 5 s.
    const std::string script = DumpAt(6.2, "room.json") +
                               "6.5 tap ChestBox_1\n"
                               "7.0 tap ChestBox_2\n"
                               "7.5 tap ChestBox_3\n" +
                               DumpAt(8.2, "spent.json") + "8.5 tap AddKeyBtn\n" +
                               DumpAt(15.0, "refilled.json") +
                               "15.5 tap ChestBox_4\n"
                               "16.0 tap ChestBox_5\n"
                               "16.5 tap ChestBox_6\n" +
                               DumpAt(17.5, "done.json") + "18.0 tap Close\n";
    ASSERT_EQ(Run(script, "18.6"), 0) << Output();
    const std::string out = Output();
    EXPECT_EQ(out.find("tap ChestBox"), std::string::npos) << "a chest did not take its tap\n" << out;
    EXPECT_EQ(out.find("tap AddKeyBtn"), std::string::npos) << "the video button did not take its tap\n"
                                                            << out;

    const json room = Dump("room.json");
    ASSERT_EQ(Top(room), kRoom) << room["ui_stack"].dump() << "\n" << out;
    EXPECT_TRUE(OnStack(room, "UIPlay"));
    EXPECT_EQ(Prizes(room), (std::vector<std::string>(6, "closed")));
    EXPECT_EQ(KeysShown(room), 3);
    EXPECT_FALSE(ActiveByName(Screen(room, kRoom), "Close"));
    EXPECT_FALSE(ActiveByName(Screen(room, kRoom), "AddKeyBtn"));
    // The play screen's count of unlocked animals, "unlocked/total".
    const std::string before = TextUnder(Screen(room, "UIPlay"), "AnimalsUnlockText");
    ASSERT_EQ(before.rfind("1/", 0), 0u) << before;
    const std::string total = before.substr(2);

    const json spent = Dump("spent.json");
    EXPECT_EQ(spent["prefs"]["GoldKeyCount"], 0);
    const std::vector<std::string> firstThree = Prizes(spent);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(firstThree[size_t(n)] == "closed", n >= 3) << n << ": " << firstThree[size_t(n)];
    EXPECT_TRUE(ActiveByName(Screen(spent, kRoom), "Close"));
    EXPECT_TRUE(ActiveByName(Screen(spent, kRoom), "AddKeyBtn"));

    const json refilled = Dump("refilled.json");
    EXPECT_EQ(refilled["prefs"]["GoldKeyCount"], 3);
    EXPECT_EQ(KeysShown(refilled), 3);
    EXPECT_FALSE(ActiveByName(Screen(refilled, kRoom), "Close"));
    EXPECT_FALSE(ActiveByName(Screen(refilled, kRoom), "AddKeyBtn"));

    const json done = Dump("done.json");
    EXPECT_EQ(done["prefs"]["GoldKeyCount"], 0);
    EXPECT_EQ(done["prefs"]["SixRandomChest_ClickedChestCount"], 6);
    EXPECT_TRUE(ActiveByName(Screen(done, kRoom), "Close"));
    EXPECT_FALSE(ActiveByName(Screen(done, kRoom), "AddKeyBtn"));
    int animals = 0, coins = 0;
    for (const std::string& prize : Prizes(done)) {
        if (prize == "animal") {
            ++animals;
        } else {
            ASSERT_EQ(prize.rfind("×", 0), 0u) << prize;
            coins += std::stoi(prize.substr(std::string("×").size()));
        }
    }
    // The shipped collection has many animals locked: both grand prizes are
    // animals, and the ordinary prizes are all the coins the player got.
    EXPECT_EQ(animals, 2);
    EXPECT_EQ(done["prefs"]["PlayerCoin"], coins);
    EXPECT_EQ(done["prefs"]["SixRandomChest_GetedCoin"], 4);
    const json& panels = Screen(done, kRoom);
    for (const char* panel : {"RoleGrandPrize_1", "RoleGrandPrize_2"}) {
        const std::string path = std::string("Root/GrandPrizes/") + panel;
        EXPECT_TRUE(Shown(panels, path + "/RoleIcon")) << panel;
        EXPECT_FALSE(Shown(panels, path + "/ShadowIcon")) << panel;
    }

    // Both animals are in the saved collection, and the last one won is the
    // player's animal.
    const std::string unlocked = done["prefs"]["UnlockedUnitId"];
    const std::string selected = done["prefs"]["SelectedAnimal"];
    EXPECT_NE(unlocked.find(selected), std::string::npos) << unlocked;
    EXPECT_NE(selected, "01003") << "the starting animal is still selected";
    int ids = 1;
    for (char c : unlocked) ids += c == '_';
    EXPECT_EQ(ids, 3) << unlocked;  // the starting animal and the two won

    // The play screen heard of both animals while the room was open.
    EXPECT_EQ(TextUnder(Screen(done, "UIPlay"), "AnimalsUnlockText"), "3/" + total);

    const json end = Dump("dump.json");
    EXPECT_EQ(Top(end), "UIPlay");
    EXPECT_FALSE(OnStack(end, kRoom));

    int rewards = 0;
    for (const json& line : ReadLines(dir + "/data/ads.jsonl"))
        if (line.value("call", "") == "OnReceivedReward") ++rewards;
    EXPECT_EQ(rewards, 1);
}

// Two keys are not enough: the play screen stays on top and the keys stay.
TEST_F(ChestRoomRun, TwoKeysLeaveThePlayScreenOnTop) {
    fs::create_directories(dir + "/data");
    ASSERT_NO_FATAL_FAILURE(pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", {{"GoldKeyCount", 2}}));
    ASSERT_EQ(Run("", "7"), 0) << Output();
    const json end = Dump("dump.json");
    EXPECT_EQ(Top(end), "UIPlay") << end["ui_stack"].dump();
    EXPECT_FALSE(OnStack(end, kRoom));
    EXPECT_EQ(end["prefs"]["GoldKeyCount"], 2);
}

}  // namespace
