// The coin shop: its entry, 70 coins per rewarded video within the shop's
// own allowance, the video button giving way when none is left, the count-up
// of any coin gain announced on the bus, and the banner around it. Also the
// coin-shortage tip that leads to it.
#include "CoinScreensFixture.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/economy/UICoinShop.h"

namespace pawtrove::test {
namespace {

// Drives the shop screen through UIManager, taps and simulated time, then reads the outcome from
// its text nodes, the stored balance and the input mask. Coins reach the screen in two ways: a
// watched video, or a gain sent as a message. Either way the balance changes first and the message
// or reward only starts the count-up, with input masked until it ends. Most tests start with
// Open(), because neither the video button nor Close is usable right after ShowUI.
constexpr const char* kShop = "UICoinShop";

class CoinShopTest : public CoinScreensFixture {
  protected:
    RewardAdBtnDotAniMgr* Button() { return Object(kShop, "VideoBtn")->GetComponent<RewardAdBtnDotAniMgr>(); }
    UICoinShop* Screen() { return static_cast<UICoinShop*>(UIManager::GetUI(kShop)); }
    // Waits out both delays: the button's readiness and the slide-in that reveals Close. A failed
    // ASSERT here leaves only this helper, so the calling test still runs on.
    void Open() {
        UIManager::ShowUI(kShop);
        ASSERT_TRUE(RunUntil([&] { return Button()->RewardAdReady && Shows(kShop, "Close"); }, 3));
    }
    static int ShopEntries() { return engine::PlayerPrefs::GetInt("GAEventShowShopTimes", 0); }
    // Takes std::any so that a test can also send an amount of the wrong type.
    static void Purchase(std::any coins) {
        MessageMgr::SendMessage(UICoinShop::kPurchaseMsg,
                                MessageKeyValue{UICoinShop::kCoinsKey, std::move(coins)});
    }
};

TEST_F(CoinShopTest, OpeningSlidesTheContentInAndShowsCloseOnlyAfterIt) {
    PlayerPrefsManager::SetPlayerCoin(321);
    UIManager::ShowUI(kShop);
    EXPECT_EQ(ShopEntries(), 1);
    EXPECT_EQ(TextOf(kShop, "CoinText"), "321");
    EXPECT_EQ(Screen()->CurrentShowCoin, 321);
    EXPECT_FALSE(Shows(kShop, "Close"));
    EXPECT_FLOAT_EQ(Object(kShop, "CoinContent")->localPosition.y, -100);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Open@1"}));
    // The two runs bracket the end of the slide: Close is still hidden at 0.45 and shown by 0.55.
    Run(0.45);
    EXPECT_FALSE(Shows(kShop, "Close"));
    Run(0.1);
    EXPECT_TRUE(Shows(kShop, "Close"));
    EXPECT_FLOAT_EQ(Object(kShop, "CoinContent")->localPosition.y, 0);

    Tap("Close");
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kShop));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close@1"}));
    UIManager::ShowUI(kShop);
    EXPECT_EQ(ShopEntries(), 2);  // every entry is counted
}

TEST_F(CoinShopTest, TheLastVideoPaysSeventyAndSwapsTheButtonWhileTheCountdownRuns) {
    SetClock("2026-06-01T23:00:00");
    // Matches the clock's day, so opening the shop sees no new day and the single chance set next
    // stands.
    CoinVideoChanceMgr::SetCoinVideoChanceLastRefleshDay("2026_6_1");
    CoinVideoChanceMgr::SetCoinVideoLeftChance(1);
    PlayerPrefsManager::SetPlayerCoin(30);
    Open();
    EXPECT_EQ(TextOf(kShop, "VideoChanceText"), "1");
    EXPECT_TRUE(Shows(kShop, "VideoBtn"));
    EXPECT_FALSE(Shows(kShop, "VideoCoinOff"));

    Tap("VideoBtn");
    ASSERT_TRUE(RunUntil([] { return PlayerPrefsManager::PlayerCoin() != 30; }, 7));
    EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 100);
    EXPECT_EQ(CoinVideoChanceMgr::CoinVideoLeftChance(), 0);
    Frame();
    EXPECT_EQ(TextOf(kShop, "VideoChanceText"), "0");
    EXPECT_FALSE(Shows(kShop, "VideoBtn"));
    EXPECT_TRUE(Shows(kShop, "VideoCoinOff"));

    // 70 coins count up 2 a coin (70 / 25) from the balance before the gain.
    const std::vector<std::string> shown = WatchText(
        kShop, "CoinText", [] { return !Masked(); }, 4);
    // Fifteen coins of 2 only bring 30 to 60; the last text then jumps to the real balance, 100.
    ExpectCountUp(shown, 30, 2, 15, 100);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);

    const std::string before = TextOf(kShop, "VideoChanceRefleshTime");
    Run(2);
    EXPECT_NE(TextOf(kShop, "VideoChanceRefleshTime"), before);
    // An hour before midnight, less the few seconds run so far, leaves 00:59; the seconds depend
    // on how long the waits took, so they are not compared.
    EXPECT_EQ(TextOf(kShop, "VideoChanceRefleshTime").substr(0, 5), "00:59");
}

