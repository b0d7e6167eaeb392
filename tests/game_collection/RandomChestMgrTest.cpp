// The chest room's bookkeeping over a small catalogue: what each chest pays,
// what it takes, what the room's buttons show, and what it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CollectionFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chest/RandomChestMgr.h"
#include "game/core/MessageMgr.h"
#include "tests/support/QuietLog.h"

using namespace pawtrove;
using pawtrove::test::CollectionFixture;
using P = PlayerPrefsManager;
using Prize = RandomChestMgr::ChestPrize;

namespace {

constexpr int kLevel = 1, kCoin = 10;

class ChestRoomTest : public CollectionFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CollectionFixture::SetUp());
        MessageMgr::AddMsgListener(RandomChestMgr::kMessage, [this](const MessageKeyValue& kv) {
            const int* k = kv.As<int>();
            messages_.emplace_back(kv.key, k ? *k : -1);
        });
    }
    void InitCatalogue() {
        InitWith({Unit("01003", kCoin, 0), Unit("00020", kCoin, 0), Unit("00021", kCoin, 0),
                  Unit("00005", kLevel, 5)});
    }
    static RandomChestMgr& Room() { return RandomChestMgr::Instance(); }
    static int Saved(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
    static bool Unlocked(const std::string& id) {
        for (const UnlockUnit& u : UnlockManager::Instance().UnlockInfo().Units)
            if (u.Id == id) return u.Unlocked;
        return false;
    }

    std::vector<std::pair<std::string, int>> messages_;
};

// A whole visit: three keys, three chests, the video, three more. Whatever
// the catalogue leaves locked, both grand prizes fall by the sixth chest, the
// second from the fourth on, and every coin shown is a coin paid.
TEST_F(ChestRoomTest, AVisitPaysEveryChestAndBothGrandPrizes) {
    struct Case {
        const char* saved;  // "UnlockedUnitId"
        int animals;        // grand prizes that are animals
    };
    for (const Case& c : {Case{"01003", 2}, Case{"01003_00020", 1}, Case{"01003_00020_00021", 0}}) {
        SCOPED_TRACE(c.saved);
        for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE(seed);
            engine::Random::Seed(seed);
            P::SetUnlockedUnitId(c.saved);
            P::SetSelectedAnimal("01003");
            P::SetPlayerCoin(100);
            P::SetGoldKeyCount(3);
            engine::PlayerPrefs::SetInt(RandomChestMgr::kClickedChestCountKey, 0);
            engine::PlayerPrefs::SetInt(RandomChestMgr::kGetedCoinKey, 0);
            InitCatalogue();
            messages_.clear();

            Room().init();
            const RandomChestMgr::ChestGrandPrize grand = Room().GrandPrize();
            for (int k = 1; k <= 2; ++k) {
                if (k <= c.animals) {
                    EXPECT_FALSE(grand.RoleId(k).empty());
                    EXPECT_FALSE(Unlocked(grand.RoleId(k)));
                    EXPECT_EQ(grand.Coins(k), -1);
                } else {
                    EXPECT_TRUE(grand.RoleId(k).empty());
                    EXPECT_GE(grand.Coins(k), 60);   // 2 x the default 30 ..
                    EXPECT_LE(grand.Coins(k), 139);  // .. 2 x 70 - 1
                }
            }
            EXPECT_TRUE(Room().ShowHandTip());
            EXPECT_FALSE(Room().ShowClose());
            EXPECT_FALSE(Room().ShowAddKeyBtn());

            int paid = 0, coinPrizes = 0;
            std::vector<int> grandAt;
            auto open = [&](int chest) {
                const Prize p = Room().OpenChest(chest);
                EXPECT_TRUE(p.opened) << "chest " << chest;
                if (p.type == RandomChestMgr::PrizeType::GrandPrize) {
                    grandAt.push_back(chest + 1);
                    EXPECT_EQ(p.grandPrize, int(grandAt.size()));
                    EXPECT_EQ(p.roleId, grand.RoleId(p.grandPrize));
                    EXPECT_EQ(p.coins, p.roleId.empty() ? grand.Coins(p.grandPrize) : 0);
                    if (!p.roleId.empty()) {
                        EXPECT_TRUE(Unlocked(p.roleId));
                        EXPECT_EQ(P::SelectedAnimal(), p.roleId);
                    }
                } else {
                    EXPECT_EQ(p.grandPrize, 0);
                    EXPECT_GE(p.coins, 30);
                    EXPECT_LT(p.coins, 70);
                    ++coinPrizes;
                }
                paid += p.coins;
                EXPECT_TRUE(Room().ChestOpened(chest));
            };
            for (int chest = 0; chest < 3; ++chest) {
                open(chest);
                EXPECT_EQ(Room().KeysLeft(), 2 - chest);
                EXPECT_FALSE(Room().ShowHandTip());
            }
            // Every key used: the room lets the player leave, or refill once.
            EXPECT_TRUE(Room().ShowClose());
            EXPECT_TRUE(Room().ShowAddKeyBtn());
            EXPECT_FALSE(Room().OpenChest(3).opened);  // no key
            EXPECT_TRUE(Room().RefillKeysByVideo());
            EXPECT_EQ(Room().KeysLeft(), 3);
            EXPECT_FALSE(Room().ShowClose());
            EXPECT_FALSE(Room().ShowAddKeyBtn());
            EXPECT_FALSE(Room().OpenChest(0).opened);  // already open: no key taken
            EXPECT_EQ(Room().KeysLeft(), 3);
            for (int chest = 3; chest < 6; ++chest) open(chest);

            ASSERT_EQ(grandAt.size(), 2u);
            EXPECT_GE(grandAt[1], 4);
            EXPECT_EQ(Room().OpenedChestCount(), 6);
            EXPECT_EQ(Room().GetedGrandPrizeCount(), 2);
            EXPECT_EQ(Room().KeysLeft(), 0);
            // Nothing left to open: no second video, the key rows all empty.
            EXPECT_TRUE(Room().ShowClose());
            EXPECT_FALSE(Room().ShowAddKeyBtn());
            EXPECT_FALSE(Room().RefillKeysByVideo());

            EXPECT_EQ(P::PlayerCoin(), 100 + paid);
            EXPECT_EQ(Saved(RandomChestMgr::kClickedChestCountKey), 6);
            EXPECT_EQ(Saved(RandomChestMgr::kGetedCoinKey), coinPrizes);
            std::vector<std::pair<std::string, int>> announced;
            for (int k = 1; k <= 2; ++k)
                announced.emplace_back(k <= c.animals ? "GrandPrize" : "CoinPrize", k);
            EXPECT_EQ(messages_, announced);
            // Whatever was locked is won: the starter and both animals, each saved once.
            EXPECT_EQ(UnlockManager::Instance().UnlockedAnimalsCount(), 3);
            EXPECT_TRUE(UnlockManager::Instance().AllAnimalsUnlocked(UnlockType::Coin));
            ExpectConsistent();
            if (HasFailure()) return;
        }
    }
}

