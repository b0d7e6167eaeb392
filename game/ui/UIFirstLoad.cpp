/*
 * Runs the loading screen as a chain of timers and tweens started by one focus call. OnCreate
 * binds the panel's nodes and starts the level; OnFocused then waits, fades the cover and hands
 * over to StartBar, whose completion swaps this screen for the play screen through UIManager. The
 * advert timer runs beside this chain and does not hold it up.
 */
#include "game/ui/UIFirstLoad.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AppOpenManager.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UIFirstLoad::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    PlayMgr::Instance().Play(PlayerPrefsManager::CurrentLevel());
}

void UIFirstLoad::BindUIObjects() {
    loadContent_ = GetUIObject("LoadContent");
    sliderRate_ = GetUIObject("SliderRate");
    logoIcon_ = GetUIObject("LogoIcon");
    maskBG_ = GetUIObject("MaskBG");
    // The loading view waits for the bar.
    if (loadContent_) loadContent_->SetActive(false);
}

void UIFirstLoad::OnFocused() {
    // The delayed steps hold only a weak pointer, so they do not keep the screen alive, and they
    // return early once it is destroyed.
    std::weak_ptr<UIBase> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<UIFirstLoad>(weak.lock()); };

    engine::CanvasGroup* cover = maskBG_ ? maskBG_->GetComponent<engine::CanvasGroup>() : nullptr;
    engine::DelayedCall(kLogoTime, [self, cover = engine::Ref<engine::CanvasGroup>(cover)] {
        auto screen = self();
        if (!screen) return;
        // A template without the cover still hands over on time.
        engine::DOFade(cover.Get(), 1.0f, kCoverFadeTime).OnComplete([self] {
            auto s = self();
            if (!s) return;
            if (s->logoIcon_) s->logoIcon_->SetActive(false);
            if (s->maskBG_) s->maskBG_->SetActive(false);
            s->StartBar();
        });
    });

    // The flag is read before it is set below: the very first run reads 0 and skips the advert,
    // later ones read 1 and leave the choice to the remote setting.
    if (engine::PlayerPrefs::GetInt(kOpenAdKey, 0) == 1 && RemoteConfigMgr::ShowOpenAdRemoteConfig() == 1)
        engine::DelayedCall(kOpenAdTime, [] { AppOpenManager::Instance().ShowAdIfReady(); });
    engine::PlayerPrefs::SetInt(kOpenAdKey, 1);
    OnComponentsFocused();
}

void UIFirstLoad::StartBar() {
    if (loadContent_) loadContent_->SetActive(true);
    engine::Image* bar = sliderRate_ ? sliderRate_->GetComponent<engine::Image>() : nullptr;
    if (bar) bar->fillAmount = 0;
    engine::DOFillAmount(bar, 1.0f, kBarTime)
        .OnStart([] { FlurryMgr::OnFirstOpenBeforeLoad(); })
        .OnComplete([] {
            // Hidden before the next screen is shown: alone in the stack it is removed outright,
            // while hidden from below the top it would stay listed in UIStack.
            UIManager::HideUI(UITagType::UIFirstLoad);
            UIManager::ShowUI(UITagType::UIPlay);
        });
}

}  // namespace pawtrove
