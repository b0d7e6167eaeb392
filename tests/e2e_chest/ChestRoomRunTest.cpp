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
    // Level 12: the play screen shows the collection's button.
    ASSERT_NO_FATAL_FAILURE(
        pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", {{"GoldKeyCount", 3}, {"CurrentLevel", 12}}));
    // The loading screen hands over to the play screen at 5.5 s, which
    // opens the room at once; it has slid in by 6.1 s. A chest that holds an
    // animal brings up the new-animal card, so every chest is followed by a
    // look and a tap on the card's claim button (which finds no card after a
    // coin prize). The card has gone 0.6 s after its claim. The room's video
    // is loaded long before it is tapped and runs 5 s.
    std::string script = DumpAt(6.2, "room.json");
    auto chest = [&](int n, double t) {
        script += std::to_string(t) + " tap ChestBox_" + std::to_string(n) + "\n" +
                  DumpAt(t + 0.5, "chest" + std::to_string(n) + ".json") + std::to_string(t + 0.6) +
                  " tap ClaimBtn\n";
    };
    chest(1, 6.5);
    chest(2, 7.8);
    chest(3, 9.1);
    script += DumpAt(10.4, "spent.json") + "10.6 tap AddKeyBtn\n" + DumpAt(16.2, "refilled.json");
    chest(4, 16.5);
    chest(5, 17.8);
    chest(6, 19.1);
    script += DumpAt(20.4, "done.json") + "20.6 tap Close\n" + DumpAt(21.2, "closed.json") +
              "21.4 tap AnimalsUnlockBtn\n" + DumpAt(22.0, "collection.json") + "22.2 tap Close\n";
    ASSERT_EQ(Run(script, "23"), 0) << Output();
    const std::string out = Output();
    EXPECT_EQ(out.find("tap ChestBox"), std::string::npos) << "a chest did not take its tap\n" << out;
    EXPECT_EQ(out.find("tap AddKeyBtn"), std::string::npos) << "the video button did not take its tap\n"
                                                            << out;
    EXPECT_EQ(out.find("tap AnimalsUnlockBtn"), std::string::npos) << out;
    EXPECT_EQ(out.find("tap Close"), std::string::npos) << out;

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

    // Each animal came up on the new-animal card over the room, with its
    // own icon; a coin prize brought no card.
    std::vector<std::string> carded;
    for (int n = 1; n <= 6; ++n) {
        const json at = Dump("chest" + std::to_string(n) + ".json");
        if (Top(at) != "UIUnlockTip") continue;
        EXPECT_TRUE(OnStack(at, kRoom)) << n;
        const json* icon = FindByName(Screen(at, "UIUnlockTip"), "RoleIcon");
        ASSERT_NE(icon, nullptr);
        carded.push_back(icon->value("sprite", ""));
    }
    ASSERT_EQ(carded.size(), 2u) << "one card for each animal won";
    for (const std::string& sprite : carded) {
        const std::string id = sprite.substr(sprite.rfind('/') + 1);
        EXPECT_NE(unlocked.find(id), std::string::npos) << sprite << " is not among " << unlocked;
    }
    EXPECT_EQ(carded.back().substr(carded.back().rfind('/') + 1), selected);

    // Back on the play screen the board still plays the level with the
    // animal it started with; the collection lists both animals as the
    // player's, the last one marked, and closing it starts the level again
    // with that animal.
    const json closed = Dump("closed.json");
    EXPECT_EQ(Top(closed), "UIPlay");
    EXPECT_EQ(closed["board"]["animal"], "01003");
    const json collection = Dump("collection.json");
    ASSERT_EQ(Top(collection), "UIUnlock") << collection["ui_stack"].dump();
    const json& grid = Screen(collection, "UIUnlock");
    for (size_t at = 0; at < unlocked.size(); at += 6) {
        const std::string id = unlocked.substr(at, 5);
        const json* cell = FindByName(grid, "Unit_" + id);
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_TRUE(ActiveByName(*cell, "Unlock")) << id << " is listed as locked";
        EXPECT_EQ(ActiveByName(*cell, "Selected"), id == selected) << id;
    }
    const int starts = collection["prefs"]["FlurryEvent_StartTotal"];
    const json end = Dump("dump.json");
    EXPECT_EQ(Top(end), "UIPlay");
    EXPECT_FALSE(OnStack(end, kRoom));
    EXPECT_EQ(end["board"]["animal"], selected) << "the level did not start again with the animal won";
    EXPECT_EQ(end["prefs"]["FlurryEvent_StartTotal"], starts + 1);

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
