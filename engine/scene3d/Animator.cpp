/*
 * Keeps the time of one playing clip. Start is the single place that makes a clip current;
 * enabling, triggers, Play and hand-overs go through it. Update feeds the frame time to Advance,
 * which wraps a looping clip and passes a finished one-shot's leftover time to the default clip.
 * The current clip is held by name and looked up afresh, so changes to clips_ leave no stale
 * pointer behind.
 */
#include "engine/scene3d/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"

namespace engine {

// Replacing in place keeps the clip's position, which matters because the first clip is the
// fallback default. Unusable lengths become 0, which the methods below test for before dividing.
void Animator::AddClip(AnimatorClip clip) {
    if (!std::isfinite(clip.length) || clip.length < 0) clip.length = 0;
    for (AnimatorClip& c : clips_)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimatorClip* Animator::FindClip(std::string_view name) const {
    for (const AnimatorClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animator::DefaultClip() const {
    static const std::string none;
    if (!default_.empty() && FindClip(default_)) return default_;
    return clips_.empty() ? none : clips_.front().name;
}

void Animator::ReportUnknown(std::string_view name) const {
    // Content problem (a model without the clip a script asks for); said once
    // per node name and clip, however often it is asked.
    const std::string where = GetNode() ? GetNode()->Name() : std::string("?");
    Resources::LogOnce("Animator on \"" + where + "\" has no clip \"" + std::string(name) + "\"");
}

void Animator::Start(const AnimatorClip& clip, float normalizedTime) {
    current_ = clip.name;
    loops_ = 0;
    const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    time_ = clip.length * t;
    // Play at 1 on a looping clip lands on 0, keeping its share in [0, 1); a one-shot stays at its
    // end and counts as finished.
    if (clip.loop && clip.length > 0 && time_ >= clip.length) time_ = 0;
}

void Animator::SetTrigger(std::string_view name) {
    const AnimatorClip* clip = FindClip(name);
    if (!clip) {
        ReportUnknown(name);
        return;
    }
    ++triggerCount_;
    if (history_.size() >= kHistoryLength) history_.erase(history_.begin());
    history_.emplace_back(name);
    if (clip->loop && current_ == clip->name) return;
    Start(*clip, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorClip* clip = FindClip(name);
    if (!clip) {
        ReportUnknown(name);
        return;
    }
    Start(*clip, normalizedTime);
}

float Animator::NormalizedTime() const {
    const AnimatorClip* clip = FindClip(current_);
    if (!clip) return 0;
    if (clip->length <= 0) return clip->loop ? 0 : 1;
    return std::min(time_ / clip->length, 1.0f);
}

bool Animator::IsFinished() const {
    const AnimatorClip* clip = FindClip(current_);
    return clip && !clip->loop && time_ >= clip->length;
}

void Animator::Advance(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    float left = dt * (std::isfinite(speed) && speed > 0 ? speed : 0);
    // A few hand-overs at most per step: one-shot -> default (which loops or holds).
    for (int guard = 0; guard < 4 && left > 0; ++guard) {
        const AnimatorClip* clip = FindClip(current_);
        if (!clip) return;
        if (clip->loop) {
            if (clip->length <= 0) return;
            time_ += left;
            // With length 0.5, time 0.25 and 1.0 left, the sum 1.25 gives 2 wraps and leaves 0.25.
            const float wraps = std::floor(time_ / clip->length);
            loops_ += int(wraps);
            time_ -= wraps * clip->length;
            if (time_ < 0 || time_ >= clip->length) time_ = 0;  // rounding at the edge
            return;
        }
        const float room = clip->length - time_;
        if (left < room) {
            time_ += left;
            return;
        }
        time_ = clip->length;
        // A 0.6 s clip at 0.5 with 0.25 left uses 0.1; the other 0.15 goes to the default clip on
        // the next pass.
        left -= std::max(room, 0.0f);
        const AnimatorClip* back = FindClip(DefaultClip());
        // A one-shot default clip would only hand over to itself, so it holds instead of
        // restarting.
        if (clip->hold || !back || back == clip) return;  // stays on the last frame
        Start(*back, 0);
    }
}

void Animator::OnEnable() {
    if (const AnimatorClip* clip = FindClip(DefaultClip()))
        Start(*clip, 0);
    else
        current_.clear();
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

}  // namespace engine
