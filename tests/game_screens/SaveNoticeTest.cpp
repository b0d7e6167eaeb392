// The notice that progress cannot be saved: shown once when the preference
// store starts refusing writes, with the reason in the player's words, not
// again while the same trouble lasts, and again after saving has worked.
#include <fstream>
#include <sstream>

#include "NoticeBed.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/UISaveFailed.h"

namespace pawtrove::test {
namespace {

// Preferences go to a real store file here, and SaveNotice::Check runs after the late update of
// each frame. A refused write therefore shows its notice at the next Frame(), not at the setter
// call.
class SaveNoticeTest : public NoticeBed {
  protected:
    void SetUp() override {
        NoticeBed::SetUp();
        ASSERT_TRUE(store.Open(dir + "/prefs.sqlite"));
        engine::PlayerPrefs::Install(&store);
        // Start-up's after-update step.
        eng.AddHook(engine::FramePhase::AfterLateUpdate, [] { SaveNotice::Check(); });
    }
    void TearDown() override {
        // The full-disk switch is static, so leaving it on would make writes fail in later tests
        // too.
        engine::PrefsStore::SimulateFullDisk(false);
        // PlayerPrefs holds a pointer to this fixture's store, so it is detached before the store
        // closes and is destroyed.
        engine::PlayerPrefs::Install(nullptr);
        store.Close();
        NoticeBed::TearDown();
    }
    std::string ReasonShown() {
        engine::Node* reason = Node(UITagType::UISaveFailed, "Root/Reason");
        auto* text = reason ? reason->GetComponent<engine::Text>() : nullptr;
        // A missing label gives a readable mismatch in the test output instead of a null access.
        return text ? text->text : "<no reason label>";
    }

    engine::PrefsStore store;
};

TEST_F(SaveNoticeTest, ShownOnceWhenSavingFailsAndAgainOnlyAfterItWorkedAgain) {
    UIManager::ShowUI(UITagType::UIPlay);
    PlayerPrefsManager::SetCurrentLevel(2);
    Run(0.5);
    EXPECT_FALSE(Shown(UITagType::UISaveFailed)) << "saving works: no notice";

    engine::PrefsStore::SimulateFullDisk(true);
    // The write is refused, yet the new value stays readable in memory, as the check of
    // CurrentLevel below shows.
    PlayerPrefsManager::SetCurrentLevel(3);
    Frame();
    ASSERT_TRUE(Shown(UITagType::UISaveFailed));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UISaveFailed);
    EXPECT_EQ(ReasonShown(), "The device's storage is full.");
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 3) << "play goes on with the new value";

    Run(0.5);
    Tap("OkBtn");
    EXPECT_FALSE(Shown(UITagType::UISaveFailed));
    // The disk is still full, so this is a second refused write within the same trouble.
    PlayerPrefsManager::SetCurrentLevel(4);
    Run(1);
    EXPECT_FALSE(Shown(UITagType::UISaveFailed)) << "one notice for one trouble, however many writes fail";

    engine::PrefsStore::SimulateFullDisk(false);
    // Writing out the values held back so far is what ends the trouble. The Frame() after it lets
    // Check see the working store before the disk fills again, and recovery brings up no notice of
    // its own.
    EXPECT_TRUE(store.RetryPending());
    Frame();
    EXPECT_FALSE(Shown(UITagType::UISaveFailed));

    engine::PrefsStore::SimulateFullDisk(true);
    PlayerPrefsManager::SetCurrentLevel(5);
    Frame();
    EXPECT_TRUE(Shown(UITagType::UISaveFailed)) << "a new trouble after saving worked is told again";
    Run(0.5);
    Tap("Close");
    EXPECT_FALSE(Shown(UITagType::UISaveFailed));
}

// Every reason the store can give maps to one of the notice's rows, and each
// row is in the shipped text table in every language.
TEST(SaveNoticeWording, StoreReasonsMapToTranslatedRows) {
    // Ten store reasons fold into three wordings: lack of room, including a quota or size limit,
    // reads as full storage; a refused permission reads as read-only; the rest share the general
    // error.
    const std::string full = "The device's storage is full.";
    const std::string readOnly = "The save file is read-only.";
    const std::string error = "The device's storage reported an error.";
    const std::pair<const char*, std::string> cases[] = {
        {"the disk is full", full},
        {"the disk quota is used up", full},
        {"the file has reached the largest size allowed", full},
        {"the file is read-only", readOnly},
        {"the folder is read-only", readOnly},
        {"the disk is read-only", readOnly},
        {"permission denied", readOnly},
        {"the disk reported a read or write error", error},
        {"another program is using the file", error},
        {"the file was moved or deleted while in use", error},
    };
    for (const auto& [problem, wording] : cases)
        EXPECT_EQ(UISaveFailed::ReasonWording(problem), wording) << problem;

    std::ifstream in(PAWTROVE_SOURCE_DIR "/assets/Data/GameLanguageConfig.json");
    std::stringstream text;
    // If the file cannot be opened the text stays empty, and parse then throws, which fails the
    // test.
    text << in.rdbuf();
    const nlohmann::json table = nlohmann::json::parse(text.str());
    // The last string is not a reason from ReasonWording, but it needs its translations as well.
    for (const std::string& wording : {full, readOnly, error, std::string("Progress not saved")}) {
        SCOPED_TRACE(wording);
        const nlohmann::json* row = nullptr;
        // Rows are found by their English text, so a wording changed in code but not in the table
        // leaves row null and stops at the assert.
        for (const auto& unit : table["Units"])
            if (unit["English"] == wording) row = &unit;
        ASSERT_TRUE(row);
        // A language left out of the row lowers the count below 1 + 36; one present but blank is
        // caught by the loop below.
        EXPECT_EQ(row->size(), 37u) << "an ID and 36 languages";
        for (const auto& [language, value] : row->items()) {
            if (language == "ID") continue;
            // get throws on a value that is not a string, so a null or a number fails here too.
            EXPECT_FALSE(value.get<std::string>().empty()) << language;
        }
    }
}

}  // namespace
}  // namespace pawtrove::test
