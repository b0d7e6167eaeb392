// The chest room on a running engine with the shipped template: the
// grand-prize panels for each kind of room, the key row, "Close" and the
// video button over a whole visit, a refused tap, the one video refill, the
// chests' pointing hand, and what closing the room does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../game_economy/CoinScreensFixture.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/chest/ChestScreens.h"
#include "game/chest/RandomChestMgr.h"
#include "game/chest/UISixRandomChest.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/QuietLog.h"

namespace pawtrove::test {
namespace {

using P = PlayerPrefsManager;
constexpr const char* kRoom = "UISixRandomChest";

// The coin screens' bed (the start scene's UI part, the advert stand-in with
// a video loaded, taps, tweens, recorded sounds) with the chest room added
// and a catalogue of three coin animals and one level animal.
class ChestRoomScreen : public CoinScreensFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CoinScreensFixture::SetUp());
        soundVolumes = false;
        const std::string sounds = DataFile("sounds");
        WriteSilentClips(sounds, {"show", "click", "OpenBox", "BoxRefuse"});
        UseAssetRoots({PAWTROVE_TEST_DIR "/fixtures", PAWTROVE_SOURCE_DIR "/assets",
                       PAWTROVE_BINARY_DIR "/generated-assets", sounds});
        RegisterChestScreens();
        MessageMgr::AddMsgListener("UnlockMessage", [this](const MessageKeyValue& kv) {
            const std::string* id = kv.As<std::string>();
            unlockMessages_.emplace_back(kv.key, id ? *id : "<not a text>");
        });
    }

    // A save with these animals unlocked (of 01003, 01004, 01005) and keys.
    static void Save(const std::string& unlocked, int keys) {
        P::SetUnlockedUnitId(unlocked);
        P::SetSelectedAnimal("01003");
        P::SetGoldKeyCount(keys);
        UnlockManager::Instance().Init();
    }
    // The room shown and slid in.
    void Open() {
        UIManager::ShowUI(kRoom);
        Run(0.6);
        TakeSounds();
    }
    static UISixRandomChest* Room() { return static_cast<UISixRandomChest*>(UIManager::GetUI(kRoom)); }
    static RandomChestMgr& Mgr() { return RandomChestMgr::Instance(); }
    static std::string Chest(int n) { return "Root/Chests/Chest_" + std::to_string(n); }
    // Tap on chest n (1..6) and the frames of its opening.
    void OpenChest(int n) {
        Tap("ChestBox_" + std::to_string(n));
        Run(0.5);
    }
    static std::string SpriteOf(const std::string& path) {
        engine::Node* node = Node(kRoom, path);
        const engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : "<no image>";
    }
    static std::string TextAt(const std::string& path) { return TextOf(Node(kRoom, path)); }
    // Which of a key row's three slots show.
    static std::vector<bool> Slots(const char* row) {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(Visible(kRoom, std::string("Root/Keys/") + row + "/Slot" + std::to_string(i)));
        return shown;
    }
    // Keys as the row shows them: full slots shown before empty ones, and
    // each place holding exactly one of the two.
    static int KeysShown() {
        const std::vector<bool> full = Slots("LightKeyContent"), empty = Slots("GrayKeyContent");
        int keys = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(full[size_t(i)], empty[size_t(i)]) << "slot " << i;
            if (full[size_t(i)]) ++keys;
        }
        return keys;
    }

    std::vector<std::pair<std::string, std::string>> unlockMessages_;
};

