#include "engine/backends/sdl/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Ms(FramePacer::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    framesPerSecond = std::max(0, framesPerSecond);
    if (framesPerSecond == fps_) return;
    fps_ = framesPerSecond;
    scheduled_ = false;  // a new rate starts its own schedule
}

void FramePacer::SetSwapMayWait(bool mayWait) {
    swapMayWait_ = mayWait;
    swap_ = mayWait ? Swap::Unknown : Swap::DoesNotPace;
    swapMs_.clear();
    intervalMs_.clear();
    scheduled_ = false;
}

FramePacer::Clock::duration FramePacer::Period() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
}

FramePacer::Clock::time_point FramePacer::Due(Clock::time_point now) {
    if (fps_ <= 0 || swap_ != Swap::DoesNotPace) {
        scheduled_ = false;
        return now;
    }
    Clock::time_point due = scheduled_ ? lastDue_ + Period() : now;
    // Late: show it now and count the next period from here.
    if (due < now) due = now;
    lastDue_ = due;
    scheduled_ = true;
    return due;
}

void FramePacer::Presented(Clock::time_point begin, Clock::time_point end) {
    const bool hadOne = presentedBefore_;
    const Clock::time_point previous = lastPresent_;
    presentedBefore_ = true;
    lastPresent_ = end;
    if (swap_ != Swap::Unknown) return;
    // The first present has no interval before it; it also carries the
    // first frame's uploads, so the probe starts with the second.
    if (!hadOne) return;
    swapMs_.push_back(Ms(end - begin));
    intervalMs_.push_back(Ms(end - previous));
    if (int(intervalMs_.size()) < kProbeFrames) return;
    const double interval = Median(intervalMs_), swap = Median(swapMs_);
    const double periodMs = fps_ > 0 ? 1000.0 / fps_ : 0;
    // A swap that waits for the display takes much of each frame; if frames
    // still come quicker than the target (a fast display), pace them too.
    const bool waits = interval > 0 && swap >= 0.25 * interval;
    swap_ = waits && interval >= 0.9 * periodMs ? Swap::Paces : Swap::DoesNotPace;
    swapMs_.clear();
    intervalMs_.clear();
}

}  // namespace engine
