// The loading panel's countdown and its retry, and the nickname field's
// limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/NicknameInputField.h"
#include "game/leaderboard/RankLoading.h"
#include "game/ui/LanguageMgr.h"

using namespace pawtrove;

namespace {

// The loading panel is driven by passing frame times straight to Tick, so ten seconds of countdown
// need no real waiting. Time adds up in PassedTime; at ten seconds the panel calls ReDoAct, if
// set, and counts from zero again. ResetLoading, hiding and showing all clear ReDoAct, so it has
// to be set after them. The nickname field is tested separately: Accept for what may be typed,
// then the editing calls for the label and the hint.
class RankLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        // In a scene, so showing and hiding the panel reach its component.
        panel = eng.GetScene().Add(std::make_unique<engine::Node>("Loading"));
        // The scene owns the panel and its children; these pointers only refer to them and are
        // valid as long as eng lives.
        text = panel->CreateChild("LoadingText")->AddComponent<engine::Text>();
        tip = panel->CreateChild("LoadFailedTip");
        loading = panel->AddComponent<RankLoading>();
        // Connected by hand, as no template is loaded here. ResetLoading writes the text and hides
        // the tip, so both must be set before the first reset.
        loading->LoadingText = text;
        loading->LoadFailedTip = tip;
    }
    engine::Engine eng;
    engine::Node* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Node* tip = nullptr;
    RankLoading* loading = nullptr;
};

TEST_F(RankLoadingTest, CountsTenSecondsDownThenRepeatsTheFetchAndStartsAgain) {
    int fetches = 0;
    loading->ResetLoading();
    EXPECT_EQ(text->text, "Loading(10s)...");
    EXPECT_FALSE(tip->ActiveSelf());
    // Set after ResetLoading, which would have cleared it.
    loading->ReDoAct = [&] { ++fetches; };

    // The word is looked up in the same way as the panel's, so the expected text follows the
    // current language.
    const std::string word = LanguageMgr::Instance().GetLanguageStrByEnglishStr("Loading");
    struct Step {
        float seconds;     // frame time of this step
        const char* text;  // "" when this step is the retry
        int fetches;
    };
    // The number shown is 10 minus the whole seconds passed: 0.5 s shows 10, 1.1 s shows 9, and
    // both 9.0 s and 9.99 s show 1. At 10.01 s the fetch is repeated and the time is set to 0, not
    // to the 0.01 s left over. Later 0.1 + 9.9 comes to ten, which is already enough for a retry.
    const Step steps[] = {
        {0.5f, "(10s)...", 0},
        {0.6f, "(9s)...", 0},
        {7.9f, "(1s)...", 0},
        {0.99f, "(1s)...", 0},  // 9.99 s
        {0.02f, "", 1},         // 10.01 s: fetch again, from 0
        {0.1f, "(10s)...", 1},
        {9.9f, "", 2},
        // One long frame retries once, it does not catch up.
        {35.0f, "", 3},
    };
    for (const Step& s : steps) {
        const std::string before = text->text;
        loading->Tick(s.seconds);
        EXPECT_EQ(fetches, s.fetches) << "after a step of " << s.seconds;
        if (*s.text) {
            EXPECT_EQ(text->text, word + s.text);
        } else {
            EXPECT_EQ(loading->PassedTime, 0.0f);
            // The retry step does not write the text; the old one stays until the next tick.
            EXPECT_EQ(text->text, before);
        }
        EXPECT_EQ(loading->DotCount, 3);
    }
}

TEST_F(RankLoadingTest, WithoutAFetchToRepeatTheCountdownJustStartsAgain) {
    loading->ResetLoading();
    // Ten seconds pass with no ReDoAct set, so the tick must skip the call and still start again.
    // The 3.2 s that follow show 10 - 3 = 7.
    loading->Tick(10.5f);
    EXPECT_EQ(loading->PassedTime, 0.0f);
    loading->Tick(3.2f);
    EXPECT_EQ(text->text, LanguageMgr::Instance().GetLanguageStrByEnglishStr("Loading") + "(7s)...");
}