TEST_F(CoinShopTest, AnnouncedGainsCountUpByTheirShareAndNeverPassTheBalance) {
    struct Case {
        int gain;
        int step;  // per landing coin: 1 below 25, else gain / 25
    };
    // Fifteen coins land per gain. For 10 they would reach 515, so the count must stop at 510; for
    // 200 they reach 620 and the end shows 700.
    for (const Case& c : {Case{10, 1}, Case{24, 1}, Case{25, 1}, Case{70, 2}, Case{200, 8}}) {
        SCOPED_TRACE("gain " + std::to_string(c.gain));
        PlayerPrefsManager::SetPlayerCoin(500);
        // Closes the shop left open by the previous round, so that reopening starts the text from
        // 500 again.
        UIManager::HideUI(kShop);
        Open();
        // The message does not credit anything, so the balance must be raised before it is sent.
        AddPlayerCoin(c.gain);
        Purchase(c.gain);
        EXPECT_EQ(Screen()->PurchasedCoin, c.gain);
        EXPECT_TRUE(Masked());
        const std::vector<std::string> shown = WatchText(
            kShop, "CoinText", [] { return !Masked(); }, 4);
        ExpectCountUp(shown, 500, c.step, 15, 500 + c.gain);
        EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    }
}

TEST_F(CoinShopTest, AGainWhileTheShopIsClosedOrMalformedLeavesNoBlock) {
    Open();
    Tap("Close");
    AddPlayerCoin(70);
    // A closed shop must not request the mask, since no count-up would follow to release it.
    Purchase(70);
    EXPECT_FALSE(Masked());
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);

    UIManager::ShowUI(kShop);
    engine::LogCapture log;
    Purchase(std::string("70"));
    // An int under a different key is ignored without a log line, so the count below stays at 1.
    MessageMgr::SendMessage(UICoinShop::kPurchaseMsg, MessageKeyValue{"Keys", 3});
    EXPECT_FALSE(Masked());
    EXPECT_EQ(log.Count("UICoinShop: a \"Purchase\" / \"Coins\" message without an int amount"), 1);
    // The 70 was credited while the shop was closed and is read on reopening; neither bad message
    // changes it.
    EXPECT_EQ(TextOf(kShop, "CoinText"), "70");
}

TEST_F(CoinShopTest, OpeningHidesTheBannerAndClosingAsksForItUnderItsOwnConditions) {
    struct Case {
        const char* what;
        int level;
        bool bannerAfter;
    };
    for (const Case& c :
         {Case{"early level: the banner stays away", 2, false}, Case{"the banner may show", 5, true}}) {
        SCOPED_TRACE(c.what);
        PassFirstShowGate();
        PlayerPrefsManager::SetCurrentLevel(c.level);
        // Shows the banner even at level 2, as the assert below confirms, so the level condition
        // is tested on closing alone.
        AppLovinAdMgr::Instance().ShowBanner();
        Frame();
        ASSERT_TRUE(services::AdMediation::BannerVisible());
        Open();
        EXPECT_FALSE(services::AdMediation::BannerVisible());
        Tap("Close");
        Frame();
        EXPECT_EQ(services::AdMediation::BannerVisible(), c.bannerAfter);
    }
}

TEST_F(CoinShopTest, ShortageTipLeadsToTheShopOrJustCloses) {
    UIManager::ShowUI(UITagType::UILackCoinTip);
    Run(0.6);
    Tap("YesBtn");
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UILackCoinTip));
    EXPECT_EQ(UIManager::TopUI(), kShop);
    // Outlasts the shop's slide-in, before which Close cannot be tapped.
    Run(0.6);
    Tap("Close");
    EXPECT_EQ(UIManager::TopUI(), "None");

    UIManager::ShowUI(UITagType::UILackCoinTip);
    Run(0.6);
    // Drops the sounds of opening, leaving just the tap's click to compare.
    TakeSounds();
    Tap("Close");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click@1"}));
    EXPECT_EQ(UIManager::TopUI(), "None");
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kShop));
}

}  // namespace
}  // namespace pawtrove::test
