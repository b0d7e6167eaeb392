/*
 * Shows the saved coin balance, offers a rewarded video and counts gained coins up as they fly in.
 * OnCreate loads and binds the panel, subscribes to the purchase message and hooks the video
 * button; OnFocused resets the counter and slides the content in. VideoReward does not start a
 * flight itself: it adds the coins and sends the message, and the subscription answers with
 * FlyCoins, so gains announced elsewhere take the same path. CurrentShowCoin may lag behind the
 * saved balance while coins fly, and the end of the flight brings the two together.
 */
#include "game/economy/UICoinShop.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/CoinItem.h"
#include "game/economy/CoinVideoChanceMgr.h"
#include "game/economy/EconomyScreens.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

constexpr float kSlideTime = 0.5f;
// The content starts 100 units from its resting place, which is the local origin.
constexpr float kSlideFromY = -100;
// A gain is counted up in about this many steps, whatever its size.
constexpr int kCountUpSteps = 25;

void SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->GetComponent<engine::Text>()) t->text = text;
}

// Leaves a node alone when it is already in the wanted state, so the calls Update makes each frame
// do not set it again.
void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

}  // namespace

void UICoinShop::RegisterScreen() {
    UIScreenRegistry::Register<UICoinShop>(UITagType::UICoinShop);
}

// A gain of 70 gives 70 / 25 = 2 per landing coin. The division drops a remainder, which onDone in
// FlyCoins makes up.
int UICoinShop::CoinStep(int purchasedCoin) {
    return CoinItem::CountUpStep(purchasedCoin, kCountUpSteps);
}

void UICoinShop::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    // VideoButton reads VideoBtn, so this has to come after BindUIObjects.
    if (RewardAdBtnDotAniMgr* button = VideoButton()) {
        // The button keeps this delegate, so it holds the screen weakly: a call after the screen
        // is gone does nothing instead of reaching a dead object.
        std::weak_ptr<UIBase> self = weak_from_this();
        button->RewardDelegate = [self] {
            if (auto alive = self.lock()) static_cast<UICoinShop&>(*alive).VideoReward();
        };
        button->ClickDelegate = [] { GAEvent::ShopRewardClick(); };
        button->ShowDelegate = [] { GAEvent::ShopRewardStart(); };
    }
    GAEvent::ShopRewardShow();
}

void UICoinShop::BindUIObjects() {
    Root = GetUIObject("Root");
    PlayerCoin = GetUIObject("PlayerCoin");
    CoinText = GetUIObject("CoinText");
    CoinContent = GetUIObject("CoinContent");
    Close = BindClick("Close");
    CoinAni = GetUIObject("CoinAni");
    CoinBG = GetUIObject("CoinBG");
    VideoBtn = GetUIObject("VideoBtn");
    VideoCoinOff = GetUIObject("VideoCoinOff");
    VideoChanceText = GetUIObject("VideoChanceText");
    VideoChanceRefleshTime = GetUIObject("VideoChanceRefleshTime");
}

void UICoinShop::ReceiveMessage() {
    std::weak_ptr<UIBase> weak = weak_from_this();
    ReceiveMsg(kPurchaseMsg, [weak](const MessageKeyValue& kv) {
        auto alive = weak.lock();
        if (!alive || kv.key != kCoinsKey) return;
        // The payload must be exactly an int, which is why VideoReward casts its constant before
        // sending.
        const int* coins = kv.As<int>();
        if (!coins) {
            engine::Log::Warning(
                "UICoinShop: a \"Purchase\" / \"Coins\" message without an int amount; ignored");
            return;
        }
        static_cast<UICoinShop&>(*alive).FlyCoins(*coins);
    });
}

RewardAdBtnDotAniMgr* UICoinShop::VideoButton() const {
    engine::Node* node = VideoBtn.Get();
    return node ? node->GetComponent<RewardAdBtnDotAniMgr>() : nullptr;
}

void UICoinShop::ShowCoin(int coin) {
    SetText(CoinText.Get(), std::to_string(coin));
}

