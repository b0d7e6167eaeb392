// The chest room's odds, run over many seeded rooms without the engine: where
// the two grand prizes fall, and what the coin prizes can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/chest/odds/ChestRoom.h"

using namespace pawtrove::chest;

namespace {

// A seeded source whose sequence is the same on every platform (the
// standard distributions are not).
class SeededDice : public ChestDice {
  public:
    explicit SeededDice(uint64_t seed) : gen_(seed) {}
    int Range(int min, int max) override {
        if (max <= min) return min;
        return int(int64_t(min) + int64_t(gen_() % uint64_t(int64_t(max) - min)));
    }
    // Whole [0, 1], both ends reachable, as the game's source.
    double Value() override { return double(gen_() >> 11) / double((uint64_t(1) << 53) - 1); }

  private:
    std::mt19937_64 gen_;
};

// Always the same real: pins the edges of the comparison.
class FixedDice : public ChestDice {
  public:
    explicit FixedDice(double r) : r_(r) {}
    int Range(int min, int) override { return min; }
    double Value() override { return r_; }

  private:
    double r_;
};

const std::array<std::string, 2> kTwoAnimals = {"01018", "01019"};

// The chests (1..6) at which the first and the second grand prize fell; 0
// where one did not fall. Checks on the way that a room holds two at most.
std::array<int, 2> GrandPrizeChests(ChestDice& dice) {
    ChestRoom room;
    room.Start(kTwoAnimals, CoinBounds{}, dice);
    std::array<int, 2> at{0, 0};
    for (int chest = 1; chest <= ChestRoom::kChests; ++chest) {
        const PrizeType pt = room.GetRandomPrize(dice);
        if (pt == PrizeType::GrandPrize) {
            EXPECT_LT(room.GetedGrandPrizeCount(), 2) << "a third grand prize at chest " << chest;
            if (room.GetedGrandPrizeCount() < 2) at[size_t(room.GetedGrandPrizeCount())] = chest;
        }
        room.OnClickChest(pt);
    }
    EXPECT_TRUE(room.Done());
    return at;
}

}  // namespace

// The first grand prize falls at chest j with odds 5, 4, 3, 2, 1 in 15 for
// j = 1..5 (2/6, then 2/5 of what is left, ...); once it is out, each of
// chests four to six holds the second with odds 1/3, 1/2, 1 of what is left.
// So the second is spread evenly over four to six after a first at one to
// three, half and half over five and six after a first at four, and at six
// after a first at five. In 45ths:
TEST(ChestOdds, GrandPrizesFallWhereTheDrawSays) {
    std::array<std::array<int, 7>, 7> expected45{};  // [first][second]
    for (int second : {4, 5, 6}) {
        expected45[1][second] = 5;
        expected45[2][second] = 4;
        expected45[3][second] = 3;
    }
    expected45[4][5] = expected45[4][6] = 3;
    expected45[5][6] = 3;

    constexpr int kRooms = 90'000;
    SeededDice dice(20270101);
    std::array<std::array<int, 7>, 7> seen{};
    for (int i = 0; i < kRooms; ++i) {
        const std::array<int, 2> at = GrandPrizeChests(dice);
        ++seen[size_t(at[0])][size_t(at[1])];
    }

    // Pearson's statistic over the twelve possible pairs (11 degrees of
    // freedom): a sound draw stays below 37.37 but once in 10,000 seeds.
    double chi2 = 0;
    for (int first = 0; first <= 6; ++first) {
        for (int second = 0; second <= 6; ++second) {
            const int n = seen[size_t(first)][size_t(second)];
            const int e45 = expected45[size_t(first)][size_t(second)];
            if (e45 == 0) {
                // Never: a prize missing by the sixth chest, the second
                // before the fourth, or before the first.
                EXPECT_EQ(n, 0) << "first at " << first << ", second at " << second;
                continue;
            }
            const double e = kRooms * e45 / 45.0;
            chi2 += (n - e) * (n - e) / e;
        }
    }
    EXPECT_LT(chi2, 37.37);
}

