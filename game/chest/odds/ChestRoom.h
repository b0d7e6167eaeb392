#pragma once
// One visit to the chest room as rules only: the two grand prizes, the draw
// behind each chest and the room's counters. Nothing here touches the
// engine, the screens or the save store, and every draw comes from a
// ChestDice the caller hands in, so the odds can be run and checked alone
// with any seeded source. RandomChestMgr (game/chest) pays the prizes.
//
// The odds. With g grand prizes already won and n chests already open, the
// next chest is a grand prize when a real r drawn from [0, 1] is at most
// (2 - g) / (6 - n), except that the second grand prize never comes before
// the fourth chest; after two grand prizes every chest holds coins. So the
// first grand prize comes at the first chest with odds 2/6 and surely by the
// fifth, and the second falls in chest four, five or six, surely by the sixth.
#include <array>
#include <string>

namespace pawtrove::chest {

enum class PrizeType { CoinPrize = 0, GrandPrize = 1 };

// The room's two grand prizes; grand prize k (1 or 2) is an animal when its
// id is set, else a large coin prize.
struct ChestGrandPrize {
    std::string role_1_id;  // "" for a coin grand prize
    std::string role_2_id;
    int coin_1_count = -1;  // -1 for an animal
    int coin_2_count = -1;

    // Grand prize k's id and coins; "" and -1 for a k other than 1 or 2.
    const std::string& RoleId(int k) const;
    int Coins(int k) const;
};

// Where a room's draws come from.
class ChestDice {
  public:
    virtual ~ChestDice() = default;
    // A whole number in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
    // A real number in [0, 1], both ends included.
    virtual double Value() = 0;
};

// An ordinary coin prize is drawn from [min, max), a coin grand prize from
// [2 min, 2 max).
struct CoinBounds {
    int min = 30;
    int max = 70;
};

class ChestRoom {
  public:
    static constexpr int kChests = 6;
    static constexpr int kGrandPrizes = 2;
    // Above this an ordinary prize is a slip of the configuration, not a
    // prize; it also keeps 2 max and any balance plus a prize inside an int.
    static constexpr int kMaxCoinPrize = 1'000'000;

    // Bounds the room can pay: each clamped to 0 .. kMaxCoinPrize (a negative
    // prize would take coins away). True when they had to change.
    static bool MakeSane(CoinBounds& bounds);

    // A fresh room (init): counters at 0, and for k = 1, 2 grand prize k is
    // the animal ids[k - 1], or, where that is "", coins drawn from
    // [2 min, 2 max). The bounds are made sane first.
    void Start(const std::array<std::string, 2>& ids, CoinBounds bounds, ChestDice& dice);

    // What the next chest holds (see the odds above). Coins once the room
    // is done. Draws one real unless two grand prizes are already out.
    PrizeType GetRandomPrize(ChestDice& dice) const;
    // An ordinary coin prize, from [min, max).
    int OnGetRandomCoin(ChestDice& dice) const;
    // Counts one opened chest holding pt. Ignored once the room is done.
    void OnClickChest(PrizeType pt);
    // Grand prize k (1 or 2) becomes coins drawn from [2 min, 2 max): for an
    // animal that can no longer be won. Its coins.
    int TurnIntoCoins(int k, ChestDice& dice);

    bool Started() const { return started_; }
    // Six chests open: nothing is left to draw.
    bool Done() const { return openedChestCount_ >= kChests; }
    int OpenedChestCount() const { return openedChestCount_; }
    int GetedGrandPrizeCount() const { return getedGrandPrizeCount_; }
    // The number (1 or 2) the next grand prize will carry.
    int NextGrandPrize() const { return getedGrandPrizeCount_ + 1; }
    const ChestGrandPrize& GrandPrize() const { return grandPrize_; }
    const CoinBounds& Bounds() const { return bounds_; }

  private:
    bool started_ = false;
    int openedChestCount_ = 0;
    int getedGrandPrizeCount_ = 0;
    ChestGrandPrize grandPrize_;
    CoinBounds bounds_;
};

}  // namespace pawtrove::chest
