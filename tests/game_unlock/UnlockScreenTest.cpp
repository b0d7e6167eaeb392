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
        ASSERT_TRUE(RunUntil(
            [] {
                return UIManager::TopUI() == UITagType::UIPlay ||
                       UIManager::TopUI() == UITagType::UISixRandomChest;
            },
            8));
        // Three keys open the chest room over the play screen; these tests are
        // about the collection, so the room is put away unopened.
        if (UIManager::TopUI() == UITagType::UISixRandomChest) {
            UIManager::HideUI(UITagType::UISixRandomChest);
            ASSERT_TRUE(RunUntil([] { return UIManager::TopUI() == UITagType::UIPlay; }, 2));
        }
        engine::Audio::ClearRecord();
    }

    // The collection opened as the player opens it, from the play screen
    // (whose button shows from level 9 on; before, as another flow opens it).
    void Open() {
        if (Shows(UITagType::UIPlay, "AnimalsUnlockBtn"))
            Tap("AnimalsUnlockBtn");
        else
            UIManager::ShowUI(kUnlock);
        ASSERT_EQ(UIManager::TopUI(), kUnlock);
    }
    // A cell tapped as a finger does, once the list is scrolled to it.
    void TapCell(const std::string& id) {
        engine::Node* cell = Cell(id);
        ASSERT_TRUE(cell) << id;
        engine::Node* scroll = Object(kUnlock, "AnimalsUnlockScroll");
        if (scroll->IsAncestorOf(cell)) {
            const float view = engine::RectTransform::FrameOf(scroll).world.Center().y;
            const float at = engine::RectTransform::FrameOf(cell).world.Center().y;
            scroll->GetComponent<engine::ScrollRect>()->ScrollBy({0, view - at});
        }
        Tap("Unit_" + id);
    }
    static std::string TabCount(const std::string& tab) {
        return TextOf(Node(kUnlock, "Root/Tabs/" + tab + "/Count"));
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
    // Whether the screen asked for `tag` while `log` listened: the screen is
    // up, or (in a build without it) the screen manager's line says so.
    static bool Asked(const engine::LogCapture& log, const std::string& tag) {
        return UIManager::IsUIActiveByTag(tag) ||
               log.Contains("no screen class is registered for \"" + tag + "\"");
    }
    // The new-animal card claimed, where this build has one up.
    void ClaimCard() {
        if (!UIManager::IsUIActiveByTag(UITagType::UIUnlockTip)) return;
        // As a player does: once the card has dropped in, its claim button.
        Run(0.5);
        Tap("ClaimBtn");
        ASSERT_TRUE(RunUntil([] { return !Shows(UITagType::UIUnlockTip, "Root"); }, 2))
            << "the card stays up";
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
            "UnlockMessage", [&](const MessageKeyValue&) { cardFirst = Asked(log, UITagType::UIUnlockTip); });
        TakeSounds();
        Tap("RandomUnlock");
        EXPECT_TRUE(Asked(log, c.opens));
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

TEST_F(UnlockScreenTest, WithEveryCoinUnitOwnedTheBuyChargesNothingAndStaysHidden) {
    // Only the last coin unit (01032) and the two coin plants are left.
    ASSERT_NO_FATAL_FAILURE(StartGame(
        {{{"GoldKeyCount", 3}, {"PlayerCoin", 1000}}, {{"UnlockedUnitId", CoinIds(18, 31) + "_05003"}}}));
    Open();
    ASSERT_TRUE(Shows(kUnlock, "RandomUnlock"));
    for (int left = 2; left > 0; --left) {
        Tap("RandomUnlock");
        EXPECT_EQ(Shows(kUnlock, "RandomUnlock"), left > 1);
        ClaimCard();
    }
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 600);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 1);
    EXPECT_TRUE(Shows(kUnlock, "AllUnlocked"));

    // A buy that still reaches the screen finds nothing: no charge, no card.
    engine::LogCapture log;
    std::vector<std::string>& heard = Listen({"UnlockMessage"});
    Screen()->OnClick(Object(kUnlock, "RandomUnlock"));
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 600);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 1);
    EXPECT_FALSE(Asked(log, UITagType::UIUnlockTip));
    EXPECT_TRUE(heard.empty());

    Tap("Close");
    Tap("AnimalsUnlockBtn");
    EXPECT_FALSE(Shows(kUnlock, "RandomUnlock"));
    EXPECT_TRUE(Shows(kUnlock, "AllUnlocked"));
}