TEST_F(RankLoadingTest, HidingOrShowingThePanelForgetsTheFetch) {
    int fetches = 0;
    loading->ReDoAct = [&] { ++fetches; };
    panel->SetActive(false);
    EXPECT_FALSE(loading->ReDoAct);
    // Set a second time because hiding has just cleared it; showing must clear it as well.
    loading->ReDoAct = [&] { ++fetches; };
    loading->PassedTime = 6;
    panel->SetActive(true);
    EXPECT_FALSE(loading->ReDoAct);
    EXPECT_EQ(loading->PassedTime, 0.0f);
    // Eleven seconds would be enough for a retry, so a count of 0 proves that neither of the two
    // fetches survived.
    loading->Tick(11);
    EXPECT_EQ(fetches, 0);
}

TEST_F(RankLoadingTest, ResetClearsTheFetchAndHidesTheFailureTip) {
    // Every value is first moved away from its reset state, so the checks below cannot pass by
    // default.
    tip->SetActive(true);
    loading->ReDoAct = [] {};
    loading->DotCount = 1;
    loading->PassedTime = 4;
    loading->ResetLoading();
    EXPECT_FALSE(loading->ReDoAct);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_EQ(loading->DotCount, 3);
    EXPECT_EQ(loading->PassedTime, 0.0f);
}

// Accept gets the text already in the field and the text being typed, and returns only the part
// that may be added. The limit of 32 characters applies to both together.
TEST(NicknameInputFieldTest, TakesOnlyWhatTheServerStores) {
    struct Case {
        const char* what;
        std::string current, typed, accepted;
    };
    const std::string thirtyOne(31, 'a');
    // With 31 characters present one place is left, so of two three-byte characters one is taken.
    // In the broken UTF-8 case a lead byte without its continuation is dropped alone and the "("
    // after it is kept. The control character literal is split because a hex escape would
    // otherwise swallow a following "d" or "e" as another digit.
    const Case cases[] = {
        {"plain text", "", "Rex the 2nd", "Rex the 2nd"},
        {"spaces are kept", "", "  a  ", "  a  "},
        {"other scripts, whole characters", "", "Кот 猫 🐱", "Кот 猫 🐱"},
        {"control characters dropped", "",
         "a\tb\nc\x7f"
         "d\xc2\x85"
         "e",
         "abcde"},
        {"line and paragraph separators dropped", "", "a\u2028b\u2029c", "abc"},
        {"broken UTF-8 dropped", "", "a\xff\xc3(b\xe2\x82", "a(b"},
        {"overlong form dropped", "", "a\xe0\x80\xafz", "az"},
        {"cut at 32 characters", "", std::string(40, 'x'), std::string(32, 'x')},
        {"the limit counts characters, not bytes", thirtyOne, "猫猫", "猫"},
        {"a full field takes nothing", std::string(32, 'a'), "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NicknameInputField::Accept(c.current, c.typed), c.accepted) << c.what;
}

TEST(NicknameInputFieldTest, TypingShowsTheTextAndTheHintOnlyWhileEmpty) {
    engine::Node node("InputName");
    engine::Text* label = node.CreateChild("Text")->AddComponent<engine::Text>();
    engine::Node* hint = node.CreateChild("Placeholder");
    NicknameInputField* field = node.AddComponent<NicknameInputField>();
    field->TextLabel = label;
    field->Placeholder = hint;
    // Setting even an empty text refreshes the hint, which is how it becomes visible here.
    field->SetText("");
    EXPECT_TRUE(hint->ActiveSelf());
    field->InsertText("Bo");
    field->InsertText("é");
    EXPECT_EQ(field->GetText(), "Boé");
    EXPECT_EQ(label->text, "Boé");
    EXPECT_FALSE(hint->ActiveSelf());
    field->Backspace();  // removes the whole two-byte character
    EXPECT_EQ(field->GetText(), "Bo");
    field->Backspace();
    field->Backspace();
    field->Backspace();  // nothing left: nothing happens
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hint->ActiveSelf());
}

}  // namespace
