// The collection screen in a headless game started from a save: the buy in
// its order of tests, the video's coins flying into the counter, picking an
// animal and the level starting again with it, the tabs, the back key, the
// cells' progress, and what a damaged save or catalogue shows.
//
// The new-animal card, the lack-of-key tip and the max-key tip are other
// screens; where they are not in this build the tests check that this
// screen asked for them (the screen manager's line) and what it sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameComponents.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/collection/UIUnlock.h"
#include "game/collection/UnlockCells.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "tests/support/ScreenBed.h"
#include "tests/support/TempDir.h"

namespace pawtrove {
namespace {

namespace fs = std::filesystem;
constexpr const char* kUnlock = "UIUnlock";
// Unit ids of the shipped catalogue: the starter, two coin units, a level unit.
constexpr const char* kStarter = "01003";
constexpr const char* kRaccoon = "01018";
constexpr const char* kOtter = "01019";

struct Save {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

// A game as the binary runs it, on its own data folder, past the loading
// screen onto the play screen; an extra asset folder in front of the
// shipped ones when a test brings its own catalogue.
class UnlockScreenTest : public ::testing::Test, public test::ScreenDriver {
  protected:
    engine::Engine& DrivenEngine() override { return app_->GetEngine(); }
    using ScreenDriver::Run;

    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = test::MakeTestTempDir();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        StopGame();
        test::RemoveTempDir(dir_);
        engine::Log::SetEcho(true);
    }
    void StopGame() {
        if (app_) app_->Finish();
        app_.reset();
        heard_.clear();
        engine::Globals::ResetAll();
    }

    // A new game (the one before ends) on a fresh data folder.
    void StartGame(Save save, const std::string& catalogue = "") {
        StopGame();
        const std::string data = dir_ + "/data" + std::to_string(++games_);
        // Past the play screen's first-level guide, with the collection button shown.
        save.ints.emplace("CurrentLevel", 12);
        fs::create_directories(data);
        {
            engine::PrefsStore store;
            ASSERT_TRUE(store.Open(data + "/prefs.sqlite"));
            for (const auto& [key, value] : save.ints) store.SetInt(key, value);
            for (const auto& [key, value] : save.texts) store.SetString(key, value);
            store.Close();
        }
        engine::Globals::ResetAll();
        std::string error;
        int status = 0;
        app_ = std::make_unique<engine::Application>(engine::OpenHeadlessBackend);
        ASSERT_TRUE(
            app_->Start({"--headless", "--data-dir", data, "--seed", "5", "--clock", "2026-12-23T10:00:00"},
                        error, status))
            << error;
        if (!catalogue.empty()) {
            fs::create_directories(dir_ + "/assets/Data");
            std::ofstream(dir_ + "/assets/Data/UnlockInfo.json") << catalogue;
            std::vector<std::string> roots = engine::Paths::AssetsDirs();
            roots.insert(roots.begin(), dir_ + "/assets");
            engine::Paths::SetAssetsDirs(roots);
            engine::Resources::ClearCache();
        }
        RegisterGameComponents();
        std::unique_ptr<engine::Node> start = engine::Template::Instantiate("Scenes/Start");
        ASSERT_TRUE(start);
        while (start->ChildCount() > 0) DrivenEngine().GetScene().Add(start->Child(0)->Detach());
        ASSERT_TRUE(RunUntil([] { return UIManager::TopUI() == UITagType::UIPlay; }, 8));
        engine::Audio::ClearRecord();
    }