TEST(UnlockCellProgress, LevelsPassedAgainstTheUnitsLevel) {
    struct Case {
        int currentLevel, value;
        const char* text;
        float share;
    } cases[] = {
        {4, 12, "3/12", 0.25f},  {1, 2, "0/2", 0.0f}, {12, 12, "11/12", 11.0f / 12},
        {40, 12, "39/12", 1.0f},  // a unit the level list skipped past: a full bar, never more
        {5, 0, "4/0", 1.0f},      // a unit of no level cannot be waited for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.currentLevel) + " of " + std::to_string(c.value));
        EXPECT_EQ(AnimalUnlockByLevel::ProgressText(c.currentLevel, c.value), c.text);
        EXPECT_FLOAT_EQ(AnimalUnlockByLevel::ProgressShare(c.currentLevel, c.value), c.share);
    }
    EXPECT_EQ(UIUnlock::CoinStep(200), 13);
    EXPECT_EQ(UIUnlock::CoinStep(14), 1);
    EXPECT_EQ(UIUnlock::CoinStep(15), 1);
    EXPECT_EQ(UIUnlock::CoinStep(30), 2);
}

TEST_F(UnlockScreenTest, ALevelCellShowsItsProgressAndTheCellsFollowUnlocksAndTaps) {
    const std::string catalogue = R"({"Units": [
        {"UnlockType": 10, "UnitType": 1, "Id": "01003", "Value": 0, "TipColor": "#F25555"},
        {"UnlockType": 1, "UnitType": 1, "Id": "01001", "Value": 12, "TipColor": "#55F283"},
        {"UnlockType": 10, "UnitType": 1, "Id": "01018", "Value": 0, "TipColor": "#9DF255"},
        {"UnlockType": 10, "UnitType": 5, "Id": "05003", "Value": 0, "TipColor": "#F25561"}]})";
    ASSERT_NO_FATAL_FAILURE(StartGame({{{"CurrentLevel", 4}}, {}}, catalogue));
    Open();
    engine::Node* cell = Cell("01001");
    ASSERT_TRUE(cell);
    EXPECT_EQ(TextOf(cell->Find("Lock/Progress/ProgressText")), "3/12");
    EXPECT_FLOAT_EQ(cell->Find("Lock/Progress/Bar/Fill")->GetComponent<engine::Image>()->fillAmount, 0.25f);
    EXPECT_TRUE(cell->Find("Lock")->ActiveSelf());
    EXPECT_EQ(cell->Find("Lock/Shadow")->GetComponent<engine::Image>()->sprite,
              "Sprites/Animal/AnimalsShadow/01001");
    EXPECT_EQ(TabCount("AnimalsTap"), "1/4");

    // A tap on a locked cell does nothing; on the owned one it picks it.
    std::vector<std::string>& heard = Listen({"AnimalSelected"});
    TakeSounds();
    TapCell(kRaccoon);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(TakeSounds().empty());

    // An unlock while the screen is up (a chest's grand prize): that cell
    // turns to its icon, the marker follows the new selection.
    UnlockManager::Instance().RandomUnlockAnimal(std::string(kRaccoon));
    MessageMgr::SendMessage("UnlockMessage", MessageKeyValue{"UnlockId", std::string(kRaccoon)});
    EXPECT_TRUE(Cell(kRaccoon)->Find("Unlock")->ActiveSelf());
    EXPECT_EQ(Cell(kRaccoon)->Find("Unlock/RoleIcon")->GetComponent<engine::Image>()->sprite,
              "Sprites/Animal/AnimalsIcon/01018");
    EXPECT_TRUE(Marked(kRaccoon));
    EXPECT_FALSE(Marked(kStarter));
    EXPECT_EQ(TabCount("AnimalsTap"), "2/4");

    TapCell(kStarter);
    EXPECT_EQ(heard, (std::vector<std::string>{"AnimalSelected/AnimalId=01003"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close"}));
    EXPECT_EQ(PlayerPrefsManager::SelectedAnimal(), kStarter);
    EXPECT_TRUE(Marked(kStarter));
    EXPECT_FALSE(Marked(kRaccoon));

    // The plants page lists the catalogue's plants.
    Tap("PlantsTap");
    EXPECT_TRUE(Visible(kUnlock, "Root/Pages/PlantsUnlockContent/PlantsGrid/Unit_05003"));
    EXPECT_EQ(TabCount("PlantsTap"), "0/1");
}

TEST_F(UnlockScreenTest, TheVideoPaysTwoHundredAndTheCounterCatchesUpOnTheBalance) {
    struct Case {
        const char* what;
        int coins, chances;
    } cases[] = {
        {"a plain balance: 13 a coin", 100, 5},
        {"near the top of the purse: the count stops at the balance", PlayerPrefsManager::kMaxCoins - 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartGame({{{"PlayerCoin", c.coins}}, {}}));
        PlayerPrefsManager::SetVideoForCoinChance(c.chances);  // the day's refill has run
        Open();
        EXPECT_EQ(TextOf(kUnlock, "LeftChance"), std::to_string(c.chances));
        ASSERT_TRUE(RunUntil([] { return VideoButton()->RewardAdReady; }, 5));
        Tap("GetCoinByVideo");
        ASSERT_TRUE(RunUntil([&] { return PlayerPrefsManager::PlayerCoin() != c.coins; }, 8));
        const int balance = PlayerPrefsManager::PlayerCoin();
        EXPECT_EQ(balance, std::min<int64_t>(int64_t(c.coins) + 200, PlayerPrefsManager::kMaxCoins));
        EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), c.chances - 1);
        EXPECT_EQ(TextOf(kUnlock, "LeftChance"), std::to_string(c.chances - 1));
        EXPECT_EQ(VideoButton()->EnableResponse, c.chances > 1);
        EXPECT_EQ(TextOf(kUnlock, "CoinText"), std::to_string(c.coins));

        TakeSounds();
        Frame();  // the flight starts on the next frame, behind the input mask
        EXPECT_TRUE(Masked());
        std::vector<int> seen{c.coins};
        for (int i = 0; i < 4 * 60 && Masked(); ++i) {
            Frame();
            const int shown = std::stoi(TextOf(kUnlock, "CoinText"));
            if (shown != seen.back()) seen.push_back(shown);
        }
        EXPECT_FALSE(Masked());
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen.back(), balance);
        for (size_t i = 1; i < seen.size(); ++i) {
            EXPECT_GT(seen[i], seen[i - 1]);
            EXPECT_LE(seen[i], balance);
            EXPECT_TRUE(seen[i] == balance || (seen[i] - c.coins) % 13 == 0) << seen[i];
        }
        const std::vector<std::string> sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Gou"), 15);
    }
    // No chance left: the button takes no tap.
    Tap("GetCoinByVideo");
    Run(6);
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), PlayerPrefsManager::kMaxCoins);
    EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), 0);
}

