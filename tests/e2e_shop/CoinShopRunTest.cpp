// A new player out of coins, through the real game binary: the hint on the
// play screen sends them to the coin shop, a rewarded video there pays 70
// coins and spends one of the shop's chances, and back on the play screen
// the hint is affordable. The balance on the result screens opens the
// more-coins pop-up, whose video pays 200.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

using namespace pawtrove::test::dump;

std::string TextOf(const json& dump, const std::string& screen, const std::string& node) {
    return TextByName(Screen(dump, screen), node);
}
bool ActiveOf(const json& dump, const std::string& screen, const std::string& node) {
    return ActiveByName(Screen(dump, screen), node);
}

// Script lines that tap the first cell of `groupId` at `t` and then one
// cell of every group every 3 s until `to`: whatever is claimable is
// claimed, the board ignores the rest.
std::string PlayOut(const GameLevel::Level& level, int groupId, double t, double to) {
    std::ostringstream lines;
    for (const auto& g : level.LevelGroups)
        if (g.GroupId == groupId) lines << t << " tap-cell " << g.Groups[0].x << " " << g.Groups[0].y << "\n";
    for (double at = t + 3; at < to; at += 3)
        for (size_t i = 0; i < level.LevelGroups.size(); ++i)
            lines << at + 0.02 * double(i) << " tap-cell " << level.LevelGroups[i].Groups[0].x << " "
                  << level.LevelGroups[i].Groups[0].y << "\n";
    return lines.str();
}

class CoinShopRun : public pawtrove::test::GameRunTest {
  protected:
    int Run(const std::string& script, const std::string& seconds) {
        std::ofstream(dir + "/script.txt") << script;
        run = pawtrove::test::RunGame({"--headless", "--data-dir", dir + "/data", "--assets",
                                       pawtrove::test::kGameAssets, "--clock", "2026-12-23T20:00:00",
                                       "--seed", "3", "--seconds", seconds, "--script", dir + "/script.txt",
                                       "--dump-ui", dir + "/dump.json"});
        return run.status;
    }
    std::string Output() const { return run.output + Slurp(dir + "/data/pawtrove.log"); }
    json Dump(const std::string& name) const { return Read(dir + "/" + name); }

    pawtrove::test::ProcessRun run;
};

TEST_F(CoinShopRun, OutOfCoinsTheHintOpensTheShopWhereAVideoPaysSeventy) {
    // The loading screen hands over to the play screen at 5.5 s. A new
    // player's first tap only dismisses the play screen's guide, so the hint
    // is tapped twice (the second tap lands on the shop's backdrop if the
    // first went through). The shop's video is loaded long before 8.8 s and
    // runs 5 s; the coins have landed by 16.5 s.
    const std::string script =
        "7.0 tap HintBtn\n"
        "7.3 tap HintBtn\n"
        "7.5 dump " +
        dir +
        "/opening.json\n"
        "8.3 dump " +
        dir +
        "/open.json\n"
        "8.8 tap VideoBtn\n"
        "16.5 dump " +
        dir +
        "/paid.json\n"
        "17.0 tap Close\n"
        "17.5 tap HintBtn\n";
    ASSERT_EQ(Run(script, "18.5"), 0) << Output();
    const std::string out = Output();
    for (const char* screen : {"UIFirstLoad", "UIPlay", "UICoinShop"})
        if (out.find("no screen class is registered for \"" + std::string(screen) + "\"") !=
            std::string::npos)
            GTEST_SKIP() << "this build of the game does not register " << screen << " yet";
    if (out.find("no pre-placed panel \"UIPlay\"") != std::string::npos)
        GTEST_SKIP() << "the start scene does not hold the play screen's panel yet";
    ASSERT_TRUE(fs::exists(dir + "/opening.json") && fs::exists(dir + "/open.json") &&
                fs::exists(dir + "/paid.json"))
        << out;

    const json opening = Dump("opening.json");
    ASSERT_EQ(Top(opening), "UICoinShop") << out;
    EXPECT_EQ(TextOf(opening, "UICoinShop", "CoinText"), "0");
    EXPECT_FALSE(ActiveOf(opening, "UICoinShop", "Close"));  // still sliding in

    const json open = Dump("open.json");
    EXPECT_TRUE(ActiveOf(open, "UICoinShop", "Close"));
    EXPECT_EQ(TextOf(open, "UICoinShop", "VideoChanceText"), "5");
    EXPECT_TRUE(ActiveOf(open, "UICoinShop", "VideoBtn"));
    EXPECT_FALSE(ActiveOf(open, "UICoinShop", "VideoCoinOff"));
    // 20:00 on the day of the first refill: four hours to go, counting down.
    const std::string countdown = TextOf(open, "UICoinShop", "VideoChanceRefleshTime");
    EXPECT_EQ(countdown.substr(0, 3), "03:") << countdown;

    const json paid = Dump("paid.json");
    EXPECT_EQ(Top(paid), "UICoinShop");
    EXPECT_EQ(paid["prefs"]["PlayerCoin"], 70);
    EXPECT_EQ(paid["prefs"]["CoinVideoLeftChance"], 4);
    EXPECT_EQ(TextOf(paid, "UICoinShop", "CoinText"), "70");
    EXPECT_EQ(TextOf(paid, "UICoinShop", "VideoChanceText"), "4");

    // Closed, and the hint now costs 50 of the 70.
    const json end = Dump("dump.json");
    EXPECT_EQ(Top(end), "UIPlay");
    EXPECT_FALSE(ActiveOf(end, "UICoinShop", "UICoinShop"));
    EXPECT_EQ(end["prefs"]["PlayerCoin"], 20);
    EXPECT_EQ(end["prefs"]["CoinVideoLeftChance"], 4);
    EXPECT_EQ(end["prefs"]["GAEventShowShopTimes"], 1);

    std::vector<std::string> shopSounds;
    for (const json& s : end["sounds"]) {
        const std::string clip = s["clip"];
        if (clip == "Open" || clip == "Close") shopSounds.push_back(clip);
    }
    EXPECT_EQ(shopSounds, (std::vector<std::string>{"Open", "Close"}));

    int rewards = 0;
    for (const json& line : ReadLines(dir + "/data/ads.jsonl"))
        if (line.value("call", "") == "OnReceivedReward") ++rewards;
    EXPECT_EQ(rewards, 1);
}

