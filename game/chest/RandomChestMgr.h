#pragma once
// The chest room's manager: one visit's state, the prize of each chest, and
// the bookkeeping that pays it (coins and keys through PlayerPrefsManager,
// animals through UnlockManager). A lazily created singleton; main thread
// only. The draw itself is chest::ChestRoom (game/chest/odds), which has no
// engine in it.
//
// What the room's screens call, and when:
//
//   focus of UISixRandomChest     init(): a fresh room. The counters start at
//                                 0 and the two grand prizes are drawn anew
//                                 (GrandPrize(): an id for an animal, coins
//                                 where fewer than two animals are locked).
//                                 Also when the player comes back with keys;
//                                 but not on OnRefocused: the new-animal card
//                                 closing over the room must not restart it.
//   tap on chest i (0..5)         OpenChest(i). When it answers with
//                                 opened == false nothing changed (no key, the
//                                 chest is already open, six are open, no room
//                                 was started): play "BoxRefuse". Otherwise the
//                                 prize is already paid and counted: the chest
//                                 hides its box, shows the coin look ("×" +
//                                 coins) or the animal look (GetPassengerIcon
//                                 of roleId) and plays "OpenBox". A grand
//                                 prize has also been announced on the bus:
//                                 "RandomChestItem" with key "GrandPrize" (an
//                                 animal, unlocked and selected) or "CoinPrize"
//                                 (coins), and the number 1 or 2 as an int. The
//                                 chest must not send it again.
//   every frame                   KeysLeft() for the key rows (slot i full when
//                                 i < KeysLeft()), ShowClose(), ShowAddKeyBtn()
//                                 (the key rows are hidden while it shows),
//                                 ShowHandTip() for the chests' pointing hand.
//   reward of "AddKeyBtn"         RefillKeysByVideo(): three keys, once a room.
//
// The saved counters are "SixRandomChest_ClickedChestCount" (chests ever
// opened) and "SixRandomChest_GetedCoin" (ordinary coin prizes ever won); the
// keys are "GoldKeyCount", whose bounds (0..3) PlayerPrefsManager keeps: a
// damaged count reads clamped, with one log line.
#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Globals.h"
#include "game/chest/odds/ChestRoom.h"
#include "game/collection/UnitSprite.h"

namespace pawtrove {

class RandomChestMgr : public engine::Singleton<RandomChestMgr> {
  public:
    explicit RandomChestMgr(Key key) : Singleton(key) {}

    using PrizeType = chest::PrizeType;
    using ChestGrandPrize = chest::ChestGrandPrize;

    static constexpr int kChestCount = chest::ChestRoom::kChests;
    // Keys the one video of a room gives.
    static constexpr int kKeysPerRefill = 3;
    static constexpr const char* kClickedChestCountKey = "SixRandomChest_ClickedChestCount";
    static constexpr const char* kGetedCoinKey = "SixRandomChest_GetedCoin";
    // The message a paid grand prize sends, and its two keys.
    static constexpr const char* kMessage = "RandomChestItem";
    static constexpr const char* kGrandPrizeKey = "GrandPrize";
    static constexpr const char* kCoinPrizeKey = "CoinPrize";

    // What one tap on a chest gave.
    struct ChestPrize {
        bool opened = false;  // false: refused, nothing changed
        PrizeType type = PrizeType::CoinPrize;
        int grandPrize = 0;  // 1 or 2 for a grand prize, else 0
        int coins = 0;       // coins paid; 0 for an animal
        std::string roleId;  // the animal won, else ""
    };

    // Starts a room (see above). The coin bounds come from the remote
    // configuration ("cfg_chest_coins_min", "cfg_chest_coins_max"); bounds a
    // room cannot pay are clamped with one log line.
    void init();
    // Opens chest i of the room (see above).
    ChestPrize OpenChest(int chest);

    // Keys held, as the save store reads them (0..3).
    int KeysLeft() const;
    // The player leaves only with every key used, or with nothing left to open.
    bool ShowClose() const;
    // No key while chests are still closed, and the room's video not yet used.
    bool ShowAddKeyBtn() const;
    // The video's reward: keys = 3, when ShowAddKeyBtn() holds; false (and
    // nothing changes, with one log line) otherwise.
    bool RefillKeysByVideo();
    // No chest was ever opened.
    bool ShowHandTip() const;
    bool ChestOpened(int chest) const;
    bool RoomStarted() const { return room_.Started(); }

    // The draws and the counters of one chest, as OpenChest uses them.
    PrizeType GetRandomPrize();
    int OnGetRandomCoin();
    // The counters after a chest holding pt: grand prizes, chests of the
    // room, "SixRandomChest_ClickedChestCount", and one key fewer (not below 0).
    void OnClickChest(PrizeType pt);

    int OpenedChestCount() const { return room_.OpenedChestCount(); }
    int GetedGrandPrizeCount() const { return room_.GetedGrandPrizeCount(); }
    const ChestGrandPrize& GrandPrize() const { return room_.GrandPrize(); }

    // The animal's icon ("Sprites/Animal/AnimalsIcon/" + id), cached.
    const UnitSprite& GetPassengerIcon(const std::string& id);
    // The one covered-prize silhouette, "Sprites/Animal/AnimalsShadow/04003",
    // whatever the id: the panel keeps the animal a surprise. Cached.
    const UnitSprite& GetPassengerShadow(const std::string& id);
    const std::unordered_map<std::string, UnitSprite>& PassengerIcons() const { return passengerIcons_; }
    const std::unordered_map<std::string, UnitSprite>& ShadowIcons() const { return shadowIcons_; }

  private:
    // Pays grand prize k: the animal unlocked, or its coins added. The
    // prize as paid (coins when its animal can no longer be unlocked).
    ChestPrize PayGrandPrize(int k);

    chest::ChestRoom room_;
    std::array<bool, kChestCount> opened_{};
    bool refilled_ = false;
    std::unordered_map<std::string, UnitSprite> shadowIcons_;
    std::unordered_map<std::string, UnitSprite> passengerIcons_;
};

}  // namespace pawtrove
