// The coin counter: it shows the balance when it appears and on request,
// the last one to appear is the one others refresh, and only a counter that
// takes clicks opens the more-coins pop-up. Also the balance's upper bound.
#include <climits>

#include "CoinScreensFixture.h"
#include "game/economy/CoinItem.h"

namespace pawtrove::test {
namespace {

class CoinItemTest : public CoinScreensFixture {
  protected:
    static engine::Node* Counter(const char* name) {
        return engine::Engine::Current()->GetScene().Find(std::string("UIRoot/Counters/") + name);
    }
    static std::string Count(const char* name) {
        return Counter(name)->Find("Count")->GetComponent<engine::Text>()->text;
    }
};

TEST_F(CoinItemTest, ShowsTheBalanceWhenItAppearsAndTheLastToAppearIsInstance) {
    EXPECT_EQ(Count("CoinCounter"), "0");
    PlayerPrefsManager::SetPlayerCoin(75);
    EXPECT_EQ(Count("CoinCounter"), "0");  // shown on appearing and on request only
    Counter("CoinCounter")->SetActive(false);
    Counter("CoinCounter")->SetActive(true);
    EXPECT_EQ(Count("CoinCounter"), "75");
    EXPECT_EQ(CoinItem::Current(), Counter("CoinCounter")->GetComponent<CoinItem>());

    PlayerPrefsManager::SetPlayerCoin(90);
    CoinItem::Current()->UpdateCoin();
    EXPECT_EQ(Count("CoinCounter"), "90");
    EXPECT_EQ(Count("LockedCounter"), "0");
}

TEST_F(CoinItemTest, OnlyACounterThatTakesClicksOpensMoreCoins) {
    Frame();  // the counters' first frame: where they take clicks or not
    // The counters are not on a shown screen, so the finger goes straight to them.
    EXPECT_TRUE(events_->TapNode(Counter("LockedCounter")).reached);
    Frame();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIMoreCoins));
    EXPECT_TRUE(events_->TapNode(Counter("CoinCounter")).reached);
    Frame();
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIMoreCoins);
}

TEST_F(CoinItemTest, BalanceStopsAtItsBoundsInsteadOfWrapping) {
    struct Case {
        int start, add, end;
    };
    constexpr int kMax = PlayerPrefsManager::kMaxCoins;
    const Case cases[] = {
        {1000, 200, 1200}, {kMax - 100, 200, kMax}, {kMax, 70, kMax}, {kMax, INT_MAX, kMax}, {50, -70, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SetPlayerCoin(c.start);
        EXPECT_EQ(AddPlayerCoin(c.add), c.end);
        EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), c.end);
    }
}

}  // namespace
}  // namespace pawtrove::test
