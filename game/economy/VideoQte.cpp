/*
 * Swings a needle and turns its x distance from the middle into a reward multiplier. Awake finds
 * the middle from the end nodes, PlayQTEAni starts the loop, Update refreshes the rate while it
 * runs, and StopQTEAni fixes it. PlayingQte has to be true while swing_ runs, since OnDisable ends
 * the swing only then.
 */
#include "game/economy/VideoQte.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace pawtrove {

int32_t VideoQte::RateForDistance(float distance) const {
    const float d = std::fabs(distance);
    // The first match wins, so the lengths must ascend. Limits are inclusive: 45 pays 4, 46 pays
    // 3, and 120 matches none and pays the last rate, 2.
    for (size_t i = 0; i < EachAreaLength.size(); ++i)
        if (EachAreaLength[i] >= d) return EachAreaRate[i];
    return EachAreaRate.back();
}

int32_t VideoQte::RateUnderNeedle() const {
    const engine::Node* needle = QTEZhiZhen.Get();
    // Without a needle the last rate stands.
    return needle ? RateForDistance(needle->localPosition.x - MidPosition.x) : CurrentVideoRate;
}

void VideoQte::Awake() {
    if (StartPoint && EndPoint) MidPosition = (StartPoint->localPosition + EndPoint->localPosition) * 0.5f;
    CurrentVideoRate = RateUnderNeedle();
}

void VideoQte::OnEnable() {
    if (QTEZhiZhen) QTEZhiZhen->localPosition = MidPosition;
}

void VideoQte::OnDisable() {
    // A hidden scale keeps nothing running; the next show starts from the middle.
    if (PlayingQte) {
        swing_.Kill();
        PlayingQte = false;
    }
}

void VideoQte::PlayQTEAni() {
    engine::Node* needle = QTEZhiZhen.Get();
    if (!needle || !StartPoint || !EndPoint) {
        engine::Log::Warning("VideoQte on \"" + GetNode()->Name() +
                             "\": needle or end points not set; no swing");
        return;
    }
    swing_.Kill();
    // The pulse from StopQTEAni is not part of swing_, so it is ended separately before the scale
    // is reset.
    engine::KillTweensOf(needle);
    needle->localScale = {1, 1, 1};
    PlayingQte = true;
    swing_ = engine::Sequence();
    swing_
        .Append(
            engine::DOLocalMove(needle, EndPoint->localPosition, kSwingTime).SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOLocalMove(needle, StartPoint->localPosition, kSwingTime)
                    .SetEase(engine::Ease::InOutQuad))
        .SetLoops(-1)
        .SetTarget(needle);
}

void VideoQte::StopQTEAni() {
    PlayingQte = false;
    swing_.Kill();
    // Read after the kill, so the rate matches where the needle rests.
    CurrentVideoRate = RateUnderNeedle();
    engine::Node* needle = QTEZhiZhen.Get();
    if (!needle) return;
    engine::Sequence()
        .Append(engine::DOScale(needle, kPulseScale, kPulseUpTime))
        .Append(engine::DOScale(needle, 1.0f, kPulseDownTime))
        .SetTarget(needle);
}

void VideoQte::Update() {
    if (PlayingQte) CurrentVideoRate = RateUnderNeedle();
}

}  // namespace pawtrove
