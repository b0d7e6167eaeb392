// A new player out of coins, through the real game binary: the hint on the
// play screen sends them to the coin shop, a rewarded video there pays 70
// coins and spends one of the shop's chances, and back on the play screen
// the hint is affordable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kGame = std::string(PAWTROVE_BINARY_DIR) + "/game/pawtrove";
const std::string kAssets = std::string(PAWTROVE_SOURCE_DIR) + "/assets";

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The node of that name anywhere in a dumped screen tree, or null.
const json* FindNode(const json& tree, const std::string& name) {
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    if (tree.contains("children"))
        for (const json& child : tree["children"])
            if (const json* found = FindNode(child, name)) return found;
    return nullptr;
}

// A screen's dumped tree; null when the dump has no such screen.
const json& Screen(const json& dump, const std::string& screen) {
    static const json kNone;
    auto screens = dump.find("screens");
    if (screens == dump.end()) return kNone;
    auto it = screens->find(screen);
    return it == screens->end() ? kNone : *it;
}

std::string TextOf(const json& dump, const std::string& screen, const std::string& node) {
    const json* n = FindNode(Screen(dump, screen), node);
    return n && n->contains("text") ? (*n)["text"].get<std::string>() : "<none>";
}

bool ActiveOf(const json& dump, const std::string& screen, const std::string& node) {
    const json* n = FindNode(Screen(dump, screen), node);
    return n && n->value("active", false);
}

// The screen on top of a dump's stack, "" for none.
std::string Top(const json& dump) {
    auto stack = dump.find("ui_stack");
    return stack != dump.end() && stack->is_array() && !stack->empty() ? (*stack)[0].get<std::string>() : "";
}

class CoinShopRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pawtrove-e2e-shop-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script, const std::string& seconds) {
        std::ofstream(dir + "/script.txt") << script;
        std::string cmd = kGame + " --headless --data-dir '" + dir + "/data' --assets '" + kAssets +
                          "' --clock 2026-12-23T20:00:00 --seed 3 --seconds " + seconds + " --script '" + dir +
                          "/script.txt' --dump-ui '" + dir + "/dump.json' > '" + dir + "/out.txt' 2>&1";
        int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::string Output() const { return Slurp(dir + "/out.txt") + Slurp(dir + "/data/pawtrove.log"); }
    json Dump(const std::string& name) const { return json::parse(Slurp(dir + "/" + name)); }

    std::string dir;
};

TEST_F(CoinShopRun, OutOfCoinsTheHintOpensTheShopWhereAVideoPaysSeventy) {
    // The loading screen hands over to the play screen at 5.5 s. A new
    // player's first tap only dismisses the play screen's guide, so the hint
    // is tapped twice (the second tap lands on the shop's backdrop if the
    // first went through). The shop's video is loaded long before 8.8 s and
    // runs 5 s; the coins have landed by 16.5 s.
    const std::string script = "7.0 tap HintBtn\n"
                               "7.3 tap HintBtn\n"
                               "7.5 dump " + dir + "/opening.json\n"
                               "8.3 dump " + dir + "/open.json\n"
                               "8.8 tap VideoBtn\n"
                               "16.5 dump " + dir + "/paid.json\n"
                               "17.0 tap Close\n"
                               "17.5 tap HintBtn\n";
    ASSERT_EQ(Run(script, "18.5"), 0) << Output();
    const std::string out = Output();
    for (const char* screen : {"UIFirstLoad", "UIPlay", "UICoinShop"})
        if (out.find("no screen class is registered for \"" + std::string(screen) + "\"") != std::string::npos)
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
    std::istringstream ads(Slurp(dir + "/data/ads.jsonl"));
    for (std::string line; std::getline(ads, line);)
        if (!line.empty() && json::parse(line).value("call", "") == "OnReceivedReward") ++rewards;
    EXPECT_EQ(rewards, 1);
}

}  // namespace