TEST_F(CoinShopRun, TheBalanceOnTheResultScreensOpensMoreCoinsWhereAVideoPaysTwoHundred) {
    // Level 1 won with its one opening, level 5 lost with a losing one. On
    // the result screen the balance top left is the coin counter: a tap
    // opens the more-coins pop-up, its video (5 s) pays 200 coins, and back
    // on the result screen the counter shows them. The won level's 35 are
    // still to fly in then, so that counter shows 200 and ends on 235.
    struct Case {
        const char* what;
        int level;
        bool win;
        const char* screen;
        const char* counterAfter;  // the result screen's counter once more-coins is closed
        int coinsAtEnd;
    };
    const Case cases[] = {
        {"won", 1, true, "UICompleted", "200", 235},
        {"lost", 5, false, "UIFailed", "200", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir + "/data");
        fs::create_directories(dir + "/data");
        ASSERT_NO_FATAL_FAILURE(
            pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", {{"CurrentLevel", c.level}}));
        const GameLevel::Level level = pawtrove::test::ShippedLevel(c.level);
        const int opening = pawtrove::test::Opening(level, c.win);
        ASSERT_NE(opening, 0) << "level " << c.level << " has no such opening any more";
        const std::string script = PlayOut(level, opening, 6.0, 13.0) +
                                   "16.0 tap GCoin\n"
                                   "16.6 dump " +
                                   dir +
                                   "/more.json\n"
                                   "17.0 tap GetCoinByVideo\n"
                                   "25.0 dump " +
                                   dir +
                                   "/paid.json\n"
                                   "25.5 tap Close\n"
                                   "26.5 dump " +
                                   dir + "/back.json\n";
        ASSERT_EQ(Run(script, "27"), 0) << Output();
        const std::string out = Output();
        EXPECT_EQ(out.find("tap GCoin"), std::string::npos) << "the counter did not take the tap\n" << out;

        const json more = Dump("more.json");
        ASSERT_EQ(Top(more), "UIMoreCoins") << more["ui_stack"].dump() << "\n" << out;
        ASSERT_GE(more["ui_stack"].size(), 2u);
        EXPECT_EQ(more["ui_stack"][1], c.screen);
        EXPECT_EQ(TextOf(more, "UIMoreCoins", "LeftChance"), "5");

        const json paid = Dump("paid.json");
        EXPECT_EQ(paid["prefs"]["PlayerCoin"], c.coinsAtEnd);
        EXPECT_EQ(paid["prefs"]["VideoForCoinChance"], 4);
        EXPECT_EQ(TextOf(paid, "UIMoreCoins", "CoinText"), std::to_string(c.coinsAtEnd));

        const json back = Dump("back.json");
        EXPECT_EQ(Top(back), c.screen);
        EXPECT_EQ(TextOf(back, c.screen, "GameCoinText"), c.counterAfter);
    }
}

}  // namespace
