/*
 * Keeps a coin label in step with the saved balance and runs the flight of coins into a counter.
 * FlyInto ties the input mask, the per-coin callback and the closing callbacks to one animation,
 * so that the mask it requests is cancelled once on either path.
 */
#include "game/economy/CoinItem.h"

#include <string>

#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/AnimationExtend.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void CoinItem::UpdateCoin() {
    if (engine::Text* text = CoinText.Get()) text->text = std::to_string(PlayerPrefsManager::PlayerCoin());
}

void CoinItem::OnEnable() {
    Claim(this);
    UpdateCoin();
}

void CoinItem::Start() {
    if (!EnableClick) return;
    engine::Ref<CoinItem> self(this);
    // The handler holds a Ref and tests it, so a touch that arrives after the counter has gone
    // does nothing.
    UIEventManager::Get(GetNode())->OnClick = [self](engine::Node*) {
        if (self) UIManager::ShowUI(UITagType::UIMoreCoins);
    };
}

void CoinItem::PulseBackground(engine::Node* bg) {
    constexpr float kPulseTime = 0.05f;
    if (!bg) return;
    // Coins can land faster than the 0.1 second pulse lasts. The running pulse is dropped first,
    // and as both scales are absolute, a restarted pulse still ends at 1.0. SetTarget below is
    // what lets KillTarget find it.
    engine::TweenManager::Main().KillTarget(bg);
    engine::Sequence()
        .Append(engine::DOScale(bg, 1.1f, kPulseTime))
        .Append(engine::DOScale(bg, 1.0f, kPulseTime))
        .SetTarget(bg)
        .SetUpdate(true);
}

void CoinItem::FlyInto(engine::Node* from, engine::Node* counter, std::function<void()> landed,
                       std::function<void()> finished, std::function<void()> released) {
    constexpr float kReleaseDelay = 0.2f;
    UIMaskManager::RequestMask();
    VTransform target;
    target.position = CoinAnimation::FlightPosition(counter);
    engine::Ref<engine::Node> pulsed(counter);
    auto onCoin = [pulsed, landed] {
        PulseBackground(pulsed.Get());
        if (landed) landed();
    };
    auto release = [released] {
        UIMaskManager::CancelMask();
        if (released) released();
    };
    auto onEnd = [finished, release] {
        if (finished) finished();
        engine::DelayedCall(kReleaseDelay, release);
    };
    // When PlayAni accepts the flight, onEnd does the closing work; otherwise the same steps run
    // here, without the delay.
    if (AnimationExtend::PlayAni(from, {}, target, onEnd, onCoin)) return;
    if (finished) finished();
    release();
}

}  // namespace pawtrove