// The ends of the comparison: r = 0 wins at once, and r = 1 still wins where
// the odds have reached 1 (the fifth chest for the first, the sixth for the
// second); r = 1/2 wins where the odds are exactly 1/2 (the third chest, then
// the fifth). After a first prize at chest one, chests two and three hold
// coins even though the draw passes.
TEST(ChestOdds, CertainChestsWinAtTheEdgesOfTheDraw) {
    struct Case {
        double r;
        std::array<int, 2> at;
    };
    for (const Case& c : {Case{0.0, {1, 4}}, Case{1.0, {5, 6}}, Case{0.5, {3, 5}}}) {
        FixedDice dice(c.r);
        EXPECT_EQ(GrandPrizeChests(dice), c.at) << "r = " << c.r;
    }
}

// Coin grand prizes stand in for animals that are all won already: one slot
// when one animal is left, both when none is. Their coins span 2 min up to
// 2 max - 1, and an ordinary prize min up to max - 1; bounds the room cannot
// pay are clamped, and nothing overflows.
TEST(ChestOdds, CoinPrizesSpanTheirBounds) {
    struct Case {
        CoinBounds given;
        CoinBounds used;
        bool repaired;
    };
    const Case cases[] = {
        {{30, 70}, {30, 70}, false},
        {{1, 2}, {1, 2}, false},
        {{-5, 10}, {0, 10}, true},
        {{INT_MAX, INT_MAX}, {ChestRoom::kMaxCoinPrize, ChestRoom::kMaxCoinPrize}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.given.min) + ".." + std::to_string(c.given.max));
        CoinBounds b = c.given;
        EXPECT_EQ(ChestRoom::MakeSane(b), c.repaired);
        EXPECT_EQ(b.min, c.used.min);
        EXPECT_EQ(b.max, c.used.max);
        // An empty range pays its lower end.
        const int grandLo = 2 * c.used.min, grandHi = std::max(2 * c.used.max - 1, grandLo);
        const int coinLo = c.used.min, coinHi = std::max(c.used.max - 1, coinLo);

        SeededDice dice(7);
        int grandMin = INT_MAX, grandMax = INT_MIN, coinMin = INT_MAX, coinMax = INT_MIN;
        for (int i = 0; i < 4000; ++i) {
            ChestRoom none, one;
            none.Start(std::array<std::string, 2>{"", ""}, c.given, dice);
            one.Start(std::array<std::string, 2>{"01018", ""}, c.given, dice);
            EXPECT_EQ(one.GrandPrize().role_1_id, "01018");
            EXPECT_EQ(one.GrandPrize().coin_1_count, -1);
            EXPECT_TRUE(one.GrandPrize().role_2_id.empty());
            for (int coins : {none.GrandPrize().coin_1_count, none.GrandPrize().coin_2_count,
                              one.GrandPrize().coin_2_count}) {
                grandMin = std::min(grandMin, coins);
                grandMax = std::max(grandMax, coins);
            }
            const int coin = none.OnGetRandomCoin(dice);
            coinMin = std::min(coinMin, coin);
            coinMax = std::max(coinMax, coin);
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_EQ(grandMin, grandLo);
        EXPECT_EQ(grandMax, grandHi);
        EXPECT_EQ(coinMin, coinLo);
        EXPECT_EQ(coinMax, coinHi);
    }
}

// A grand prize whose animal can no longer be won turns into coins of the
// grand range; the other slot is left as it was.
TEST(ChestOdds, AnAnimalPrizeTurnsIntoCoins) {
    SeededDice dice(3);
    ChestRoom room;
    room.Start(kTwoAnimals, CoinBounds{30, 70}, dice);
    const int coins = room.TurnIntoCoins(2, dice);
    EXPECT_GE(coins, 60);
    EXPECT_LE(coins, 139);
    EXPECT_TRUE(room.GrandPrize().RoleId(2).empty());
    EXPECT_EQ(room.GrandPrize().Coins(2), coins);
    EXPECT_EQ(room.GrandPrize().RoleId(1), "01018");
    EXPECT_EQ(room.TurnIntoCoins(3, dice), -1);
}