void UICoinShop::OnFocused() {
    CurrentShowCoin = PlayerPrefsManager::PlayerCoin();
    ShowCoin(CurrentShowCoin);

    // Close stays hidden during the slide and comes back when the slide completes.
    SetActive(Close.Get(), false);
    if (engine::Node* content = CoinContent.Get()) {
        SetActive(content, true);
        // An earlier slide would go on moving the content against the new one, so it is ended
        // before the start position is set.
        engine::TweenManager::Main().KillTarget(content);
        content->localPosition = engine::Vec3(0, kSlideFromY, 0);
        // The callback copies the node reference rather than capturing this, so it does not depend
        // on the screen still existing.
        engine::Ref<engine::Node> close = Close;
        engine::DOLocalMove(content, engine::Vec3(0, 0, 0), kSlideTime).SetUpdate(true).OnComplete([close] {
            SetActive(close.Get(), true);
        });
    } else {
        SetActive(Close.Get(), true);  // the player must always be able to leave
    }

    if (AdsShowManager* ads = AdsShowManager::Current()) ads->HideBanner();
    MusicManager::Instance().PlayShotMusic("Open", 1);
    OnComponentsFocused();
    GAEvent::IntoShop();
}

void UICoinShop::Update() {
    // Polled each frame, so a spent chance and a refill both show without a message. Exactly one
    // of VideoBtn and VideoCoinOff is wanted active at a time.
    const int chance = CoinVideoChanceMgr::CoinVideoLeftChance();
    SetText(VideoChanceText.Get(), std::to_string(chance));
    SetActive(VideoBtn.Get(), chance > 0);
    SetActive(VideoCoinOff.Get(), chance <= 0);
    SetText(VideoChanceRefleshTime.Get(), CoinVideoChanceMgr::Instance().LeftTimeStrFormat());
}

void UICoinShop::VideoReward() {
    // The balance must grow before the message goes out: FlyCoins caps each step at the saved
    // balance, so in the other order the counter could not rise.
    AddPlayerCoin(kVideoCoins);
    SendMsg(kPurchaseMsg, kCoinsKey, int(kVideoCoins));
    CoinVideoChanceMgr::SetCoinVideoLeftChance(std::max(0, CoinVideoChanceMgr::CoinVideoLeftChance() - 1));
    GAEvent::ShopRewardCompleted();
}

void UICoinShop::FlyCoins(int purchased) {
    PurchasedCoin = purchased;
    std::weak_ptr<UIBase> weak = weak_from_this();
    auto self = [weak]() -> UICoinShop* {
        auto alive = weak.lock();
        return alive ? static_cast<UICoinShop*>(alive.get()) : nullptr;
    };
    auto onCoin = [self] {
        UICoinShop* s = self();
        if (!s) return;
        // Summed in 64 bits so that the addition cannot overflow before the cap applies. With 100
        // shown and a gain of 70, the counter reads 102, 104 and so on, and stops at 170 at the
        // latest. PurchasedCoin is read at each landing, so a newer gain also sets the step for
        // coins still in the air.
        const int64_t next = int64_t(s->CurrentShowCoin) + CoinStep(s->PurchasedCoin);
        s->CurrentShowCoin = int(std::min<int64_t>(next, PlayerPrefsManager::PlayerCoin()));
        s->ShowCoin(s->CurrentShowCoin);
    };
    // Also when nothing can fly (the shop is closed, or its panel has no coin
    // node): the balance is simply up to date, and the block goes at once.
    auto onDone = [self] {
        if (UICoinShop* s = self()) {
            s->CurrentShowCoin = PlayerPrefsManager::PlayerCoin();
            s->ShowCoin(s->CurrentShowCoin);
        }
    };
    CoinItem::FlyInto(CoinAni.Get(), CoinBG.Get(), onCoin, onDone);
}

void UICoinShop::OnClick(engine::Node* node) {
    // The null test keeps a null node from matching a Close that was never bound.
    if (node && node == Close.Get()) {
        UIManager::HideUI(UITagType::UICoinShop);
        MusicManager::Instance().PlayShotMusic("Close", 1);
    }
}

void UICoinShop::OnHide() {
    if (engine::Node* panel = ThisPanel.Get()) panel->SetActive(false);
    // Brings back the banner that OnFocused hid.
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->StartBanner();
}

}  // namespace pawtrove
