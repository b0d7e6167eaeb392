#pragma once
// The more-coins pop-up, opened by a coin counter (CoinItem): 200 coins for
// a rewarded video, within the general daily allowance VideoForCoinChance
// (refilled to 5 on a new day by the game clock). The coins fly from the
// pop-up into its counter, which counts up 13 a coin and ends on the real
// balance; input is blocked until 0.2 s after the last coin.
//
// A video that is not ready keeps the button waiting; the allowance is only
// spent when a reward is granted. With no allowance left the button shows
// its ready look but ignores clicks.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class RewardAdBtnMgr;

class UIMoreCoins : public UIBase {
  public:
    static constexpr int kVideoCoins = 200;
    // What the counter rises by for each coin that lands.
    static constexpr int kCoinsPerFlyingCoin = 13;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> CoinAni;
    engine::Ref<engine::Node> GetCoinByVideo;
    engine::Ref<engine::Node> ChanceTip;
    engine::Ref<engine::Node> LeftChance;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> CoinText;
    engine::Ref<engine::Node> CoinBG;

    // The balance the counter shows while coins fly.
    int CurShowCoin = 0;
    bool EnableFlyCoin = false;
    bool FlyingCoin = false;
    bool EnableHideByBackKey = false;

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // The video's reward: the coins and the allowance, then the flight on
    // the next frame.
    void OnVideoRewarded();

    static void RegisterScreen();

  private:
    RewardAdBtnMgr* VideoButton() const;
    void RefreshChance();
    void ShowCoin(int coin);
    void FlyCoins();
};

}  // namespace pawtrove
