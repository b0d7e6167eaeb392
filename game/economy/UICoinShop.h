#pragma once
// The coin shop: the balance, 70 coins per rewarded video within the shop's
// own daily allowance (CoinVideoChanceMgr) with the countdown to its
// refill, and the flight of gained coins into the balance.
//
// Any coin gain announced on the bus as "Purchase" / "Coins" (an int, the
// coins already added to the balance) flies in; the counter rises by 1 a
// coin for gains below 25, else by gain / 25, never past the real balance,
// and ends on it. Input is blocked until 0.2 s after the last coin.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class RewardAdBtnDotAniMgr;

class UICoinShop : public UIBase {
  public:
    static constexpr int kVideoCoins = 70;
    static constexpr const char* kPurchaseMsg = "Purchase";
    static constexpr const char* kCoinsKey = "Coins";

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> PlayerCoin;
    engine::Ref<engine::Node> CoinText;
    engine::Ref<engine::Node> CoinContent;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> CoinAni;
    engine::Ref<engine::Node> CoinBG;
    engine::Ref<engine::Node> VideoBtn;
    engine::Ref<engine::Node> VideoCoinOff;
    engine::Ref<engine::Node> VideoChanceText;
    engine::Ref<engine::Node> VideoChanceRefleshTime;

    // The balance the counter shows while coins fly.
    int CurrentShowCoin = 0;
    // The last gain being flown in.
    int PurchasedCoin = 0;

    // What the counter rises by for each landing coin of a gain.
    static int CoinStep(int purchasedCoin);

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void ReceiveMessage() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // The video's reward: the coins, the message that flies them in, one
    // chance fewer.
    void VideoReward();

    static void RegisterScreen();

  private:
    RewardAdBtnDotAniMgr* VideoButton() const;
    void ShowCoin(int coin);
    void FlyCoins(int purchased);
};

}  // namespace pawtrove
