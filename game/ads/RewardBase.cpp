/*
 * Connects a click to a rewarded video: Start installs the hook and OnClick asks the ad manager
 * afresh each time.
 */
#include "game/ads/RewardBase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/ui/UIEventManager.h"

namespace pawtrove {

bool HookRewardButtonClick(engine::Component& owner, bool isButtonSelf, std::function<void()> onClick) {
    // The Ref is tested at every click, because onClick may hold a raw this, as the one from Start
    // does.
    engine::Ref<engine::Component> self(&owner);
    auto guarded = [self, fn = std::move(onClick)] {
        if (self) fn();
    };
    engine::Node* node = owner.GetNode();
    if (!isButtonSelf) {
        // This assigns the relay's single OnClick, whereas the Button below gains one more
        // listener.
        UIEventManager::Get(node)->OnClick = [guarded](engine::Node*) { guarded(); };
        return true;
    }
    auto* button = node->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning(std::string(owner.TypeName()) + " on \"" + node->Name() +
                             "\": no Button to hook");
        return false;
    }
    button->onClick.AddListener(guarded);
    return true;
}

void RewardBase::Start() {
    HookRewardButtonClick(*this, IsButtonSelf, [this] { OnClick(); });
}

void RewardBase::OnClick() {
    // Runs before readiness is known, so it fires even when no video follows.
    if (ClickDelegate) ClickDelegate();
    AppLovinAdMgr& ads = AppLovinAdMgr::Instance();
    RewardAdReady = ads.IsRewardVideoReady();
    if (!RewardAdReady) return;
    // Must be set before the show, so the reward action is in place while the video runs.
    ads.EventRewarded = RewardDelegate;
    ads.ShowRewardedAd();
}

}  // namespace pawtrove