// Each kind of room: two animals, one animal and coins, coins only. The
// panels start covered (the animal's icon loaded but hidden under the
// silhouette), each chest shows what it paid, and by the sixth chest both
// grand prizes are uncovered; a won animal asks for the new-animal card and
// names itself to it.
TEST_F(ChestRoomScreen, GrandPrizePanelsStartCoveredAndUncoverAsTheyFall) {
    struct Case {
        const char* unlocked;
        int animals;
    };
    for (const Case& c : {Case{"01003", 2}, Case{"01003_01004", 1}, Case{"01003_01004_01005", 0}}) {
        SCOPED_TRACE(c.unlocked);
        for (uint64_t seed : {3, 11}) {
            SCOPED_TRACE(seed);
            engine::Random::Seed(seed);
            Save(c.unlocked, 3);
            P::SetPlayerCoin(0);
            unlockMessages_.clear();
            Open();
            const RandomChestMgr::ChestGrandPrize grand = Mgr().GrandPrize();
            for (int k = 1; k <= 2; ++k) {
                const std::string role = "Root/GrandPrizes/RoleGrandPrize_" + std::to_string(k);
                const std::string coin = "Root/GrandPrizes/CoinGrandPrize_" + std::to_string(k);
                const bool animal = k <= c.animals;
                ASSERT_EQ(grand.RoleId(k).empty(), !animal);
                EXPECT_EQ(Visible(kRoom, role), animal);
                EXPECT_EQ(Visible(kRoom, coin), !animal);
                if (animal) {
                    EXPECT_TRUE(Visible(kRoom, role + "/ShadowIcon"));
                    EXPECT_EQ(SpriteOf(role + "/ShadowIcon"), "Sprites/Animal/AnimalsShadow/04003");
                    EXPECT_FALSE(Visible(kRoom, role + "/RoleIcon"));
                    EXPECT_EQ(SpriteOf(role + "/RoleIcon"), "Sprites/Animal/AnimalsIcon/" + grand.RoleId(k));
                    EXPECT_FALSE(Visible(kRoom, role + "/IconDi"));
                } else {
                    EXPECT_TRUE(Visible(kRoom, coin + "/CoinOff"));
                    EXPECT_TRUE(Visible(kRoom, coin + "/CoinTip"));
                    EXPECT_FALSE(Visible(kRoom, coin + "/CoinOn"));
                    EXPECT_FALSE(Visible(kRoom, coin + "/CoinText"));
                }
            }

            QuietLog log;  // the card is not part of this build: asking for it is logged
            int coinsShown = 0;
            for (int n = 1; n <= 6; ++n) {
                if (n == 4) P::SetGoldKeyCount(3);
                OpenChest(n);
                const std::string chest = Chest(n);
                EXPECT_FALSE(Visible(kRoom, chest + "/ChestBox_" + std::to_string(n)));
                EXPECT_TRUE(Visible(kRoom, chest + "/OpenedBox"));
                EXPECT_FALSE(Visible(kRoom, chest + "/GemReward"));
                const bool role = Visible(kRoom, chest + "/RoleReward");
                EXPECT_NE(role, Visible(kRoom, chest + "/CoinReward")) << "chest " << n;
                if (role) {
                    EXPECT_EQ(
                        SpriteOf(chest + "/RoleReward/RoleIconImg").rfind("Sprites/Animal/AnimalsIcon/", 0),
                        0u);
                } else {
                    const std::string shown = TextAt(chest + "/CoinReward/CoinCountText");
                    ASSERT_EQ(shown.rfind("×", 0), 0u) << shown;
                    coinsShown += std::stoi(shown.substr(std::string("×").size()));
                }
            }
            EXPECT_EQ(P::PlayerCoin(), coinsShown) << "every coin shown is a coin paid";
            EXPECT_EQ(Mgr().GetedGrandPrizeCount(), 2);
            EXPECT_EQ(Room()->GetedRole, c.animals > 0);

            std::vector<std::pair<std::string, std::string>> expected;
            for (int k = 1; k <= 2; ++k) {
                const std::string role = "Root/GrandPrizes/RoleGrandPrize_" + std::to_string(k);
                const std::string coin = "Root/GrandPrizes/CoinGrandPrize_" + std::to_string(k);
                if (k <= c.animals) {
                    expected.emplace_back("UnlockId", grand.RoleId(k));
                    EXPECT_TRUE(Visible(kRoom, role + "/RoleIcon"));
                    EXPECT_TRUE(Visible(kRoom, role + "/IconDi"));
                    EXPECT_FALSE(Visible(kRoom, role + "/ShadowIcon"));
                } else {
                    EXPECT_FALSE(Visible(kRoom, coin + "/CoinOff"));
                    EXPECT_FALSE(Visible(kRoom, coin + "/CoinTip"));
                    EXPECT_TRUE(Visible(kRoom, coin + "/CoinOn"));
                    EXPECT_EQ(TextAt(coin + "/CoinText"), "x" + std::to_string(grand.Coins(k)));
                }
            }
            // Grand prizes fall in order, so the messages come as 1 then 2.
            EXPECT_EQ(unlockMessages_, expected);
            int cardAsked = 0;
            for (const std::string& line : log.Lines())
                if (line.find("\"UIUnlockTip\"") != std::string::npos) ++cardAsked;
            EXPECT_EQ(cardAsked, c.animals);
            UIManager::HideUI(kRoom);
            Frame();
        }
    }
}

