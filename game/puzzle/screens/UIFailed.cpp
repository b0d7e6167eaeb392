/*
 * Offers two ways back into play after a loss. RestartBtn starts the saved current level again
 * straight from the click, while a video reward only raises EnableSkip and Update carries out the
 * skip. Both prepare the level in PlayMgr before UIPlay is shown, because that screen reads its
 * state from there on focus.
 */
#include "game/puzzle/screens/UIFailed.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/screens/UICompleted.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UIFailed::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::PrePlaced)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    if (root_) {
        // Uses the win screen's rule, so both end screens shrink alike; applied once, as it
        // multiplies the template's scale.
        const float s = UICompleted::RootScale(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
        root_->localScale = root_->localScale * s;
    }
}

void UIFailed::BindUIObjects() {
    EmojTrf = GetUIObject("FailedImage");
    BindClick("RestartBtn");
    failedText_ = GetUIObject("FailedText");
    gameCoinText_ = GetUIObject("GameCoinText");
    root_ = GetUIObject("Root");
    engine::Node* video = GetUIObject("SkipByVideo");
    if (auto* button = video ? video->GetComponent<RewardAdBtnMgr>() : nullptr) {
        // The advert may finish after the screen is gone; the weak pointer then makes the reward a
        // no-op.
        std::weak_ptr<UIBase> weak = weak_from_this();
        // The advert's reward arrives from the ad service; the skip itself
        // waits for this screen's next frame.
        button->RewardDelegate = [weak] {
            if (auto s = std::static_pointer_cast<UIFailed>(weak.lock())) s->EnableSkip = true;
        };
    } else if (video) {
        engine::Log::Warning("UIFailed: \"SkipByVideo\" has no RewardAdBtnMgr; no rewarded skip");
    }
}

void UIFailed::OnFocused() {
    if (auto* t = failedText_ ? failedText_->GetComponent<engine::Text>() : nullptr)
        t->text = LanguageMgr::Instance().GetLanguageStrByEnglishStr("Almost!");
    squash_.Kill();
    if (engine::Node* faces = EmojTrf.Get()) {
        // With no faces the pick is -1, which avoids drawing from an empty range.
        const int pick = faces->ChildCount() > 0 ? engine::Random::Range(0, faces->ChildCount()) : -1;
        for (int i = 0; i < faces->ChildCount(); ++i) faces->Child(i)->SetActive(i == pick);
        // The killed loop can stop in mid-squash, so the new one starts from full size. One pass
        // takes 2 x 0.72 = 1.44 s and repeats until OnHide or the next focus kills it.
        faces->localScale = {1, 1, 1};
        squash_ = engine::Sequence();
        squash_.Append(engine::DOScale(faces, engine::Vec3{1.06f, 0.94f, 1}, kSquashTime))
            .Append(engine::DOScale(faces, 1.0f, kSquashTime))
            .SetLoops(-1)
            .SetTarget(faces);
    }
    ShowBalance();
    // Drops a reward flag left from an earlier visit, which would otherwise skip this level
    // unasked.
    EnableSkip = false;
    UIMaskManager::ForceCancelMask();
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->ShowInterstitialInFailed();
    OnComponentsFocused();
    GAEvent::LevelEventFailed(PlayMgr::Instance().PlayingLevel);
}

void UIFailed::OnRefocused() {
    ShowBalance();
    OnComponentsRefocused();
}

void UIFailed::ShowBalance() {
    if (auto* t = gameCoinText_ ? gameCoinText_->GetComponent<engine::Text>() : nullptr)
        t->text = std::to_string(PlayerPrefsManager::PlayerCoin());
}

void UIFailed::Update() {
    if (!EnableSkip) return;
    // Cleared before the screens change, so one reward skips one level.
    EnableSkip = false;
    UIManager::HideUI(UITagType::UIFailed);
    PlayMgr::Instance().Skip();
    UIManager::ShowUI(UITagType::UIPlay);
}

void UIFailed::OnClick(engine::Node* node) {
    if (!node || node->Name() != "RestartBtn") return;
    FlurryMgr::TapReturn(PlayMgr::Instance().PlayingLevel);
    // The loss has not changed which level is played: the saved current level is used, and it is
    // set up before UIPlay takes focus.
    PlayMgr::Instance().Play(PlayerPrefsManager::CurrentLevel());
    UIManager::HideUI(UITagType::UIFailed);
    UIManager::ShowUI(UITagType::UIPlay);
}

void UIFailed::OnHide() {
    // The loop never ends by itself and would go on moving a hidden face.
    squash_.Kill();
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->StartBanner();
    if (ThisPanel) ThisPanel->SetActive(false);
}

}  // namespace pawtrove
