// The reward buttons: waiting and ready states, polling, countdown, spinner,
// dots, the EnableResponse gate, and the outcome relayed from the video.
#include "AdsFixture.h"
#include "game/ads/DotAnimation.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/ads/RewardBase.h"
#include "game/ui/UIEventManager.h"

namespace pawtrove::test {
namespace {

using services::AdMediation;
using Tokens = std::vector<std::string>;

class RewardButtonTest : public AdsFixture {
  protected:
    static void Click(engine::Node* node) { node->GetComponent<engine::Button>()->onClick.Invoke(); }

    // A countdown button as a screen template would build it.
    RewardAdBtnMgr* CountdownButton(bool enableResponse) {
        // Built inactive and shown once wired, as a screen's panel is.
        engine::Node* btn = NewNode("VideoBtn");
        btn->SetActive(false);
        btn->AddComponent<engine::Button>();
        engine::Node* text = btn->CreateChild("Time");
        auto* b = btn->AddComponent<RewardAdBtnMgr>();
        b->TimeText = text->AddComponent<engine::Text>();
        b->WaitTrf = btn->CreateChild("Spinner");
        b->WatchAdObj = btn->CreateChild("WatchAd");
        b->EnableResponse = enableResponse;
        btn->SetActive(true);
        return b;
    }
};

TEST_F(RewardButtonTest, CountdownButtonWaitsPollsAndHonoursEnableResponse) {
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "EnableResponse true" : "EnableResponse false");
        Restart();
        Launch(0.3);  // the SDK is not up yet: no video
        Tokens ran;
        RewardAdBtnMgr* b = CountdownButton(enable);
        b->ClickDelegate = [&] { ran.push_back("click"); };
        b->RewardDelegate = [&] { ran.push_back("reward"); };
        b->LoadedDelegate = [&] { ran.push_back("loaded"); };
        b->CloseDelegate = [&] { ran.push_back("close"); };
        Run(1.1);
        EXPECT_FALSE(b->RewardAdReady);
        EXPECT_EQ(b->TimeText->text, "8");
        EXPECT_GT(b->WaitTrf->localEuler.z, 90.0f);  // 2 degrees a fixed step
        EXPECT_FALSE(b->WatchAdObj->ActiveSelf());
        Click(b->GetNode());  // waiting: ignored
        EXPECT_TRUE(ran.empty());

        Run(1.4);  // the video is loaded by 1.5 s and a poll finds it within a second
        ASSERT_TRUE(b->RewardAdReady);
        EXPECT_TRUE(b->WatchAdObj->ActiveSelf());
        EXPECT_FALSE(b->WaitTrf->ActiveSelf());
        Click(b->GetNode());
        EXPECT_EQ(AdMediation::IsShowing(), enable);
        Run(6.0);
        if (enable) {
            EXPECT_EQ(ran, (Tokens{"loaded", "click", "reward", "close"}));
            EXPECT_EQ(AdValue(), 3);
            EXPECT_FALSE(b->RewardAdReady);  // back to waiting, polling again
        } else {
            EXPECT_EQ(ran, (Tokens{"loaded"}));
            EXPECT_EQ(AdValue(), 0);
            EXPECT_TRUE(b->RewardAdReady);
        }
    }
}

TEST_F(RewardButtonTest, DotButtonAlwaysRespondsOnceReadyAndDotsCycle) {
    Launch();
    engine::Node* btn = NewNode("DotBtn");
    btn->SetActive(false);
    engine::Node* dotsNode = btn->CreateChild("Dots");
    auto* dots = dotsNode->AddComponent<DotAnimation>();
    for (const char* name : {"d0", "d1", "d2"}) dots->Dots.emplace_back(dotsNode->CreateChild(name));
    auto* b = btn->AddComponent<RewardAdBtnDotAniMgr>();
    b->IsButtonSelf = false;  // through the game's click relay
    b->DotAnimation = dots;
    b->EnableResponse = false;  // overridden on becoming visible
    Tokens ran;
    b->ClickDelegate = [&] { ran.push_back("click"); };
    b->ShowDelegate = [&] { ran.push_back("show"); };
    b->CloseDelegate = [&] { ran.push_back("close"); };
    btn->SetActive(true);
    Run(2.0 / 60);  // one fixed step
    EXPECT_TRUE(b->EnableResponse);
    EXPECT_TRUE(b->RewardAdReady);  // the first poll comes at the first step
    EXPECT_FALSE(dotsNode->ActiveSelf());

    UIEventManager::Get(btn)->OnClick(btn);
    ASSERT_TRUE(AdMediation::IsShowing());
    Run(1.0 / 60);
    TapOverlayClose();  // closed early: no reward, the close action still runs
    Run(1.0 / 60);
    EXPECT_EQ(ran, (Tokens{"click", "show", "close"}));
    EXPECT_FALSE(b->RewardAdReady);
    EXPECT_TRUE(dotsNode->ActiveSelf());

    // One, two, three dots, then none, 0.3 s apart (a node of its own: the
    // button above hides its dots again once the next video is loaded).
    engine::Node* alone = NewNode("Dots");
    alone->SetActive(false);
    auto* cycle = alone->AddComponent<DotAnimation>();
    for (const char* name : {"d0", "d1", "d2"}) cycle->Dots.emplace_back(alone->CreateChild(name));
    for (auto& d : cycle->Dots) d->SetActive(true);
    alone->SetActive(true);  // hides them all
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Eng().Frame(0.31f);
        int n = 0;
        for (auto& d : cycle->Dots) n += d->ActiveSelf() ? 1 : 0;
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    (void)dots;
}

TEST_F(RewardButtonTest, PlainButtonShowsOnlyWhenAVideoIsReady) {
    engine::Node* btn = NewNode("Plain");
    btn->AddComponent<engine::Button>();
    auto* b = btn->AddComponent<RewardBase>();
    int clicks = 0, rewards = 0;
    b->ClickDelegate = [&] { ++clicks; };
    b->RewardDelegate = [&] { ++rewards; };
    Launch(0.3);
    Click(btn);  // no video: the click action runs, nothing else
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(AdMediation::IsShowing());
    Run(1.5);
    Click(btn);
    EXPECT_TRUE(AdMediation::IsShowing());
    Run(6.0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdValue(), 3);
}

}  // namespace
}  // namespace pawtrove::test
