// The more-coins pop-up: 200 coins per rewarded video within the general
// daily allowance, the coins counted up 13 at a time as they land, the input
// block around the flight, and when the back key may close it.
#include "CoinScreensFixture.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/economy/UIMoreCoins.h"

namespace pawtrove::test {
namespace {

constexpr const char* kMore = "UIMoreCoins";

class MoreCoinsTest : public CoinScreensFixture {
  protected:
    RewardAdBtnMgr* Button() { return Object(kMore, "GetCoinByVideo")->GetComponent<RewardAdBtnMgr>(); }
    UIMoreCoins* Screen() { return static_cast<UIMoreCoins*>(UIManager::GetUI(kMore)); }
    // Opened, its drop-in over and its video button past its first poll.
    void Open() {
        UIManager::ShowUI(kMore);
        ASSERT_TRUE(RunUntil([&] { return Button()->RewardAdReady && Screen()->EnableHideByBackKey; }, 3));
    }
};

TEST_F(MoreCoinsTest, VideoPaysTwoHundredAndTheCounterCountsUpByThirteenPerCoin) {
    PlayerPrefsManager::SetPlayerCoin(1000);
    PlayerPrefsManager::SetVideoForCoinChance(3);
    Open();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"PopOpen@2"}));
    EXPECT_EQ(TextOf(kMore, "CoinText"), "1000");
    EXPECT_EQ(TextOf(kMore, "LeftChance"), "3");
    EXPECT_TRUE(Button()->EnableResponse);

    Tap("GetCoinByVideo");
    ASSERT_TRUE(services::AdMediation::IsShowing());
    // Nothing is paid while the video runs: only its reward spends the chance.
    Run(2);
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 1000);
    EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), 3);

    ASSERT_TRUE(RunUntil([&] { return PlayerPrefsManager::PlayerCoin() != 1000; }, 5));
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 1200);
    EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), 2);
    EXPECT_EQ(TextOf(kMore, "LeftChance"), "2");
    TakeSounds();

    bool maskedInFlight = false;
    const std::vector<std::string> shown = WatchText(
        kMore, "CoinText",
        [&] {
            maskedInFlight = maskedInFlight || Masked();
            return maskedInFlight && !Masked();
        },
        4);
    // Fifteen coins of 13 reach 1195; the end shows the real balance.
    ExpectCountUp(shown, 1000, 13, 15, 1200);
    EXPECT_TRUE(maskedInFlight);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(Screen()->FlyingCoin);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(15, "GetCoin@1"));
}

TEST_F(MoreCoinsTest, NoChanceLeftShowsTheReadyButtonButIgnoresClicks) {
    PlayerPrefsManager::SetPlayerCoin(40);
    PlayerPrefsManager::SetVideoForCoinChance(0);
    Open();
    EXPECT_EQ(TextOf(kMore, "LeftChance"), "0");
    EXPECT_TRUE(Shows(kMore, "GetCoinByVideo"));
    EXPECT_FALSE(Button()->EnableResponse);
    Tap("GetCoinByVideo");
    Run(7);
    EXPECT_EQ(AdCalls("Show", "REWARDED"), 0);
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 40);
    EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), 0);
}

TEST_F(MoreCoinsTest, TheLastChanceShutsTheButtonAndANewDayOpensItOnTheNextOpening) {
    PlayerPrefsManager::SetVideoForCoinChance(1);
    Open();
    Tap("GetCoinByVideo");
    ASSERT_TRUE(RunUntil([] { return PlayerPrefsManager::PlayerCoin() == 200; }, 7));
    EXPECT_EQ(PlayerPrefsManager::VideoForCoinChance(), 0);
    EXPECT_FALSE(Button()->EnableResponse);
    ASSERT_TRUE(RunUntil([] { return !Masked(); }, 4));

    Tap("Close");
    Run(1);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kMore));
    PlayerPrefsManager::SetVideoForCoinChance(5);  // the game clock's refill on a new day
    Open();
    EXPECT_EQ(TextOf(kMore, "LeftChance"), "5");
    EXPECT_TRUE(Button()->EnableResponse);
}

TEST_F(MoreCoinsTest, BackKeyClosesOnlyAfterTheDropInWithNoCoinsFlyingAndOnTop) {
    // Too early: the drop-in is still running.
    UIManager::ShowUI(kMore);
    Frame();
    BackFrame();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kMore));

    // Covered by another screen of its layer.
    ASSERT_TRUE(RunUntil([&] { return Screen()->EnableHideByBackKey; }, 1));
    UIManager::ShowUI(UITagType::UILackCoinTip);
    BackFrame();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kMore));
    UIManager::HideUI(UITagType::UILackCoinTip);

    // Coins in the air.
    Screen()->FlyingCoin = true;
    BackFrame();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kMore));
    Screen()->FlyingCoin = false;

    TakeSounds();
    BackFrame();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kMore));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close@1"}));
    // The panel stays up while it drops out, then goes.
    EXPECT_TRUE(UIManager::GetUI(kMore)->ThisPanel->ActiveSelf());
    Run(0.6);
    EXPECT_FALSE(UIManager::GetUI(kMore)->ThisPanel->ActiveSelf());
}

TEST_F(MoreCoinsTest, ReopenedWhileDroppingOutStaysOpen) {
    Open();
    Tap("Close");
    Run(0.2);
    UIManager::ShowUI(kMore);
    Run(1);
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kMore));
    EXPECT_TRUE(UIManager::GetUI(kMore)->ThisPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(Object(kMore, "Root")->localPosition.y, 0);
}

TEST_F(MoreCoinsTest, ARewardWithNothingToFlyStillGivesTheInputBack) {
    PlayerPrefsManager::SetPlayerCoin(5);
    Open();
    Object(kMore, "CoinAni")->SetActive(false);  // a panel whose coin node cannot play
    Screen()->OnVideoRewarded();
    Frame();
    EXPECT_EQ(TextOf(kMore, "CoinText"), "205");
    EXPECT_FALSE(Masked());
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(Screen()->FlyingCoin);
}

}  // namespace
}  // namespace pawtrove::test