// Taps the room turns down change nothing: no room yet, no such chest, no
// key. A turned-down tap takes no key and leaves the pointing hand.
TEST_F(ChestRoomTest, RefusedTapsChangeNothing) {
    InitCatalogue();
    P::SetPlayerCoin(100);
    P::SetGoldKeyCount(3);
    pawtrove::test::QuietLog log;
    EXPECT_FALSE(Room().OpenChest(0).opened);
    EXPECT_EQ(log.Lines().size(), 1u);  // before init: a fault of the caller
    EXPECT_FALSE(Room().ShowAddKeyBtn());

    Room().init();
    for (int chest : {-1, 6, 99}) EXPECT_FALSE(Room().OpenChest(chest).opened) << chest;
    P::SetGoldKeyCount(0);
    EXPECT_FALSE(Room().OpenChest(0).opened);
    EXPECT_FALSE(Room().ChestOpened(0));
    EXPECT_EQ(P::PlayerCoin(), 100);
    EXPECT_EQ(P::GoldKeyCount(), 0);
    EXPECT_EQ(Room().OpenedChestCount(), 0);
    EXPECT_TRUE(Room().ShowHandTip());
    EXPECT_TRUE(messages_.empty());
}

// A room entered with one key (not from the play screen, which waits for
// three) refills once: after that the player can always leave, never stuck
// with keys and no chest, nor offered a second video.
TEST_F(ChestRoomTest, OneRefillARoom) {
    pawtrove::test::QuietLog log;
    InitCatalogue();
    P::SetGoldKeyCount(1);
    Room().init();
    EXPECT_TRUE(Room().OpenChest(0).opened);
    EXPECT_TRUE(Room().RefillKeysByVideo());
    for (int chest = 1; chest <= 3; ++chest) EXPECT_TRUE(Room().OpenChest(chest).opened);
    EXPECT_EQ(Room().OpenedChestCount(), 4);
    EXPECT_FALSE(Room().ShowAddKeyBtn());
    EXPECT_FALSE(Room().RefillKeysByVideo());
    EXPECT_EQ(Room().KeysLeft(), 0);
    EXPECT_TRUE(Room().ShowClose());

    // The next visit is a fresh room with its own refill.
    Room().init();
    EXPECT_EQ(Room().OpenedChestCount(), 0);
    EXPECT_FALSE(Room().ChestOpened(0));
    EXPECT_TRUE(Room().ShowAddKeyBtn());
}

