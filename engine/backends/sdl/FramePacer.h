#pragma once
// Holds the window's presents to a steady rate, timed against the
// presentation clock rather than against the start of each frame:
//
// - The next present is due one period after the last one was due, so a
//   frame slower or quicker than the one before does not move its present,
//   and waking a little late from a sleep does not add up over the frames.
// - A frame that is ready only after its present was due is shown at once
//   and the schedule starts again from it: no quick frames to catch up.
// - Where the buffer swap itself waits for the display (vertical sync at
//   the target rate or slower), the swap sets the pace and the pacer does
//   not wait as well. It finds out from the first frames, shown unpaced:
//   the swap waits when it takes a large share of a frame and frames come
//   no quicker than the target.
//
// The caller asks Due() just before the swap, waits until the answer, swaps
// and reports the swap with Presented(). Plain logic on given times, so it
// can be tested without a clock.
#include <chrono>
#include <vector>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    // Frames shown unpaced at first to see whether the swap waits.
    static constexpr int kProbeFrames = 30;

    // Presents a second; 0 or less: no pacing at all.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return fps_; }
    // Whether the swap may wait for the display (vertical sync asked for and
    // accepted). Without it the pacer paces from the first frame.
    void SetSwapMayWait(bool mayWait);
    // When to present the frame that is ready at `now` (`now` itself: at once).
    Clock::time_point Due(Clock::time_point now);
    // The swap began at `begin` and returned at `end`.
    void Presented(Clock::time_point begin, Clock::time_point end);
    // The swap was found to set the pace (after the probe frames).
    bool SwapPaces() const { return swap_ == Swap::Paces; }
    // Whether Due() may hold a frame back: a target, and no swap that paces.
    bool Holds() const { return fps_ > 0 && swap_ == Swap::DoesNotPace; }

  private:
    enum class Swap { Unknown, Paces, DoesNotPace };
    Clock::duration Period() const;

    int fps_ = 0;
    bool swapMayWait_ = false;
    Swap swap_ = Swap::DoesNotPace;
    bool scheduled_ = false;
    Clock::time_point lastDue_{};
    // The probe: swap times and present-to-present intervals.
    bool presentedBefore_ = false;
    Clock::time_point lastPresent_{};
    std::vector<double> swapMs_, intervalMs_;
};

}  // namespace engine