    // The collection opened as the player opens it, from the play screen.
    void Open() {
        Tap("AnimalsUnlockBtn");
        ASSERT_EQ(UIManager::TopUI(), kUnlock);
    }
    static UIUnlock* Screen() { return static_cast<UIUnlock*>(UIManager::GetUI(kUnlock)); }
    static engine::Node* Cell(const std::string& id) {
        engine::Node* panel = Panel(kUnlock);
        return panel ? panel->FindDeep("Unit_" + id) : nullptr;
    }
    static bool Marked(const std::string& id) {
        engine::Node* cell = Cell(id);
        AnimalUnlock* c = cell ? cell->GetComponent<AnimalUnlock>() : nullptr;
        return c && c->SelectedObj && c->SelectedObj->ActiveSelf();
    }
    static int LevelStarts() { return engine::PlayerPrefs::GetInt("FlurryEvent_StartTotal", 0); }
    static bool Masked() {
        engine::Node* mask = UIMaskManager::StaticMaskObj.Get();
        return mask && mask->ActiveSelf();
    }
    static RewardAdBtnDotAniMgr* VideoButton() {
        return Object(kUnlock, "GetCoinByVideo")->GetComponent<RewardAdBtnDotAniMgr>();
    }
    static std::string Asked(const std::string& tag) {
        return "no screen class is registered for \"" + tag + "\"";
    }
    static std::string CoinIds(int from, int to) {
        std::string ids = kStarter;
        for (int i = from; i <= to; ++i) ids += "_010" + std::to_string(i);
        return ids;
    }

    // Every message of these types sent from now on, as "type/key=value".
    std::vector<std::string>& Listen(std::initializer_list<const char*> types) {
        for (const char* type : types)
            MessageMgr::AddMsgListener(type, [this, t = std::string(type)](const MessageKeyValue& kv) {
                const std::string* text = kv.As<std::string>();
                heard_.push_back(t + "/" + kv.key + (text ? "=" + *text : ""));
            });
        return heard_;
    }

    std::string dir_;
    int games_ = 0;
    std::unique_ptr<engine::Application> app_;
    std::vector<std::string> heard_;
};

TEST_F(UnlockScreenTest, TheBuyTestsKeysThenCoinsAndChargesOnlyForANewAnimal) {
    struct Case {
        const char* what;
        int keys, coins;
        const char* opens;  // the screen asked for
        bool bought;
    } cases[] = {
        {"no key, coins enough: the lack-of-key tip", 0, 500, "UILackKey", false},
        {"a key, one coin short: the coin shop", 1, 199, "UICoinShop", false},
        {"a key and the price: a new animal and its card", 1, 200, "UIUnlockTip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartGame({{{"GoldKeyCount", c.keys}, {"PlayerCoin", c.coins}}, {}}));
        Open();
        EXPECT_EQ(TextOf(kUnlock, "KeyCount"), std::to_string(c.keys) + "/1");
        const int unlockedBefore = UnlockManager::Instance().UnlockedAnimalsCount();
        std::vector<std::string>& heard = Listen({"UnlockMessage"});
        engine::LogCapture log;
        bool cardFirst = false;
        MessageMgr::AddMsgListener(
            "UnlockMessage", [&](const MessageKeyValue&) { cardFirst = log.Contains(Asked("UIUnlockTip")); });
        TakeSounds();
        Tap("RandomUnlock");
        if (std::string(c.opens) == "UICoinShop")
            EXPECT_EQ(UIManager::TopUI(), "UICoinShop");
        else
            EXPECT_EQ(log.Count(Asked(c.opens)), 1);
        const int unlocked = UnlockManager::Instance().UnlockedAnimalsCount();
        if (!c.bought) {
            EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), c.coins);
            EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), c.keys);
            EXPECT_EQ(unlocked, unlockedBefore);
            EXPECT_TRUE(heard.empty());
            continue;
        }
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"CostCoin"}));
        EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 0);
        EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 0);
        ASSERT_EQ(unlocked, unlockedBefore + 1);
        const std::string id = UnlockManager::Instance().UnlockedId().back();
        EXPECT_EQ(heard, (std::vector<std::string>{"UnlockMessage/UnlockId=" + id}));
        EXPECT_TRUE(cardFirst) << "the card must be asked for before the id is sent";
        EXPECT_EQ(TextOf(kUnlock, "CoinText"), "0");
        EXPECT_EQ(TextOf(kUnlock, "KeyCount"), "0/1");
        // The new animal is the player's at once, and its cell says so.
        EXPECT_EQ(PlayerPrefsManager::SelectedAnimal(), id);
        EXPECT_TRUE(Marked(id));
        EXPECT_FALSE(Marked(kStarter));
        EXPECT_TRUE(Cell(id)->Find("Unlock")->ActiveSelf());
    }
}

}  // namespace
}  // namespace pawtrove
