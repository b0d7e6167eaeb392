/*
 * Runs the first-level hint overlay: a hand slides in, then a text appears and slides in while the
 * hand pulses until a tap closes it. Awake records the resting places that OnEnable animates
 * toward, so it has to run first. Closing goes through SetActive, which leads to OnDisable and
 * stops the animation.
 */
#include "game/puzzle/board/GameGuide.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

void GameGuide::Awake() {
    if (!HandTip) HandTip = GetNode()->Find("HandTip");
    if (!TextTip) TextTip = GetNode()->Find("TextTip");
    if (HandTip) {
        handHome_ = HandTip->localPosition;
        handScale_ = HandTip->localScale;
    }
    if (TextTip) textHome_ = TextTip->localPosition;
    // The whole overlay takes the touch, whatever its look is made of.
    if (auto* graphic = GetNode()->GetComponent<engine::Graphic>()) {
        graphic->raycastTarget = true;
    } else {
        auto* catcher = GetNode()->AddComponent<engine::Image>();
        // Fully transparent, so it adds a touch area without changing the look.
        catcher->color = {1, 1, 1, 0};
    }
    // CurrentLevel is 2 or more once level 1 is won or skipped, and the hint is then no longer
    // needed.
    if (PlayerPrefsManager::CurrentLevel() >= 2) GetNode()->SetActive(false);
}

void GameGuide::OnEnable() {
    if (!HandTip || !TextTip) return;
    engine::KillTweensOf(HandTip.Get());
    engine::KillTweensOf(TextTip.Get());
    TextTip->SetActive(false);
    HandTip->localScale = handScale_;
    // The hand starts kSlide under its resting place and the text kSlide over its own, so they
    // move in from opposite sides.
    HandTip->localPosition = handHome_ - engine::Vec3{0, kSlide, 0};
    TextTip->localPosition = textHome_ + engine::Vec3{0, kSlide, 0};
    engine::Ref<engine::Node> hand = HandTip, text = TextTip;
    const engine::Vec3 textHome = textHome_, handScale = handScale_;
    engine::DOLocalMove(HandTip.Get(), handHome_, kSlideTime).OnComplete([hand, text, textHome, handScale] {
        if (!hand || !text) return;
        text->SetActive(true);
        // Loops without end, so only killing the tween stops it.
        engine::DOScale(hand.Get(), handScale * kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo);
        engine::DOLocalMove(text.Get(), textHome, kSlideTime);
    });
}

void GameGuide::OnDisable() {
    // A hidden overlay keeps nothing running; the next show starts afresh.
    if (HandTip) {
        engine::KillTweensOf(HandTip.Get());
        // The kill can catch the hand in mid-pulse, so its size is put back; OnEnable resets the
        // positions.
        HandTip->localScale = handScale_;
    }
    if (TextTip) engine::KillTweensOf(TextTip.Get());
}

void GameGuide::OnPointerClick(engine::PointerEventData&) {
    GetNode()->SetActive(false);
    GAEvent::TapGuideContinueEvent();
}

}  // namespace pawtrove