TEST_F(UnlockScreenTest, ClosingWithAnotherAnimalStartsTheLevelAgainWithIt) {
    struct Case {
        const char* what;
        const char* pick;  // the cell tapped, or none
        bool chestWon;     // the raccoon won in the chest room during the level
        bool restarts;
    } cases[] = {
        {"another animal picked", kOtter, false, true},
        {"the same animal picked again", kStarter, false, false},
        {"nothing picked", nullptr, false, false},
        {"an animal won during the level, nothing picked", nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartGame({{}, {{"UnlockedUnitId", CoinIds(19, 19)}}}));
        ASSERT_EQ(PlayMgr::Instance().PlayingAnimalId(), kStarter);
        if (c.chestWon) UnlockManager::Instance().RandomUnlockAnimal(std::string(kRaccoon));
        const int starts = LevelStarts();
        const std::string expected = c.chestWon ? kRaccoon : c.pick ? c.pick : kStarter;
        std::vector<std::string>& heard = Listen({"UnlockPanelTip"});
        Open();
        if (c.pick) TapCell(c.pick);
        Tap("Close");
        Frame();
        EXPECT_EQ(heard, (std::vector<std::string>{"UnlockPanelTip/Show", "UnlockPanelTip/Hide"}));
        EXPECT_EQ(LevelStarts(), starts + (c.restarts ? 1 : 0));
        EXPECT_EQ(PlayMgr::Instance().PlayingAnimalId(), expected);
        EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
        EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UIPlay));
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kUnlock));
    }
}

