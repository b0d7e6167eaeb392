/*
 * Runs a round of the chest room: init starts it, OpenChest trades a key for a prize, and one
 * refill can extend it. room_ draws the prizes and knows when the round is done, while this class
 * pays out, counts and spends keys. Keys, coins and the counters are saved; opened_ and refilled_
 * belong to the current round and are cleared by init. Until room_ has started, OpenChest pays
 * nothing and the refill is refused.
 */
#include "game/chest/RandomChestMgr.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

constexpr const char* kCoveredPrizeShadow = "04003";

// The game's one random source, so a run with --seed repeats its rooms.
class EngineDice : public chest::ChestDice {
  public:
    int Range(int min, int max) override { return engine::Random::Range(min, max); }
    double Value() override { return double(engine::Random::Value()); }
};

EngineDice& Dice() {
    static EngineDice dice;
    return dice;
}

// One more in a saved counter of the room, saturating; a damaged negative
// count starts again from 0.
void CountUp(const char* key) {
    // Widened to 64 bits so that adding 1 to the largest int cannot overflow before the clamp. A
    // stored -7 gives -6, which the clamp lifts to 1.
    const int64_t stored = engine::PlayerPrefs::GetInt(key, 0);
    engine::PlayerPrefs::SetInt(key, int(std::clamp<int64_t>(stored + 1, 1, PlayerPrefsManager::kMaxCount)));
}

std::string Bounds(int min, int max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

}  // namespace

void RandomChestMgr::init() {
    chest::CoinBounds bounds{RemoteConfigMgr::cfg_chest_coins_min(), RemoteConfigMgr::cfg_chest_coins_max()};
    const chest::CoinBounds given = bounds;
    if (chest::ChestRoom::MakeSane(bounds))
        engine::Log::Warning("RandomChestMgr: chest coin bounds " + Bounds(given.min, given.max) +
                             " cannot be paid; using " + Bounds(bounds.min, bounds.max));
    room_.Start(UnlockManager::Instance().GetUnlockRolesIdForChest(), bounds, Dice());
    opened_.fill(false);
    refilled_ = false;
}

RandomChestMgr::ChestPrize RandomChestMgr::OpenChest(int chest) {
    if (!room_.Started()) {
        engine::Log::Warning("RandomChestMgr: a chest was opened before the room started; nothing opened");
        return {};
    }
    // A chest already open, a finished round or a lack of keys is an ordinary refused tap, so
    // unlike the case above it leaves no log line.
    if (chest < 0 || chest >= kChestCount || opened_[size_t(chest)] || room_.Done() || KeysLeft() <= 0)
        return {};
    opened_[size_t(chest)] = true;
    const PrizeType pt = GetRandomPrize();
    ChestPrize prize;
    if (pt == PrizeType::GrandPrize) {
        prize = PayGrandPrize(room_.NextGrandPrize());
    } else {
        prize.coins = OnGetRandomCoin();
        PlayerPrefsManager::AddPlayerCoin(prize.coins);
        CountUp(kGetedCoinKey);
    }
    prize.opened = true;
    prize.type = pt;
    // The key is spent only after the prize is drawn and paid, and the message goes out last, so
    // its receivers read the final key and coin counts.
    OnClickChest(pt);
    if (pt == PrizeType::GrandPrize)
        MessageMgr::SendMessage(kMessage,
                                {prize.roleId.empty() ? kCoinPrizeKey : kGrandPrizeKey, prize.grandPrize});
    return prize;
}

