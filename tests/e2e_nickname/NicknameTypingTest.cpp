// Typing a nickname through the real game binary, as a player at a keyboard
// would: the rank screen's first opening asks for a name, the field has the
// keyboard at once, Backspace takes back whole characters, Return confirms,
// and a name of spaces is refused; leaving the dialog without a name takes
// it off the screen with the rank screen. No leaderboard server is needed:
// the list underneath just keeps loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace pawtrove::test::dump;

namespace {

class NicknameTyping : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        FreshSave();
    }
    // Past level 1, so the play screen offers the rank button.
    void FreshSave() {
        fs::remove_all(dir + "/data");
        fs::create_directories(dir + "/data");
        pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", {{"CurrentLevel", 2}});
    }

    int Run(const std::string& script, const std::string& seconds) {
        std::ofstream(dir + "/script.txt") << script;
        // An empty settings file: no leaderboard server at all.
        std::ofstream(dir + "/settings.json") << "{}";
        run = pawtrove::test::RunGame({"--headless", "--data-dir", dir + "/data", "--assets",
                                       pawtrove::test::kGameAssets, "--config", dir + "/settings.json",
                                       "--clock", "2026-12-23T20:00:00", "--seed", "3", "--seconds", seconds,
                                       "--script", dir + "/script.txt"});
        return run.status;
    }
    std::string Output() const { return run.output + Slurp(dir + "/data/pawtrove.log"); }
    json Dump(const std::string& name) const { return Read(dir + "/" + name + ".json"); }
    static std::string FieldText(const json& dump) {
        return Text(Screen(dump, "UINickname"), "Root/InputName/Text");
    }

    pawtrove::test::ProcessRun run;
};

TEST_F(NicknameTyping, TypedBackspacedAndConfirmedWithReturn) {
    const std::string script =
        "6.5 tap RankBtn\n"
        "7.0 type   \n"  // two spaces
        "7.1 key enter\n"
        "7.2 dump " +
        dir +
        "/spaces.json\n"
        "7.3 key backspace\n"
        "7.3 key backspace\n"
        "7.4 type Rex 猫\n"
        "7.5 key backspace\n"
        "7.5 key backspace\n"
        "7.6 type 🐱\n"
        "7.7 dump " +
        dir +
        "/typed.json\n"
        "7.8 key enter\n"
        "8.5 dump " +
        dir + "/named.json\n";
    ASSERT_EQ(Run(script, "9"), 0) << Output();
    const std::string out = Output();
    EXPECT_EQ(out.find("no text field has the keyboard"), std::string::npos) << out;

    const json spaces = Dump("spaces");
    EXPECT_EQ(Top(spaces), "UINickname") << "a name of spaces is refused and the dialog stays\n" << out;
    EXPECT_EQ(FieldText(spaces), "  ");
    EXPECT_EQ(spaces["prefs"].value("SetedNickname", 0), 0);

    EXPECT_EQ(FieldText(Dump("typed")), "Rex🐱");

    const json named = Dump("named");
    EXPECT_EQ(Top(named), "UIRank");
    EXPECT_EQ(named["prefs"]["PlayerNickname"], "Rex🐱");
    EXPECT_EQ(named["prefs"]["SetedNickname"], 1);
}

TEST_F(NicknameTyping, LeavingTheDialogByItsXOrTheBackKeyClearsItFromThePlayScreen) {
    // Closed at once (no name was taken), the dialog's panel must go with
    // the rank screen, and the play screen behind takes taps again.
    for (const char* leave : {"tap HomeBtn", "back"}) {
        SCOPED_TRACE(leave);
        FreshSave();
        const std::string script =
            "6.5 tap RankBtn\n"
            "7.0 dump " +
            dir +
            "/open.json\n"
            "7.5 " +
            leave +
            "\n"
            "8.0 dump " +
            dir +
            "/left.json\n"
            "8.2 tap SetBtn\n"
            "8.8 dump " +
            dir + "/after.json\n";
        ASSERT_EQ(Run(script, "9"), 0) << Output();
        ASSERT_EQ(Top(Dump("open")), "UINickname") << Output();

        const json left = Dump("left");
        EXPECT_EQ(left["ui_stack"], json::array({"UIPlay"}));
        for (const char* tag : {"UINickname", "UIRank"})
            EXPECT_FALSE(left["screens"][tag]["active"]) << tag << " is still drawn";
        const std::string out = Output();
        EXPECT_EQ(out.find("tap SetBtn"), std::string::npos) << "the play screen's gear did not get the tap\n"
                                                             << out;
        EXPECT_EQ(Top(Dump("after")), "UISetting");
    }
}

}  // namespace
