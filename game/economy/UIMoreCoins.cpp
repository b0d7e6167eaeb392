/*
 * Grants coins for a watched video and flies them into the pop-up's own counter. Each show clears
 * the state flags, reads the allowance and the balance, and drops the root in; OnHide plays the
 * way out. A reward takes two steps: OnVideoRewarded saves the coins and the spent chance and
 * raises EnableFlyCoin, then Update starts the flight. EnableHideByBackKey and FlyingCoin together
 * hold the back key off during the drop-in and while coins fly.
 */
#include "game/economy/UIMoreCoins.h"

#include <algorithm>
#include <memory>

#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/CoinItem.h"
#include "game/economy/EconomyScreens.h"
#include "game/platform/MusicManager.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

constexpr float kPopTime = 0.35f;

void SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->GetComponent<engine::Text>()) t->text = text;
}

}  // namespace

void UIMoreCoins::RegisterScreen() {
    UIScreenRegistry::Register<UIMoreCoins>(UITagType::UIMoreCoins);
}

void UIMoreCoins::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    if (RewardAdBtnMgr* button = VideoButton()) {
        // Held weakly because the button keeps the delegate and may call it after the screen is
        // gone.
        std::weak_ptr<UIBase> self = weak_from_this();
        button->RewardDelegate = [self] {
            if (auto alive = self.lock()) static_cast<UIMoreCoins&>(*alive).OnVideoRewarded();
        };
    }
}

void UIMoreCoins::BindUIObjects() {
    Root = GetUIObject("Root");
    CoinAni = GetUIObject("CoinAni");
    GetCoinByVideo = GetUIObject("GetCoinByVideo");
    ChanceTip = GetUIObject("ChanceTip");
    LeftChance = GetUIObject("LeftChance");
    Close = BindClick("Close");
    CoinText = GetUIObject("CoinText");
    CoinBG = GetUIObject("CoinBG");
}

RewardAdBtnMgr* UIMoreCoins::VideoButton() const {
    engine::Node* node = GetCoinByVideo.Get();
    return node ? node->GetComponent<RewardAdBtnMgr>() : nullptr;
}

// Update does not poll the allowance, so this must be called after each change to it, as OnFocused
// and OnVideoRewarded do. At 0 the button stops responding.
void UIMoreCoins::RefreshChance() {
    const int chance = PlayerPrefsManager::VideoForCoinChance();
    SetText(LeftChance.Get(), std::to_string(chance));
    if (RewardAdBtnMgr* button = VideoButton()) button->EnableResponse = chance > 0;
}

void UIMoreCoins::ShowCoin(int coin) {
    SetText(CoinText.Get(), std::to_string(coin));
}

void UIMoreCoins::OnFocused() {
    MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    // Flags left from an earlier show could start a flight without a reward or keep the back key
    // blocked.
    EnableFlyCoin = false;
    FlyingCoin = false;
    EnableHideByBackKey = false;
    RefreshChance();
    CurShowCoin = PlayerPrefsManager::PlayerCoin();
    ShowCoin(CurShowCoin);
    if (engine::Node* root = Root.Get()) {
        // A drop-out still running from a quick close must not finish over the drop-in.
        engine::TweenManager::Main().KillTarget(root);
        std::weak_ptr<UIBase> self = weak_from_this();
        AnimationUtility::DownUpAnimation(root, kPopTime, [self] {
            if (auto alive = self.lock()) static_cast<UIMoreCoins&>(*alive).EnableHideByBackKey = true;
        }).SetUpdate(true);
    } else {
        // With no root there is no animation whose end could enable the back key, so it is enabled
        // at once.
        EnableHideByBackKey = true;
    }
    OnComponentsFocused();
}

void UIMoreCoins::OnVideoRewarded() {
    AddPlayerCoin(kVideoCoins);
    // Never below 0, even from a damaged store.
    PlayerPrefsManager::SetVideoForCoinChance(std::max(0, PlayerPrefsManager::VideoForCoinChance() - 1));
    // Reads the allowance back from the store, so it has to follow the line that saves it.
    RefreshChance();
    EnableFlyCoin = true;
}

void UIMoreCoins::Update() {
    if (EnableFlyCoin) {
        // Cleared before the flight starts, so one request gives one flight; two rewards before
        // the same Update share it.
        EnableFlyCoin = false;
        FlyCoins();
    }
    // The back key counts only while this pop-up is the top screen, so a press meant for a screen
    // above does not close it too.
    if (EnableHideByBackKey && !FlyingCoin && UIManager::TopUI() == UITagType::UIMoreCoins &&
        engine::Device::BackPressedThisFrame())
        UIManager::HideUI(UITagType::UIMoreCoins);
}

void UIMoreCoins::FlyCoins() {
    // Set before FlyInto, because onReleased can run inside that call; set afterwards, the flag
    // would stay true and block the back key.
    FlyingCoin = true;
    std::weak_ptr<UIBase> weak = weak_from_this();
    auto self = [weak]() -> UIMoreCoins* {
        auto alive = weak.lock();
        return alive ? static_cast<UIMoreCoins*>(alive.get()) : nullptr;
    };
    auto onCoin = [self] {
        UIMoreCoins* s = self();
        if (!s) return;
        // With 100 shown and 300 saved, the counter reads 113, 126 and so on; the fifteenth coin
        // gives 295, and the sixteenth would give 308 but is held at 300. The 64-bit sum cannot
        // overflow before that cap.
        const int64_t next = int64_t(s->CurShowCoin) + kCoinsPerFlyingCoin;
        s->CurShowCoin = int(std::min<int64_t>(next, PlayerPrefsManager::PlayerCoin()));
        s->ShowCoin(s->CurShowCoin);
        MusicManager::Instance().PlayShotMusic("GetCoin", 1);
    };
    auto onDone = [self] {
        // Ends on the saved balance however many coins landed, even if none did.
        if (UIMoreCoins* s = self()) {
            s->CurShowCoin = PlayerPrefsManager::PlayerCoin();
            s->ShowCoin(s->CurShowCoin);
        }
    };
    // The back key waits until the block is released, even if nothing flew
    // (no coin node in the panel: then at once).
    auto onReleased = [self] {
        if (UIMoreCoins* s = self()) s->FlyingCoin = false;
    };
    CoinItem::FlyInto(CoinAni.Get(), CoinBG.Get(), onCoin, onDone, onReleased);
}

void UIMoreCoins::OnClick(engine::Node* node) {
    if (node && node == Close.Get()) UIManager::HideUI(UITagType::UIMoreCoins);
}

void UIMoreCoins::OnHide() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    engine::Node* root = Root.Get();
    // Shown again while dropping out, the panel stays.
    std::function<void()> hidePanel = PanelHider();
    if (!root) {
        hidePanel();
        return;
    }
    // A drop-in still running would pull the root against the drop-out.
    engine::TweenManager::Main().KillTarget(root);
    AnimationUtility::UpDownAnimation(root, kPopTime, hidePanel).SetUpdate(true);
}

}  // namespace pawtrove