// Pays grand prize k as an animal or as coins. An animal is unlocked only if the random-unlock
// list still holds it as locked, and that path returns without paying coins. An id missing from
// the list counts as not locked and is turned into coins as well.
RandomChestMgr::ChestPrize RandomChestMgr::PayGrandPrize(int k) {
    ChestPrize prize;
    prize.grandPrize = k;
    const std::string id = GrandPrize().RoleId(k);
    int coins = GrandPrize().Coins(k);
    if (!id.empty()) {
        UnlockManager& unlocks = UnlockManager::Instance();
        const auto& units = unlocks.AnimalUnitsUnlockByRandom();
        const bool locked = std::any_of(units.begin(), units.end(),
                                        [&](const UnlockUnit* u) { return u->Id == id && !u->Unlocked; });
        if (locked) {
            unlocks.RandomUnlockAnimal(id);
            prize.roleId = id;
            return prize;
        }
        // Unlocked some other way since the room began: a prize of nothing
        // would be a loss, so the player gets a coin grand prize instead.
        coins = room_.TurnIntoCoins(k, Dice());
        engine::Log::Warning("RandomChestMgr: grand prize " + std::to_string(k) + " (" + id +
                             ") can no longer be unlocked; paying " + std::to_string(coins) +
                             " coins instead");
    }
    prize.coins = std::max(coins, 0);
    PlayerPrefsManager::AddPlayerCoin(prize.coins);
    return prize;
}

int RandomChestMgr::KeysLeft() const {
    return PlayerPrefsManager::GoldKeyCount();
}

bool RandomChestMgr::ShowClose() const {
    return KeysLeft() <= 0 || room_.Done();
}

// The refill is offered only at 0 keys, in a started round that is not done, and once until the
// next init.
bool RandomChestMgr::ShowAddKeyBtn() const {
    return KeysLeft() <= 0 && room_.Started() && !room_.Done() && !refilled_;
}

bool RandomChestMgr::RefillKeysByVideo() {
    // Tests the button's own condition again, so a repeated call grants nothing. It also means no
    // keys are held below, so setting the count instead of adding to it loses none.
    if (!ShowAddKeyBtn()) {
        engine::Log::Warning("RandomChestMgr: no key refill now (keys " + std::to_string(KeysLeft()) +
                             ", chests open " + std::to_string(OpenedChestCount()) +
                             (refilled_ ? ", the room's refill already used" : "") + ")");
        return false;
    }
    PlayerPrefsManager::SetGoldKeyCount(kKeysPerRefill);
    refilled_ = true;
    return true;
}

bool RandomChestMgr::ShowHandTip() const {
    return engine::PlayerPrefs::GetInt(kClickedChestCountKey, 0) <= 0;
}

bool RandomChestMgr::ChestOpened(int chest) const {
    return chest >= 0 && chest < kChestCount && opened_[size_t(chest)];
}

RandomChestMgr::PrizeType RandomChestMgr::GetRandomPrize() {
    return room_.GetRandomPrize(Dice());
}

int RandomChestMgr::OnGetRandomCoin() {
    return room_.OnGetRandomCoin(Dice());
}

void RandomChestMgr::OnClickChest(PrizeType pt) {
    room_.OnClickChest(pt);
    CountUp(kClickedChestCountKey);
    PlayerPrefsManager::SetGoldKeyCount(std::max(KeysLeft() - 1, 0));
}

// Looks the sprite up once per id and answers later calls from passengerIcons_.
const UnitSprite& RandomChestMgr::GetPassengerIcon(const std::string& id) {
    if (auto it = passengerIcons_.find(id); it != passengerIcons_.end()) return it->second;
    return passengerIcons_.emplace(id, UnlockManager::Instance().GetSpriteById(id)).first->second;
}

// Ignores the id it is given: every covered prize gets the same shadow, so the picture does not
// tell which animal waits. One cache entry serves all calls.
const UnitSprite& RandomChestMgr::GetPassengerShadow(const std::string&) {
    if (auto it = shadowIcons_.find(kCoveredPrizeShadow); it != shadowIcons_.end()) return it->second;
    return shadowIcons_
        .emplace(kCoveredPrizeShadow, UnlockManager::Instance().GetShadowSpriteById(kCoveredPrizeShadow))
        .first->second;
}

}  // namespace pawtrove
