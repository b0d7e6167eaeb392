// The main screens as a Russian player reaches them with taps through the
// real game binary: the play screen with the first level's guide, the
// completion and failure screens, settings, language, the rank screen with
// the nickname dialog, the exit prompt, the offline notice and the coin shop.
// Every text shown on them must be Russian (no Latin letter left), and the
// log must name no wording or id the text table lacks: a text added to the
// code or to a template without its row fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

constexpr int kRussian = 30;

// Texts shown as they are in every language: the game's name, the language
// buttons each in its own language.
const std::set<std::string> kSameInEveryLanguage = {"Pawtrove", "English", "Español", "简体中文"};

bool HasLatinLetter(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// "path: text" of every text shown on the screens of the dump's stack.
void ShownTexts(const json& node, const std::string& path,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (!node.value("active", false)) return;
    const std::string here = path + "/" + node.value("name", "?");
    if (node.contains("text")) out.emplace_back(here, node["text"].get<std::string>());
    if (node.contains("children"))
        for (const json& c : node["children"]) ShownTexts(c, here, out);
}

class TranslatedScreensRun : public pawtrove::test::GameRunTest {
  protected:
    // One run from a fresh data folder with these saved values, in Russian;
    // "@name" in the script stands for the dump file of that name.
    std::string Play(std::map<std::string, int> prefs, std::string script, double seconds) {
        const std::string data = dir + "/data-" + std::to_string(++runs);
        fs::create_directories(data);
        prefs["GameLanguage"] = kRussian;
        pawtrove::test::SeedPrefs(data + "/prefs.sqlite", prefs);
        for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at)) {
            const size_t end = script.find('\n', at);
            const std::string name = script.substr(at + 1, end - at - 1);
            script.replace(at, end - at, dir + "/" + name + ".json");
            dumps.push_back(name);
        }
        const std::string scriptFile = data + "/script.txt";
        { std::ofstream(scriptFile) << script; }
        const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
            {"--headless", "--data-dir", data, "--assets", pawtrove::test::kGameAssets, "--seed", "1",
             "--clock", "2026-12-23T10:00:00", "--seconds", std::to_string(seconds), "--script", scriptFile});
        EXPECT_EQ(run.status, 0) << run.output;
        return pawtrove::test::dump::Slurp(data + "/pawtrove.log");
    }

    json Dump(const std::string& name) const {
        return pawtrove::test::dump::Read(dir + "/" + name + ".json");
    }

    int runs = 0;
    std::vector<std::string> dumps;
};

TEST_F(TranslatedScreensRun, EveryTextOnTheMainScreensIsInThePlayersLanguage) {
    std::string log;
    // A fresh install: level 1 with its guide, won with its one winning claim.
    log += Play({},
                "7.5 dump @guide\n"
                "8 tap-cell 4 3\n"
                "17 dump @completed\n"
                "17.5 tap GiveUp\n"
                "23.5 tap SetBtn\n"
                "24.5 dump @settings\n"
                "25 tap Language\n"
                "26 dump @language\n"
                "26.5 tap Close\n"
                "28 tap RankBtn\n"
                "29.5 dump @rank\n"
                "30 back\n"
                "31.5 back\n"
                "32.5 dump @exit\n",
                33);
    // Level 5 lost by its losing opening, then the network drops.
    log += Play({{"CurrentLevel", 5}},
                "6 tap-cell 4 3\n"
                "9 tap-cell 0 0\n9.05 tap-cell 0 2\n9.1 tap-cell 3 1\n"
                "12 tap-cell 0 0\n12.05 tap-cell 0 2\n12.1 tap-cell 3 1\n"
                "16 dump @failed\n"
                "16.5 tap RestartBtn\n"
                "18 network off\n"
                "20 dump @offline\n",
                20.5);
    // Further on, with the zoo open and few coins: the coin shop.
    log += Play({{"CurrentLevel", 10}, {"PlayerCoin", 20}, {"ShowAnimalsIdle", 1}},
                "6 dump @sidebuttons\n"
                "6.2 tap GCoin\n"
                "7.5 dump @shop\n",
                8);

    const std::map<std::string, std::string> expectedTop = {
        {"guide", "UIPlay"},        {"completed", "UICompleted"}, {"settings", "UISetting"},
        {"language", "UILanguage"}, {"rank", "UINickname"},       {"exit", "UIExit"},
        {"failed", "UIFailed"},     {"offline", "UINoNetwork"},   {"sidebuttons", "UIPlay"},
        {"shop", "UICoinShop"}};
    int texts = 0;
    for (const std::string& name : dumps) {
        SCOPED_TRACE(name);
        const json d = Dump(name);
        EXPECT_EQ(pawtrove::test::dump::Top(d), expectedTop.at(name));
        const std::string country = d["prefs"].value("PlayerCountry", "");
        for (const json& tag : d["ui_stack"]) {
            std::vector<std::pair<std::string, std::string>> shown;
            ShownTexts(d["screens"][tag.get<std::string>()], "", shown);
            for (const auto& [path, text] : shown) {
                ++texts;
                if (kSameInEveryLanguage.count(text) || text == country) continue;
                // The rank list's countdown puts the seconds' symbol after
                // the number, "Загрузка(9s)...", as the rank screen has it.
                std::string rest = text;
                if (const size_t s = rest.find("s)");
                    s != std::string::npos && path.ends_with("/LoadingText"))
                    rest.erase(s, 1);
                EXPECT_FALSE(HasLatinLetter(rest)) << path << " shows \"" << text << "\"";
            }
        }
    }
    EXPECT_GT(texts, 60);
    // Nothing looked up by wording or id is missing from the table.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find("Data/GameLanguageConfig: no row"), std::string::npos) << line;

    // The texts this run is most about, word for word.
    namespace ui = pawtrove::test::dump;
    EXPECT_EQ(ui::Text(Dump("guide")["screens"]["UIPlay"], "Root/GameGuide/TextTip/Tip"),
              "Нажми на участок рядом со своими животными, чтобы занять его!");
    EXPECT_EQ(ui::Text(Dump("failed")["screens"]["UIFailed"], "Root/Hint"), "Совсем чуть-чуть! Ещё раз?");
    const std::string claim =
        ui::Text(Dump("completed")["screens"]["UICompleted"], "Root/ClaimByRate/ClaimBtn/ClaimRateText");
    EXPECT_EQ(claim.rfind("Забрать ×", 0), 0u) << claim;
}

}  // namespace