// Three keys, three chests, a refused tap, the video, three more chests:
// what the key row, "Close" and "AddKeyBtn" show at each point, and what
// the refused tap and a second refill leave alone.
TEST_F(ChestRoomScreen, AVisitShowsKeysThenCloseAndTheVideoOnceThenCloseAlone) {
    Save("01003", 3);
    P::SetPlayerCoin(0);
    Open();
    BackFrame();  // no leaving with keys in hand
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kRoom));
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(Shows(kRoom, "Close"));
    EXPECT_FALSE(Shows(kRoom, "AddKeyBtn"));
    for (int n = 1; n <= 3; ++n) {
        OpenChest(n);
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"OpenBox"}));
        if (n < 3) {
            EXPECT_EQ(KeysShown(), 3 - n);
            EXPECT_FALSE(Shows(kRoom, "Close"));
        }
    }
    EXPECT_EQ(P::GoldKeyCount(), 0);
    EXPECT_TRUE(Shows(kRoom, "Close"));
    EXPECT_TRUE(Shows(kRoom, "AddKeyBtn"));
    EXPECT_FALSE(Shows(kRoom, "GrayKeyContent"));
    EXPECT_FALSE(Shows(kRoom, "LightKeyContent"));

    // No key: the tap is turned down with its sound and nothing else.
    const int coins = P::PlayerCoin();
    Tap("ChestBox_4");
    Run(0.3);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"BoxRefuse"}));
    EXPECT_TRUE(Visible(kRoom, Chest(4) + "/ChestBox_4"));
    EXPECT_FALSE(Visible(kRoom, Chest(4) + "/CoinReward"));
    EXPECT_FALSE(Visible(kRoom, Chest(4) + "/RoleReward"));
    EXPECT_EQ(P::PlayerCoin(), coins);
    EXPECT_EQ(Mgr().OpenedChestCount(), 3);

    Tap("AddKeyBtn");
    ASSERT_TRUE(RunUntil([] { return P::GoldKeyCount() == 3; }, 8));
    Run(0.1);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(Shows(kRoom, "Close"));
    EXPECT_FALSE(Shows(kRoom, "AddKeyBtn"));

    for (int n = 4; n <= 6; ++n) OpenChest(n);
    EXPECT_EQ(Mgr().OpenedChestCount(), 6);
    EXPECT_TRUE(Shows(kRoom, "Close"));
    EXPECT_FALSE(Shows(kRoom, "AddKeyBtn"));
    EXPECT_EQ(KeysShown(), 0);
    EXPECT_EQ(Slots("GrayKeyContent"), (std::vector<bool>{true, true, true}));

    // A second reward in the same room (a late callback) gives nothing.
    QuietLog log;
    Room()->VideoReward();
    Run(0.1);
    EXPECT_EQ(P::GoldKeyCount(), 0);
    EXPECT_EQ(KeysShown(), 0);
}

