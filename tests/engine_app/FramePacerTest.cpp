// The window's frame pacing on a simulated clock: presents keep to one slot
// every 1/60 s whatever each frame's work, a late frame is shown at once
// without a burst after it, sleeping a little long never adds up, and a
// swap that waits for the display is left to set the pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/backends/sdl/FramePacer.h"

using namespace engine;
using Clock = FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

namespace {

Clock::duration Millis(double ms) {
    return std::chrono::duration_cast<Clock::duration>(Ms(ms));
}

constexpr double kPeriod = 1000.0 / 60;

// Runs frames back to back as the game's loop does: the frame's work, then
// the present, which waits for the pacer's slot (waking `oversleep` ms late)
// and then swaps. `swap(ready)` gives when a swap begun at `ready` returns.
// Returns the times of the presents, in ms from the start.
struct Sim {
    FramePacer pacer;
    std::function<double(int)> work = [](int) { return 5.0; };
    std::function<double(int)> oversleep = [](int) { return 0.0; };
    std::function<double(double)> swap = [](double at) { return at + 0.2; };

    std::vector<double> Run(int frames) {
        std::vector<double> presents;
        const Clock::time_point t0{};
        double now = 0;
        for (int i = 0; i < frames; ++i) {
            now += work(i);
            const Clock::time_point ready = t0 + Millis(now);
            const double due = Ms(pacer.Due(ready) - t0).count();
            if (due > now) now = due + oversleep(i);
            const double begin = now;
            now = swap(begin);
            pacer.Presented(t0 + Millis(begin), t0 + Millis(now));
            presents.push_back(now);
        }
        return presents;
    }
};

std::vector<double> Intervals(const std::vector<double>& presents, size_t from = 1) {
    std::vector<double> out;
    for (size_t i = std::max<size_t>(from, 1); i < presents.size(); ++i)
        out.push_back(presents[i] - presents[i - 1]);
    return out;
}

TEST(FramePacer, PresentsKeepToTheirSlotsWhateverEachFramesWorkAndOversleepDoesNotAddUp) {
    // Work that swings between 1 and 14 ms from frame to frame, and sleeps
    // that wake up to 0.9 ms late: every present still lands within that
    // lateness of its slot, and 600 frames span exactly 599 periods.
    Sim sim;
    sim.pacer.SetTargetFrameRate(60);
    sim.work = [](int i) { return i % 2 ? 14.0 : 1.0 + (i % 7); };
    sim.oversleep = [](int i) { return 0.1 * (i % 10); };
    const std::vector<double> presents = sim.Run(600);
    for (double interval : Intervals(presents)) {
        EXPECT_GT(interval, kPeriod - 1.0);
        EXPECT_LT(interval, kPeriod + 1.0);
    }
    EXPECT_NEAR(presents.back() - presents.front(), 599 * kPeriod, 1.0) << "the schedule drifted";
}

TEST(FramePacer, ALateFrameIsShownAtOnceAndTheScheduleStartsAgainFromIt) {
    Sim sim;
    sim.pacer.SetTargetFrameRate(60);
    sim.work = [](int i) { return i == 10 ? 40.0 : 4.0; };
    const std::vector<double> presents = sim.Run(20);
    const std::vector<double> intervals = Intervals(presents);
    // Frame 10 is ready 40 ms after frame 9's present and is shown then.
    EXPECT_NEAR(intervals[9], 40.0 + 0.2, 1e-3);
    // No catching up: the next ones come a full period apart again.
    for (size_t i = 10; i < intervals.size(); ++i)
        EXPECT_NEAR(intervals[i], kPeriod, 1e-3) << "interval " << i;
}

TEST(FramePacer, WithoutATargetFramesGoAsTheyCome) {
    Sim sim;
    sim.pacer.SetTargetFrameRate(0);
    for (double interval : Intervals(sim.Run(20))) EXPECT_NEAR(interval, 5.2, 1e-3);
}

TEST(FramePacer, ASwapThatWaitsForTheDisplaySetsThePaceOnlyAtOrBelowTheTarget) {
    // The swap as three displays give it: Xvfb's returns at once; a 60 Hz
    // and a 144 Hz display's wait for the next vertical blank.
    auto vblank = [](double hz) {
        return [hz](double at) {
            const double period = 1000.0 / hz;
            return (std::floor(at / period) + 1) * period;
        };
    };
    struct Case {
        const char* what;
        std::function<double(double)> swap;
        bool swapPaces;
        double jitter;  // how far one interval may stray from 1/60 s after the probe
    } cases[] = {
        {"swap does not wait", [](double at) { return at + 0.2; }, false, 1e-3},
        {"60 Hz display", vblank(60), true, 1e-3},
        // Our slot, then the display's next blank: 2 or 3 blanks a frame.
        {"144 Hz display, held to 60", vblank(144), false, 1000.0 / 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        sim.pacer.SetTargetFrameRate(60);
        sim.pacer.SetSwapMayWait(true);
        sim.swap = c.swap;
        const std::vector<double> presents = sim.Run(FramePacer::kProbeFrames + 61);
        EXPECT_EQ(sim.pacer.SwapPaces(), c.swapPaces);
        const std::vector<double> paced = Intervals(presents, FramePacer::kProbeFrames + 2);
        for (double interval : paced) EXPECT_NEAR(interval, kPeriod, c.jitter);
        double sum = 0;
        for (double interval : paced) sum += interval;
        EXPECT_NEAR(sum / double(paced.size()), kPeriod, 0.5) << "60 a second on average";
    }
}

}  // namespace
