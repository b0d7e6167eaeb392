// The language screen and the labels that follow the choice, driven through
// taps on the shipped template with the shipped table.
#include "engine/text/TextEngine.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "tests/game_lang/LangTestBed.h"

namespace pawtrove::test {
namespace {

const char* const kButtons[] = {"DefaultBtn", "Chinese", "English", "Spanish"};

class UILanguageTest : public LangTest {
  protected:
    void SetUp() override {
        LangTest::SetUp();
        // The clips the screen plays; the headless device only records names.
        for (const char* clip : {"show", "click"})
            Write(std::string("Music/") + clip + ".wav", std::string(1, '\0'));
        LanguageMgr::Instance().LoadLanguage();
        StartScene();
    }

    engine::Node* Panel() const {
        UIBase* screen = UIManager::GetUI(UITagType::UILanguage);
        return screen ? screen->ThisPanel.Get() : nullptr;
    }
    std::string Label(const std::string& path) const {
        engine::Node* node = Panel()->Find(path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no label " + path + ">";
    }
    // Which buttons show their chosen look; each must show exactly one look.
    std::vector<std::string> Marked() const {
        std::vector<std::string> out;
        for (const char* name : kButtons) {
            engine::Node* button = Panel()->Find(std::string("Root/") + name);
            const bool selected = button->Find("Selected")->ActiveSelf();
            EXPECT_NE(selected, button->Find("Release")->ActiveSelf()) << name;
            if (selected) out.push_back(name);
        }
        return out;
    }
    void Tap(const std::string& name) {
        std::string why;
        ASSERT_TRUE(UIManager::TapByName(name, why)) << why;
    }
    void Open() {
        UIManager::ShowUI(UITagType::UILanguage);
        ASSERT_NE(Panel(), nullptr);
        Frame();
    }
};

TEST_F(UILanguageTest, OpensWithTheDeviceLanguageMarkedAndPopsUp) {
    engine::Audio::ClearRecord();
    UIManager::ShowUI(UITagType::UILanguage);
    ASSERT_NE(Panel(), nullptr);
    engine::Node* root = Panel()->Find("Root");
    EXPECT_FLOAT_EQ(root->localScale.x, 0.0f);
    Frame();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"show"}));
    EXPECT_EQ(Marked(), (std::vector<std::string>{"DefaultBtn"}));
    // German device, no choice made: the labels are German (the title by id,
    // the default button by wording); the language names keep their own.
    EXPECT_EQ(Label("Root/TitleRibbon/Title"), "Sprache");
    EXPECT_EQ(Label("Root/DefaultBtn/Label"), "Standard");
    EXPECT_EQ(Label("Root/Spanish/Label"), "Español");
    // 1.15 at 0.35 s, settled at 1 by 0.5 s, on real time.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(root->localScale.x, 1.15f, 0.02f);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FLOAT_EQ(root->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(root->localScale.y, 1.0f);
}

TEST_F(UILanguageTest, EachButtonStoresItsLanguageMarksItselfAndSwitchesLabelsInTheSameFrame) {
    Open();
    struct Step {
        const char* tap;
        int language;
        int button;
        const char* title;
        const char* textTag;
    };
    const Step steps[] = {
        {"English", kEnglish, 2, "Language", "en"},
        {"Chinese", kChineseSimplified, 1, "语言", "zh-Hans"},
        {"Spanish", kSpanish, 3, "Idioma", "es"},
        // Back to the device's language, which is stored as its code.
        {"DefaultBtn", kGerman, 0, "Sprache", "de"},
        {"English", kEnglish, 2, "Language", "en"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        engine::Audio::ClearRecord();
        // The tap is delivered in the input phase of the next frame; the
        // labels' update of that same frame must already show the change.
        Tap(s.tap);
        Frame();
        EXPECT_EQ(Label("Root/TitleRibbon/Title"), s.title);
        EXPECT_EQ(PlayerPrefsManager::GameLanguage(), s.language);
        EXPECT_EQ(UILanguage::PlayerSelctedLanguageBtn(), s.button);
        EXPECT_EQ(Marked(), (std::vector<std::string>{s.tap}));
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click"}));
        EXPECT_EQ(engine::TextEngine::Instance().Language(), s.textTag);
        EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UILanguage));  // the screen stays open
    }

    // Closing keeps the choice; opening again marks it from the store.
    engine::Audio::ClearRecord();
    Tap("Close");
    Frame();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UILanguage));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click"}));
    Open();
    EXPECT_EQ(Marked(), (std::vector<std::string>{"English"}));
}

TEST_F(UILanguageTest, TheDefaultButtonStaysMarkedWhenTheDeviceSpeaksOneOfTheOfferedLanguages) {
    engine::Device::SetSystemLanguageOverride(kSpanish);
    Open();
    Tap("English");
    Frame();
    Tap("DefaultBtn");
    Frame();
    EXPECT_EQ(PlayerPrefsManager::GameLanguage(), kSpanish);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"DefaultBtn"}));
    // A damaged stored number marks the default rather than nothing.
    engine::PlayerPrefs::SetInt(UILanguage::kSelectedBtnKey, 7);
    UIManager::HideUI(UITagType::UILanguage);
    Open();
    EXPECT_EQ(Marked(), (std::vector<std::string>{"DefaultBtn"}));
}

// The fixture labels under "Labels" use the small table below.
class LabelTest : public LangTest {
  protected:
    void SetUp() override {
        LangTest::SetUp();
        WriteTable(R"({"Units": [
            {"ID": 1, "English": "Title", "German": "Titel", "Japanese": "タイトル"},
            {"ID": 2, "English": "Play", "German": "Spielen", "Japanese": "プレイ"}]})");
        StartScene();
    }
    std::string Text(const std::string& name) const {
        return Find("UIRoot/Labels/" + name)->GetComponent<engine::Text>()->text;
    }
};

TEST_F(LabelTest, LabelsShowTheirRowAndFollowALanguageChangeWithinOneFrame) {
    struct Expect {
        const char* label;
        const char* german;
        const char* japanese;
    };
    const Expect labels[] = {
        {"ById", "Titel", "タイトル"},
        {"ByWord", "Spielen", "プレイ"},
        // Neither id nor wording: the template's text stays.
        {"Plain", "Keep me", "Keep me"},
        // A gap in the table shows itself.
        {"Missing", "12 Error!", "12 Error!"},
        // A setting may fill a label on another node.
        {"Target", "Spielen", "プレイ"},
    };
    for (const Expect& e : labels) {
        EXPECT_EQ(Text(e.label), e.german) << e.label;
    }

    // A hidden label is left alone until it is shown again.
    Find("UIRoot/Labels/ByWord")->SetActive(false);
    PlayerPrefsManager::SetGameLanguage(kJapanese);
    Frame();
    for (const Expect& e : labels) {
        if (std::string(e.label) == "ByWord") continue;
        EXPECT_EQ(Text(e.label), e.japanese) << e.label;
    }
    EXPECT_EQ(Text("ByWord"), "Spielen");
    EXPECT_EQ(engine::TextEngine::Instance().Language(), "ja");
    Find("UIRoot/Labels/ByWord")->SetActive(true);
    EXPECT_EQ(Text("ByWord"), "プレイ");
}

}  // namespace
}  // namespace pawtrove::test