// A damaged key count reads clamped, with one line naming it: none opens
// nothing and offers the video, a huge one opens three chests and no more.
// The player's coins and animals stay as they were.
TEST_F(ChestRoomTest, DamagedKeyCountsAreClamped) {
    struct Case {
        int stored;
        int keys;
    };
    for (const Case& c : {Case{-5, 0}, Case{1'000'000'000, 3}, Case{INT32_MIN, 0}}) {
        SCOPED_TRACE(c.stored);
        pawtrove::test::QuietLog log;
        InitCatalogue();
        P::SetPlayerCoin(100);
        engine::PlayerPrefs::SetInt("GoldKeyCount", c.stored);
        Room().init();
        EXPECT_EQ(Room().KeysLeft(), c.keys);
        EXPECT_EQ(Room().ShowAddKeyBtn(), c.keys == 0);
        EXPECT_EQ(Room().ShowClose(), c.keys == 0);
        int opened = 0;
        for (int chest = 0; chest < 6; ++chest) opened += Room().OpenChest(chest).opened;
        EXPECT_EQ(opened, c.keys);
        int named = 0;
        for (const std::string& line : log.Lines()) named += line.find("GoldKeyCount") != std::string::npos;
        EXPECT_EQ(named, 1);
        EXPECT_GE(P::PlayerCoin(), 100);
        EXPECT_EQ(P::UnlockedUnitId().rfind("01003", 0), 0u);
        ExpectConsistent();
    }
}

// An animal won some other way while the room was open is not paid twice:
// its grand prize becomes coins of the grand range, shown and announced so.
TEST_F(ChestRoomTest, AnAnimalNoLongerLockedIsPaidInCoins) {
    pawtrove::test::QuietLog log;
    InitCatalogue();
    P::SetPlayerCoin(0);
    P::SetGoldKeyCount(3);
    engine::Random::Seed(11);
    Room().init();
    const std::string first = Room().GrandPrize().role_1_id;
    ASSERT_FALSE(first.empty());
    UnlockManager::Instance().RandomUnlockAnimal(first);
    const std::string saved = P::UnlockedUnitId();

    Prize grand;
    for (int chest = 0; chest < 3 && !grand.grandPrize; ++chest) {
        Prize p = Room().OpenChest(chest);
        if (p.grandPrize) grand = p;
    }
    if (!grand.grandPrize) {  // the first falls by the fifth chest
        ASSERT_TRUE(Room().RefillKeysByVideo());
        for (int chest = 3; chest < 6 && !grand.grandPrize; ++chest) {
            Prize p = Room().OpenChest(chest);
            if (p.grandPrize) grand = p;
        }
    }
    ASSERT_EQ(grand.grandPrize, 1);
    EXPECT_TRUE(grand.roleId.empty());
    EXPECT_GE(grand.coins, 60);
    EXPECT_LE(grand.coins, 139);
    EXPECT_EQ(Room().GrandPrize().Coins(1), grand.coins);
    EXPECT_TRUE(Room().GrandPrize().role_1_id.empty());
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_[0], std::make_pair(std::string("CoinPrize"), 1));
    EXPECT_EQ(P::UnlockedUnitId(), saved);  // not saved a second time
}

// Every covered prize shows the same silhouette, loaded once; icons are the
// animal's own.
TEST_F(ChestRoomTest, PanelsShowOneCoveredSilhouette) {
    WriteFile("Sprites/Animal/AnimalsShadow/04003.png", PngHeader(64, 48));
    WriteFile("Sprites/Animal/AnimalsIcon/00020.png", PngHeader(32, 32));
    InitCatalogue();
    EXPECT_EQ(Room().GetPassengerShadow("00020").sprite, "Sprites/Animal/AnimalsShadow/04003");
    EXPECT_EQ(Room().GetPassengerShadow("00021").width, 64);
    EXPECT_EQ(Room().ShadowIcons().size(), 1u);
    EXPECT_EQ(Room().GetPassengerIcon("00020").sprite, "Sprites/Animal/AnimalsIcon/00020");
    EXPECT_TRUE(Room().GetPassengerIcon("00021").Empty());
    EXPECT_EQ(Room().PassengerIcons().size(), 2u);
}

}  // namespace
