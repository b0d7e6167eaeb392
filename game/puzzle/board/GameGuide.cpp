#include "game/puzzle/board/GameGuide.h"

#include "engine/tween/TweenManager.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

void GameGuide::Awake() {
    if (!HandTip) HandTip = GetNode()->Find("HandTip");
    if (!TextTip) TextTip = GetNode()->Find("TextTip");
    if (HandTip) handHome_ = HandTip->localPosition;
    if (TextTip) textHome_ = TextTip->localPosition;
    if (PlayerPrefsManager::CurrentLevel() >= 2) GetNode()->SetActive(false);
}

void GameGuide::OnEnable() {
    if (!HandTip || !TextTip) return;
    engine::KillTweensOf(HandTip.Get());
    engine::KillTweensOf(TextTip.Get());
    TextTip->SetActive(false);
    HandTip->localScale = {1, 1, 1};
    HandTip->localPosition = handHome_ - engine::Vec3{0, kSlide, 0};
    TextTip->localPosition = textHome_ + engine::Vec3{0, kSlide, 0};
    engine::Ref<engine::Node> hand = HandTip, text = TextTip;
    const engine::Vec3 textHome = textHome_;
    engine::DOLocalMove(HandTip.Get(), handHome_, kSlideTime).OnComplete([hand, text, textHome] {
        if (!hand || !text) return;
        text->SetActive(true);
        engine::DOScale(hand.Get(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::DOLocalMove(text.Get(), textHome, kSlideTime);
    });
}

void GameGuide::OnPointerClick(engine::PointerEventData&) {
    GetNode()->SetActive(false);
    GAEvent::TapGuideContinueEvent();
}

}  // namespace pawtrove
