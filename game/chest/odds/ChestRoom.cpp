/*
 * Holds the rules of one chest visit: Start() resets the counters and fixes both grand prizes,
 * then each chest is drawn with GetRandomPrize() and counted with OnClickChest(). The draw leaves
 * the counters alone, so without the count the odds would not move on.
 */
#include "game/chest/odds/ChestRoom.h"

#include <algorithm>

namespace pawtrove::chest {

const std::string& ChestGrandPrize::RoleId(int k) const {
    static const std::string none;
    return k == 1 ? role_1_id : k == 2 ? role_2_id : none;
}

int ChestGrandPrize::Coins(int k) const {
    return k == 1 ? coin_1_count : k == 2 ? coin_2_count : -1;
}

bool ChestRoom::MakeSane(CoinBounds& bounds) {
    const CoinBounds given = bounds;
    // Only the range is enforced: -5 becomes 0, but a min of 70 with a max of 30 stays, and
    // ChestDice::Range() then answers 70.
    bounds.min = std::clamp(bounds.min, 0, kMaxCoinPrize);
    bounds.max = std::clamp(bounds.max, 0, kMaxCoinPrize);
    return bounds.min != given.min || bounds.max != given.max;
}

void ChestRoom::Start(const std::array<std::string, 2>& ids, CoinBounds bounds, ChestDice& dice) {
    MakeSane(bounds);
    *this = ChestRoom();
    started_ = true;
    // Must be set before the loop, as TurnIntoCoins() draws from bounds_.
    bounds_ = bounds;
    grandPrize_.role_1_id = ids[0];
    grandPrize_.role_2_id = ids[1];
    for (int k = 1; k <= kGrandPrizes; ++k)
        if (grandPrize_.RoleId(k).empty()) TurnIntoCoins(k, dice);
}

int ChestRoom::TurnIntoCoins(int k, ChestDice& dice) {
    if (k != 1 && k != 2) return -1;
    const int coins = dice.Range(2 * bounds_.min, 2 * bounds_.max);
    (k == 1 ? grandPrize_.role_1_id : grandPrize_.role_2_id).clear();
    (k == 1 ? grandPrize_.coin_1_count : grandPrize_.coin_2_count) = coins;
    return coins;
}

PrizeType ChestRoom::GetRandomPrize(ChestDice& dice) const {
    const int g = getedGrandPrizeCount_, n = openedChestCount_;
    if (g >= kGrandPrizes || n >= kChests) return PrizeType::CoinPrize;
    const double r = dice.Value();
    // With one grand prize won and two chests open the limit is 1/4, yet a hit still gives coins,
    // because n is not above 2.
    if (r <= double(kGrandPrizes - g) / double(kChests - n))
        return g < 1 || n > 2 ? PrizeType::GrandPrize : PrizeType::CoinPrize;
    return PrizeType::CoinPrize;
}

int ChestRoom::OnGetRandomCoin(ChestDice& dice) const {
    return dice.Range(bounds_.min, bounds_.max);
}

void ChestRoom::OnClickChest(PrizeType pt) {
    if (Done()) return;
    if (pt == PrizeType::GrandPrize && getedGrandPrizeCount_ < kGrandPrizes) ++getedGrandPrizeCount_;
    ++openedChestCount_;
}

}  // namespace pawtrove::chest