TEST_F(UnlockScreenTest, TabsCloseCoinCounterAndBackKey) {
    ASSERT_NO_FATAL_FAILURE(StartGame({{{"PlayerCoin", 50}}, {}}));
    Open();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"OpenPage"}));
    EXPECT_TRUE(Visible(kUnlock, "Root/Pages/AnimalsUnlockContent"));
    EXPECT_FALSE(Visible(kUnlock, "Root/Pages/PlantsUnlockContent"));
    EXPECT_TRUE(Visible(kUnlock, "Root/Tabs/AnimalsTap/Selected"));
    EXPECT_EQ(TextOf(kUnlock, "CoinText"), "50");
    // The owned animal out of every unit of the catalogue.
    const auto info = UnlockManager::Instance().GetAnimalsUnlockInfo();
    EXPECT_EQ(TabCount("AnimalsTap"), "1/" + std::to_string(info[0] + info[1]));

    Tap("PlantsTap");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close"}));
    EXPECT_EQ(Screen()->CurrentTapType, UIUnlock::TapType::PlatnsTap);
    EXPECT_TRUE(Visible(kUnlock, "Root/Pages/PlantsUnlockContent"));
    EXPECT_FALSE(Visible(kUnlock, "Root/Pages/AnimalsUnlockContent"));
    EXPECT_TRUE(Visible(kUnlock, "Root/Tabs/PlantsTap/Selected"));
    Tap("PlantsTap");
    EXPECT_TRUE(TakeSounds().empty());

    // Back on the animals tab the list starts from the top again.
    engine::Node* content = Node(kUnlock, "Root/Pages/AnimalsUnlockContent/AnimalsUnlockScroll/Content");
    content->localPosition.y = 300;
    Tap("AnimalsTap");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close"}));
    EXPECT_FLOAT_EQ(content->localPosition.y, 0);
    // Room for the banner under the list, unless adverts are off.
    engine::Node* scroll = Object(kUnlock, "AnimalsUnlockScroll");
    const float withBanner = engine::RectTransform::FrameOf(scroll).local.h;
    PlayerPrefsManager::SetAdsFree(1);
    Tap("PlantsTap");
    Tap("AnimalsTap");
    EXPECT_FLOAT_EQ(engine::RectTransform::FrameOf(scroll).local.h, withBanner + UIUnlock::kBannerInset);

    Tap("GCoin");
    EXPECT_EQ(UIManager::TopUI(), "UICoinShop");
    // A gain announced elsewhere (the shop's video) shows at once.
    PlayerPrefsManager::AddPlayerCoin(70);
    MessageMgr::SendMessage("Purchase", MessageKeyValue{"Coins", 70});
    EXPECT_EQ(TextOf(kUnlock, "CoinText"), "120");
    UIManager::HideUI("UICoinShop");

    ASSERT_EQ(UIManager::TopUI(), kUnlock);
    TakeSounds();
    BackFrame();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kUnlock));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close"}));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
}

TEST_F(UnlockScreenTest, ADamagedSaveShowsWhatIsSoundAndKeepsTheSavedValues) {
    struct Case {
        const char* what;
        int storedKeys;
        const char* shownKeys;
        const char* selected;
    } cases[] = {
        {"negative keys, an unknown animal", -4, "0/1", "99999"},
        {"far too many keys, a locked animal", 1000, "3/1", kOtter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(
            StartGame({{{"GoldKeyCount", c.storedKeys}}, {{"SelectedAnimal", c.selected}}}));
        engine::LogCapture log;
        Open();
        Tap("PlantsTap");
        Tap("AnimalsTap");
        EXPECT_EQ(TextOf(kUnlock, "KeyCount"), c.shownKeys);
        EXPECT_TRUE(Marked(kStarter));
        EXPECT_FALSE(Marked(kOtter));
        EXPECT_EQ(log.Count(std::string("saved SelectedAnimal \"") + c.selected + "\" is no unlocked unit"),
                  1);
        const int starts = LevelStarts();
        Tap("Close");
        Frame();
        EXPECT_EQ(PlayerPrefsManager::SelectedAnimal(), c.selected);
        EXPECT_EQ(LevelStarts(), starts);
    }
}

TEST_F(UnlockScreenTest, ACatalogueWithoutCoinUnitsShowsTheLevelUnitsAndNoBuy) {
    const std::string catalogue = R"({"Units": [
        {"UnlockType": 1, "UnitType": 1, "Id": "01001", "Value": 2, "TipColor": "#55F283"},
        {"UnlockType": 1, "UnitType": 1, "Id": "01002", "Value": 5, "TipColor": "#B155F2"}]})";
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartGame({{{"GoldKeyCount", 2}, {"PlayerCoin", 900}}, {}}, catalogue));
    Open();
    EXPECT_EQ(log.Count("UIUnlock: the catalogue has no coin units"), 1);
    EXPECT_FALSE(Shows(kUnlock, "RandomUnlock"));
    EXPECT_FALSE(Visible(kUnlock, "Root/Pages/AnimalsUnlockContent/AnimalsUnlockScroll/Content/CoinTitle"));
    EXPECT_TRUE(Visible(kUnlock, "Root/Pages/AnimalsUnlockContent/AnimalsUnlockScroll/Content/LevelTitle"));
    EXPECT_TRUE(Cell("01001") && Cell("01002"));
    EXPECT_EQ(TabCount("AnimalsTap"), "0/2");
    Tap("Close");
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 900);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 2);
}

}  // namespace
}  // namespace pawtrove
