#pragma once
// The collection screen: two tabs, the animals page (the level units with
// their progress, then the coin units) and the plants page (the catalogue's
// plants); picking an unlocked animal; the random buy for 200 coins and one
// key; a rewarded video for 200 coins within the saved "VideoForCoinChance",
// whose coins fly from "CoinAni" into "CoinBG" while the counter catches up.
// Template "UIPrefab\UIUnlock", lowest layer.
//
// When it closes with another animal selected than the board's level is
// played with, the level starts again with the new animal.
#include <string>

#include "engine/core/Node.h"
#include "game/economy/CoinItem.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class RewardAdBtnDotAniMgr;
class UnlockTap;

class UIUnlock : public UIBase {
  public:
    enum class TapType { AnimalsTap = 0, PlatnsTap = 1 };

    static constexpr int kUnlockPrice = 200;
    static constexpr int kUnlockKeys = 1;
    static constexpr int kVideoCoins = 200;
    // Room kept under the animals page for the banner advert.
    static constexpr float kBannerInset = 60;
    static constexpr const char* kPanelTipMsg = "UnlockPanelTip";
    static constexpr const char* kPurchaseMsg = "Purchase";
    static constexpr const char* kCoinsKey = "Coins";

    engine::Ref<engine::Node> Root, CoinAni, GetCoinByVideo, LeftChance, Close, GCoin, CoinText, CoinBG,
        KeyCount, RandomUnlock, AnimalsUnlockContent, PlantsUnlockContent, AnimalsUnlockScroll, CoinAnimation,
        AnimalsTap, PlantsTap;

    TapType CurrentTapType = TapType::AnimalsTap;
    // The balance the counter shows; behind the real one while coins fly.
    int CurShowCoin = 0;
    // The gain being flown in.
    int GetedCoin = 0;
    // Start the coin flight on the next frame.
    bool EnableFlyCoin = false;
    // The animal the board's level is being played with when the screen
    // gained focus: closing with another one selected restarts the level.
    std::string PreSelectedAnimalId;

    // What the counter rises by for each landing coin of a gain.
    static int CoinStep(int getedCoin) { return CoinItem::CountUpStep(getedCoin, 15); }

    void OnCreate(const std::string& UITag) override;
    void BindUIObjects() override;
    void ReceiveMessage() override;
    void OnFocused() override;
    void OnClick(engine::Node* node) override;
    void Update() override;
    // The video's reward: the coins, one chance fewer, the flight next frame.
    void VideoReward();
    void OnHide() override;

  private:
    RewardAdBtnDotAniMgr* VideoButton() const;
    UnlockTap* Tab(const engine::Ref<engine::Node>& node) const;
    void SelectTab(TapType type);
    void ResetAnimalsScroll();
    void RefreshAnimalsTabText();
    void RefreshCoinAndKeys();
    void RefreshVideoChance();
    // The buy button, or in its place the note that every animal is found.
    void ShowBuyButton(bool show);
    void ShowCoin(int coin);
    void BuyRandomAnimal();
    void FlyCoins();
    // A coin of the flight has landed: the counter rises by its step.
    void CatchUpOneCoin();
    // The counter shows the balance (the flight is over, or coins came from elsewhere).
    void EndFlight();
    // Stacks the animals page's headings and grids in its scroll content.
    void LayOutAnimalsPage();

    engine::Ref<engine::Node> allUnlocked_;
    float scrollHeight_ = 0;
    bool flying_ = false;
};

}  // namespace pawtrove
