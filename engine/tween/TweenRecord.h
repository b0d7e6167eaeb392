#pragma once
// Internal to the tweening library: one tween as the manager stores it.
// Game code uses TweenHandle and never sees this.
//
// The record keeps what every frame reads together (state, clock, start and
// end vectors, node pointer and the target's life record); what only some
// tweens need (callbacks, generic accessor, path, sequence timeline) sits
// behind one pointer that stays null for a bare transform tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Node;

enum class TweenKind : uint8_t {
    Timer,  // no value: delayed calls, sequence callbacks, fallbacks for bad input
    LocalMove,
    WorldMove,
    LocalAxis,
    LocalScale,
    LocalRotate,
    Path,
    Value,
    Sequence,
};

enum class TweenState : uint8_t {
    Free,       // slot unused
    Alive,      // waiting, running or paused (inside a sequence: not done with this run)
    Completed,  // ran to its end (inside a sequence: done with this run of the sequence)
    Killed,     // killed or dead with its target (inside a sequence: silenced for good)
};

enum TweenCallbackId { kOnStart, kOnUpdate, kOnStepComplete, kOnComplete, kCallbackCount };

struct SequenceChild {
    uint32_t slot;
    float start;      // on the sequence's timeline
    float full;       // delay + all runs
    float lastLocal;  // the child's local time the timeline last brought it to
};

struct SequenceData {
    std::vector<SequenceChild> children;  // sorted by start when the sequence starts
    float duration = 0;                   // one run of the timeline
    float lastStart = 0;                  // where Join puts the next child
    float lastPosition = 0;               // timeline position of the last visit
    bool replayPending = false;           // a new forward run must first rewind the children
};

struct PathData {
    std::vector<Vec3> waypoints;  // as given, the start point is added when the tween starts
    int resolution = 10;
    bool world = true;
    CatmullRomPath path;
};

struct TweenExtra {
    std::function<void()> callbacks[kCallbackCount];
    // Bumped whenever a callback is set, so a callback that replaces or
    // clears itself while running is not put back afterwards.
    uint32_t callbackVersion = 0;
    std::unique_ptr<ValueAccessor> accessor;
    std::unique_ptr<PathData> path;
    std::unique_ptr<SequenceData> sequence;
};

struct TweenRecord {
    uint32_t generation = 1;
    uint32_t parent = 0xffffffffu;  // owning sequence's slot, if any
    TweenKind kind = TweenKind::Timer;
    TweenState state = TweenState::Free;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;  // LocalAxis: 0 x, 1 y, 2 z
    bool unscaled = false;
    bool paused = false;
    bool relative = false;
    bool delayDone = false;
    bool started = false;
    bool captured = false;   // start values read (kept across a sequence's replays)
    bool inAdvance = false;  // a root being stepped right now
    bool pendingComplete = false;
    bool completing = false;
    bool hasId = false;
    float delay = 0;
    float duration = 0;
    float delayElapsed = 0;
    float position = 0;  // time into the current run
    int loops = 1;       // -1: endless
    int completedLoops = 0;
    int id = 0;
    Vec3 from{};
    Vec3 to{};
    Node* node = nullptr;
    std::shared_ptr<ObjectLife> life;  // the target; null for tweens bound to nothing
    std::unique_ptr<TweenExtra> extra;

    TweenExtra& Extra() {
        if (!extra) extra = std::make_unique<TweenExtra>();
        return *extra;
    }
    // The bound object exists (or nothing is bound).
    bool TargetAlive() const { return !life || life->object != nullptr; }
    // Node shortcuts and To() tweens have their target fixed by what they write.
    bool HasFixedTarget() const { return kind != TweenKind::Timer && kind != TweenKind::Sequence; }
};

}  // namespace engine