// The room slides in from below with its sound, and a new focus starts a
// new room: every chest closed again.
TEST_F(ChestRoomScreen, FocusSlidesTheRoomInAndClosesEveryChestAgain) {
    Save("01003", 3);
    UIManager::ShowUI(kRoom);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"show"}));
    engine::Node* root = Object(kRoom, "Root");
    EXPECT_FLOAT_EQ(root->localPosition.y, UISixRandomChest::kSlideFromY);
    Run(UISixRandomChest::kSlideInTime);
    EXPECT_NEAR(root->localPosition.y, UISixRandomChest::kOvershootY, 15);
    Run(UISixRandomChest::kSettleTime + 0.05);
    EXPECT_FLOAT_EQ(root->localPosition.y, 0);

    OpenChest(2);
    ASSERT_TRUE(Mgr().ChestOpened(1));
    UIManager::ShowUI(kRoom);  // shown again while shown
    Run(0.6);
    EXPECT_EQ(Mgr().OpenedChestCount(), 0);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(Visible(kRoom, Chest(n) + "/ChestBox_" + std::to_string(n))) << n;
        EXPECT_FALSE(Visible(kRoom, Chest(n) + "/OpenedBox")) << n;
        EXPECT_FALSE(Visible(kRoom, Chest(n) + "/CoinReward")) << n;
        EXPECT_FALSE(Visible(kRoom, Chest(n) + "/RoleReward")) << n;
    }
}

// The pointing hand shows on every chest while no chest was ever opened,
// and follows the saved count frame by frame.
TEST_F(ChestRoomScreen, TheHandPointsOnlyWhileNoChestWasEverOpened) {
    auto hands = [this] {
        int shown = 0;
        for (int n = 1; n <= 6; ++n) shown += Visible(kRoom, Chest(n) + "/HandTip");
        return shown;
    };
    Save("01003", 3);
    Open();
    EXPECT_EQ(hands(), 6);
    OpenChest(1);
    EXPECT_EQ(hands(), 0);
    engine::PlayerPrefs::SetInt(RandomChestMgr::kClickedChestCountKey, 0);
    Frame();
    EXPECT_EQ(hands(), 6);
    engine::PlayerPrefs::SetInt(RandomChestMgr::kClickedChestCountKey, 4);
    Frame();
    EXPECT_EQ(hands(), 0);

    // A player who opened chests before sees no hand in a new room.
    UIManager::HideUI(kRoom);
    Open();
    EXPECT_EQ(hands(), 0);
}

// "Close" (or the back key) hides the room with its sound; with an animal
// won and the zoo's hand tip off, the zoo invitation is due, which this
// build only logs.
TEST_F(ChestRoomScreen, CloseLeavesAndNamesTheZooInvitationOnlyAfterAnAnimal) {
    struct Case {
        const char* unlocked;
        int idleHandTip;
        int invitations;
        bool byBack;
    };
    for (const Case& c :
         {Case{"01003", 0, 1, false}, Case{"01003", 1, 0, true}, Case{"01003_01004_01005", 0, 0, false}}) {
        SCOPED_TRACE(std::string(c.unlocked) + " hand tip " + std::to_string(c.idleHandTip));
        Save(c.unlocked, 3);
        Open();
        QuietLog log;
        for (int n = 1; n <= 3; ++n) OpenChest(n);
        P::SetGoldKeyCount(3);
        for (int n = 4; n <= 6; ++n) OpenChest(n);
        P::SetShowIdleHandTip(c.idleHandTip);
        TakeSounds();
        if (c.byBack)
            BackFrame();
        else
            Tap("Close");
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kRoom));
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click"}));
        Run(0.3);
        int invitations = 0;
        for (const std::string& line : log.Lines())
            if (line.find("UIGoZooTip") != std::string::npos) ++invitations;
        EXPECT_EQ(invitations, c.invitations);
    }
}

}  // namespace
}  // namespace pawtrove::test
