/*
 * Runs tweens, timers and sequences from records kept in numbered slots, which handles reach by
 * slot and generation. Builders allocate a record and list it in roots_; adding it to a sequence
 * sets its parent, and from then on the parent steps it. Update steps the roots through Advance,
 * which waits out the delay, captures the start value, writes values and fires callbacks, while
 * AdvanceSequence passes time on to the children. Killing or completing only changes a record's
 * state. Compact releases the slots later, when no update or callback is on the stack, so
 * references to records stay valid while user code runs.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {

// Step meaning "run to the very end". Subtracting any finite delay or duration leaves it infinite,
// so Advance keeps finishing runs until the last one, and a non-finite position tells it that it
// is being completed.
constexpr float kForever = std::numeric_limits<float>::infinity();

// Returns a reference, so the same helper reads a component in Capture and writes it in Apply.
float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Durations and delays come from game code and tables; anything that is not
// a finite, non-negative number of seconds is reported and treated as 0.
float SanitizeSeconds(float seconds, const char* what, const char* field) {
    // The finite test comes first so that NaN and infinity are both refused. An infinite duration
    // would turn the position into NaN once kForever is stepped through it.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Warning(std::string("Tween: ") + what + " " + field + " " + Number(seconds) +
                 " is not a finite number of seconds >= 0; using 0");
    return 0.0f;
}

// Time never runs backwards, and an infinite frame time must not get in, because inside the
// stepping code infinity is reserved for completing a tween. Such a step becomes 0, which can
// still start a tween that has no delay.
float SanitizeDt(float dt) {
    return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
}

// Number of runs used for timing: loops 0 and 1 both give 1, 3 gives 3, and an endless loop counts
// as one run so that its length stays finite.
int Runs(const TweenRecord& t) {
    return t.loops < 0 ? 1 : std::max(1, t.loops);
}

// A sequence's own duration field stays 0; its length lives in SequenceData and grows as children
// are added.
float RunLength(const TweenRecord& t) {
    return t.kind == TweenKind::Sequence ? t.extra->sequence->duration : t.duration;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Main() {
    // Never destroyed (see the header); a reset of the process state kills
    // its tweens and delayed calls, so old handles read as finished.
    static TweenManager* main = [] {
        auto* m = new TweenManager();
        Globals::Join("engine::TweenManager::Main", [m] { m->KillAll(); });
        return m;
    }();
    return *main;
}

// ---- storage ------------------------------------------------------------

TweenRecord& TweenManager::Slot(uint32_t index) const {
    // The high bits of the index pick the chunk, the low bits the place in it. Chunks are separate
    // arrays that are never moved, so a TweenRecord& survives a callback that creates more tweens,
    // even when chunks_ itself reallocates.
    return chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
}

// Finds the record behind a handle, or null once the slot has been released or reused. A killed or
// completed record still resolves until Compact releases it, so callers that need a running tween
// must also ask IsLive.
TweenRecord* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slotCount_) return nullptr;
    TweenRecord& t = Slot(index);
    if (t.generation != generation || t.state == TweenState::Free) return nullptr;
    return &t;
}

// Takes a released slot if there is one, else the next fresh one, and lists it as a root. The
// generation is left as Release set it, which is what keeps old handles to a reused slot dead.
uint32_t TweenManager::Allocate(TweenKind kind, float duration, const char* what) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // The low bits are zero exactly when every existing chunk is full, the very first call
        // included.
        if ((slotCount_ & (kChunkSize - 1)) == 0)
            chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        index = slotCount_++;
    }
    TweenRecord& t = Slot(index);
    t.kind = kind;
    t.state = TweenState::Alive;
    t.duration = SanitizeSeconds(duration, what, "duration");
    roots_.push_back(index);
    return index;
}

// Empties a slot and, for a sequence, the slots of all its children, nested ones included. The
// slot is not reusable yet: it goes to releasedThisPass_, and Compact hands it to free_ at the
// end.
void TweenManager::Release(uint32_t index) {
    TweenRecord& t = Slot(index);
    // A child can be reached both through its sequence and through its own entry in roots_, so a
    // second visit must do nothing.
    if (t.state == TweenState::Free) return;
    if (t.kind == TweenKind::Sequence && t.extra && t.extra->sequence)
        for (const SequenceChild& c : t.extra->sequence->children) Release(c.slot);
    // Move the owning parts out first and let them die after the record is
    // reset: a captured object's destructor may well call back into us.
    std::unique_ptr<TweenExtra> extra = std::move(t.extra);
    std::shared_ptr<ObjectLife> life = std::move(t.life);
    // The new generation makes every handle to the old tween stale before the moved-out parts are
    // destroyed, so a destructor that uses such a handle finds nothing.
    uint32_t generation = t.generation + 1;
    if (generation == 0) generation = 1;  // 0 is never handed out
    t = TweenRecord{};
    t.generation = generation;
    releasedThisPass_.push_back(index);
}

// Releases finished and killed roots and closes the gaps in roots_ in place. Must not run while an
// update or callback is on the stack, since those hold references to records. busy_ is raised so
// that a destructor calling KillAll or Update cannot start a second pass inside this one.
void TweenManager::Compact() {
    ++busy_;
    size_t kept = 0;
    for (size_t r = 0; r < roots_.size(); ++r) {  // size re-read: a destructor may add tweens
        uint32_t index = roots_[r];
        TweenRecord& t = Slot(index);
        if (t.state == TweenState::Free) continue;  // went with its sequence
        if (t.parent != kNoSlot) continue;          // its sequence drives it now
        if (t.state == TweenState::Alive) {
            roots_[kept++] = index;
            continue;
        }
        Release(index);
    }
    roots_.resize(kept);
    // Slots become reusable only now. If a destructor could reuse a child's slot during the loop,
    // roots_ might list that slot twice, once from the old child and once from the new tween, and
    // the new tween would be stepped twice per update.
    free_.insert(free_.end(), releasedThisPass_.begin(), releasedThisPass_.end());
    releasedThisPass_.clear();
    --busy_;
}

TweenHandle TweenManager::HandleOf(uint32_t index) {
    return TweenHandle(this, index, Slot(index).generation);
}

// A root is live only while Alive. A child also counts as live when Completed, as long as every
// sequence above it is live, because a looping sequence may replay it; only being killed takes it
// out for good.
bool TweenManager::IsLive(const TweenRecord& t) const {
    if (t.parent == kNoSlot) return t.state == TweenState::Alive;
    if (t.state == TweenState::Killed || t.state == TweenState::Free) return false;
    return IsLive(Slot(t.parent));
}

TweenRecord& TweenManager::RootOf(TweenRecord& t) const {
    TweenRecord* r = &t;
    while (r->parent != kNoSlot) r = &Slot(r->parent);
    return *r;
}

// ---- builders -----------------------------------------------------------

TweenHandle TweenManager::MakeNodeTween(TweenKind kind, Node* node, Vec3 to, float duration, const char* what,
                                        int axis) {
    // Turning the kind into a timer keeps the length and the callbacks, and Capture and Apply
    // never touch the null node for that kind.
    if (!node) {
        Log::Warning(std::string("Tween: ") + what + " on a null node; it runs as a plain timer");
        kind = TweenKind::Timer;
    }
    uint32_t index = Allocate(kind, duration, what);
    TweenRecord& t = Slot(index);
    if (node) {
        t.node = node;
        // Holding the shared life record lets the tween notice that its node has died, and lets
        // KillTarget and IsTweening match tweens to an object by comparing its address.
        t.life = node->Life();
    }
    t.to = to;
    t.axis = uint8_t(axis);
    return HandleOf(index);
}

TweenHandle TweenManager::DOMove(Node* node, Vec3 to, float duration) {
    return MakeNodeTween(TweenKind::WorldMove, node, to, duration, "DOMove");
}
TweenHandle TweenManager::DOLocalMove(Node* node, Vec3 to, float duration) {
    return MakeNodeTween(TweenKind::LocalMove, node, to, duration, "DOLocalMove");
}
TweenHandle TweenManager::DOLocalMoveX(Node* node, float to, float duration) {
    // Single-axis tweens keep their value in the x component whichever axis they drive; the last
    // argument selects the component of the node's position.
    return MakeNodeTween(TweenKind::LocalAxis, node, {to, 0, 0}, duration, "DOLocalMoveX", 0);
}
TweenHandle TweenManager::DOLocalMoveY(Node* node, float to, float duration) {
    return MakeNodeTween(TweenKind::LocalAxis, node, {to, 0, 0}, duration, "DOLocalMoveY", 1);
}
TweenHandle TweenManager::DOLocalMoveZ(Node* node, float to, float duration) {
    return MakeNodeTween(TweenKind::LocalAxis, node, {to, 0, 0}, duration, "DOLocalMoveZ", 2);
}
TweenHandle TweenManager::DOScale(Node* node, Vec3 to, float duration) {
    return MakeNodeTween(TweenKind::LocalScale, node, to, duration, "DOScale");
}
TweenHandle TweenManager::DOScale(Node* node, float to, float duration) {
    return MakeNodeTween(TweenKind::LocalScale, node, {to, to, to}, duration, "DOScale");
}
TweenHandle TweenManager::DOLocalRotate(Node* node, Vec3 eulerDegrees, float duration) {
    return MakeNodeTween(TweenKind::LocalRotate, node, eulerDegrees, duration, "DOLocalRotate");
}

TweenHandle TweenManager::MakePathTween(Node* node, std::vector<Vec3> waypoints, float duration,
                                        int resolution, bool world) {
    const char* what = world ? "DOPath" : "DOLocalPath";
    if (resolution < 1) {
        Log::Warning(std::string("Tween: ") + what + " resolution " + std::to_string(resolution) +
                     " is below 1; using 1");
        resolution = 1;
    }
    if (node && waypoints.empty())
        Log::Warning(std::string("Tween: ") + what + " without way-points; the node stays where it is");
    TweenHandle h = MakeNodeTween(TweenKind::Path, node, {}, duration, what);
    TweenRecord& t = Slot(h.index_);
    // With a null node the kind has become a timer, which needs no path data.
    if (t.kind == TweenKind::Path) {
        auto path = std::make_unique<PathData>();
        path->waypoints = std::move(waypoints);
        path->resolution = resolution;
        path->world = world;
        t.Extra().path = std::move(path);
    }
    return h;
}

TweenHandle TweenManager::DOPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution,
                                 PathMode) {
    return MakePathTween(node, std::move(waypoints), duration, resolution, true);
}
TweenHandle TweenManager::DOLocalPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution,
                                      PathMode) {
    return MakePathTween(node, std::move(waypoints), duration, resolution, false);
}

TweenHandle TweenManager::MakeValueTween(Object* target, std::unique_ptr<ValueAccessor> accessor,
                                         float duration) {
    TweenKind kind = TweenKind::Value;
    if (!accessor) {
        Log::Warning("Tween: To() with an empty getter or setter; it runs as a plain timer");
        kind = TweenKind::Timer;
    }
    uint32_t index = Allocate(kind, duration, "To");
    TweenRecord& t = Slot(index);
    if (target) t.life = target->Life();
    if (accessor) t.Extra().accessor = std::move(accessor);
    return HandleOf(index);
}

// Starts as an empty timeline of length 0. Capture sorts its children when it starts, so they may
// be inserted in any order before that.
SequenceHandle TweenManager::Sequence() {
    uint32_t index = Allocate(TweenKind::Sequence, 0.0f, "Sequence");
    TweenRecord& t = Slot(index);
    t.ease = Ease::Linear;  // a timeline runs at even speed; its children carry the eases
    t.Extra().sequence = std::make_unique<SequenceData>();
    return SequenceHandle(this, index, t.generation);
}

// The wait is the length of a timer tween, not its delay, and the function is its OnComplete.
// Killing it therefore drops the call, while completing it early makes the call at once.
TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    uint32_t index = Allocate(TweenKind::Timer, seconds, "DelayedCall");
    TweenRecord& t = Slot(index);
    t.unscaled = ignoreTimeScale;
    t.ease = Ease::Linear;
    if (fn) t.Extra().callbacks[kOnComplete] = std::move(fn);
    return HandleOf(index);
}

// Mode 0: append, 1: join, 2: insert at `time`.
void TweenManager::AddToSequence(uint32_t seqIndex, uint32_t seqGeneration, const TweenHandle& child,
                                 int mode, float time) {
    static const char* const kNames[] = {"Append", "Join", "Insert"};
    const std::string what = std::string("Tween: Sequence.") + kNames[mode];
    TweenRecord* s = Resolve(seqIndex, seqGeneration);
    if (!s || !IsLive(*s)) {
        Log::Warning(what + " on a sequence that is no longer active; ignored");
        return;
    }
    // Once started, the children are sorted and may be being iterated, so the list must not
    // change. Refusing nested sequences also keeps their measured length correct in the parent,
    // and since this sequence then has no parent, no child can already contain it and no cycle can
    // arise.
    if (s->parent != kNoSlot || s->started || s->delayElapsed > 0.0f) {
        Log::Warning(what + " on a sequence that is already running or nested; ignored");
        return;
    }
    // A slot number means nothing in another manager, so a handle from one is treated as inactive.
    TweenRecord* c = child.manager_ == this ? Resolve(child.index_, child.generation_) : nullptr;
    if (!c || !IsLive(*c)) {
        Log::Warning(what + " of a tween that is not active here; ignored");
        return;
    }
    if (c == s || c->parent != kNoSlot || c->started || c->delayElapsed > 0.0f) {
        Log::Warning(what + " of a tween that has started or already belongs to a sequence; ignored");
        return;
    }
    if (c->loops < 0) {
        Log::Warning(what + " of an endlessly looping tween; it runs once in the sequence");
        c->loops = 1;
    }
    if (mode == 2) time = SanitizeSeconds(time, "Sequence.Insert", "time");
    SequenceData& sd = *s->extra->sequence;
    float start = mode == 0 ? sd.duration : mode == 1 ? sd.lastStart : time;
    // The child's whole span is measured now, delay and all runs included. ForwardChildren later
    // compares against this number to decide when the child is done.
    float full = c->delay + RunLength(*c) * float(Runs(*c));
    sd.children.push_back({child.index_, start, full, 0.0f});
    sd.lastStart = start;
    sd.duration = std::max(sd.duration, start + full);
    c->parent = seqIndex;
    // Only a root's pause flag is looked at in Update, so a child must not keep one of its own.
    c->paused = false;
}

// ---- stepping -----------------------------------------------------------

void TweenManager::Update(float scaledDt, float unscaledDt) {
    if (updating_ || busy_ > 0) {
        Log::Warning("Tween: Update called from inside a tween callback; ignored");
        return;
    }
    const float scaled = SanitizeDt(scaledDt), unscaled = SanitizeDt(unscaledDt);
    updating_ = true;
    ++busy_;
    // Tweens made by callbacks during this pass land beyond `count` and wait
    // for the next Update.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& t = Slot(roots_[i]);
        // Tested at each turn because callbacks of earlier tweens in this same pass may have
        // killed, paused or nested this one.
        if (t.state != TweenState::Alive || t.parent != kNoSlot || t.paused) continue;
        t.inAdvance = true;
        Advance(t, t, t.unscaled ? unscaled : scaled);
        t.inAdvance = false;
        // A callback asked for completion while Advance was on the stack; Advance has unwound by
        // now. The flag is cleared first, as Stopped would otherwise end CompleteNow early. A kill
        // that came after the request wins, because the state is then no longer Alive.
        if (t.pendingComplete) {
            t.pendingComplete = false;
            if (t.state == TweenState::Alive) CompleteNow(t);
        }
    }
    --busy_;
    updating_ = false;
    Compact();
}

// Asked after callbacks to see whether stepping may go on. The root is included because it owns
// the clock: killing it, or asking it to complete, stops everything below it too.
bool TweenManager::Stopped(const TweenRecord& root, const TweenRecord& t) const {
    return t.state != TweenState::Alive || root.state != TweenState::Alive || root.pendingComplete;
}

void TweenManager::Fire(TweenRecord& t, int which) {
    if (!t.extra || !t.extra->callbacks[which]) return;
    // Run a moved-out copy: the callback may set or clear this very callback,
    // which must not destroy the function while it runs. Records never move
    // or die during callbacks, so `t` is still valid afterwards.
    std::function<void()> fn = std::move(t.extra->callbacks[which]);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. This also
    // makes the test below it on the version the only way the old function comes back.
    t.extra->callbacks[which] = nullptr;
    const uint32_t version = t.extra->callbackVersion;
    ++busy_;
    fn();
    --busy_;
    if (t.extra && t.extra->callbackVersion == version && t.state != TweenState::Free)
        t.extra->callbacks[which] = std::move(fn);
}

// Moves one record forward by dt, firing its callbacks, and returns true only if its last run
// ended in this call. `root` is the top of the tree that owns the clock and `t` the record being
// stepped; they are the same for a tween outside any sequence.
bool TweenManager::Advance(TweenRecord& root, TweenRecord& t, float dt) {
    if (!t.TargetAlive()) {
        t.state = TweenState::Killed;
        return false;
    }
    if (!t.delayDone) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return false;
        // Time left over from the delay goes into the first run, so timing does not depend on the
        // frame rate. Example: delay 0.3, elapsed 0.25, step 0.1 gives elapsed 0.35, and the run
        // begins with about 0.05.
        dt = t.delayElapsed - t.delay;
        t.delayDone = true;
    }
    if (!t.started) {
        t.started = true;
        // Captured once only, while `started` is cleared on every replay. A relative move by 10
        // from 5 ends at 15; capturing again would add the start to that end a second time and
        // give 20. It comes before OnStart, so a change made there does not shift the start value.
        if (!t.captured) {
            Capture(t);
            t.captured = true;
        }
        Fire(t, kOnStart);
        if (Stopped(root, t)) return false;
    }
    if (t.kind == TweenKind::Sequence) return AdvanceSequence(root, t, dt);

    t.position += dt;
    // One turn per run, so a large step fires the callbacks of every run it crosses. Example:
    // duration 1, position 2.5, three or more runs: the first two end, leaving 1.5 and then 0.5,
    // and the third is shown at half way.
    for (;;) {
        // Runs are counted from 0, so the odd ones of a Yoyo go backwards, following the same ease
        // curve in reverse.
        const bool backward = t.loopType == LoopType::Yoyo && (t.completedLoops & 1);
        // A zero duration can never pass this test, so the division below it is never by zero.
        if (t.position < t.duration) {
            const float x = t.position / t.duration;
            if (!Apply(t, EaseValue(t.ease, backward ? 1.0f - x : x))) return false;
            Fire(t, kOnUpdate);
            return false;
        }
        // End of a run: the exact end value, never a blend that misses it.
        if (!ApplyEndpoint(t, backward)) return false;
        Fire(t, kOnUpdate);
        if (Stopped(root, t)) return false;
        ++t.completedLoops;
        // Completing an endless loop ends the run it is in.
        if (t.loops < 0 && !std::isfinite(t.position)) t.loops = t.completedLoops;
        const bool last = t.loops >= 0 && t.completedLoops >= Runs(t);
        // For a tween outside a sequence, a Kill from OnStepComplete now finds it not live and
        // does nothing, so OnComplete still follows.
        if (last) t.state = TweenState::Completed;  // callbacks from here on see it finished
        Fire(t, kOnStepComplete);
        if (last) {
            Fire(t, kOnComplete);
            return true;
        }
        if (Stopped(root, t)) return false;
        t.position -= t.duration;
        // Landing exactly on a run's end shows the end value for this frame;
        // the next run starts with the next step. An endless zero-length loop
        // makes one run a step.
        if (t.duration > 0.0f ? t.position <= 0.0f : t.loops < 0) return false;
    }
}

// The counterpart of the run loop in Advance for timelines: forward runs step the children with
// callbacks, backward runs only sample their values. A step that crosses the end plays the
// timeline up to the end first and then carries the rest into the next run.
bool TweenManager::AdvanceSequence(TweenRecord& root, TweenRecord& s, float dt) {
    SequenceData& sd = *s.extra->sequence;
    s.position += dt;
    for (;;) {
        const bool backward = s.loopType == LoopType::Yoyo && (s.completedLoops & 1);
        const float p = std::min(s.position, sd.duration);
        if (!backward) {
            if (sd.replayPending) {
                sd.replayPending = false;
                ReplayChildren(s);
            }
            if (!ForwardChildren(root, s, p)) return false;
        } else {
            SampleChildren(s, sd.duration - p);
        }
        if (s.position < sd.duration) {
            Fire(s, kOnUpdate);
            return false;
        }
        Fire(s, kOnUpdate);
        if (Stopped(root, s)) return false;
        ++s.completedLoops;
        if (s.loops < 0 && !std::isfinite(s.position)) s.loops = s.completedLoops;
        const bool last = s.loops >= 0 && s.completedLoops >= Runs(s);
        if (last) s.state = TweenState::Completed;
        Fire(s, kOnStepComplete);
        if (last) {
            Fire(s, kOnComplete);
            return true;
        }
        if (Stopped(root, s)) return false;
        s.position -= sd.duration;
        // The children are put back for a new forward run when it begins.
        sd.replayPending = !(s.loopType == LoopType::Yoyo && (s.completedLoops & 1));
        if (sd.duration > 0.0f ? s.position <= 0.0f : s.loops < 0) return false;
    }
}

// Brings every child that the timeline has reached up to `position`, one
// child after the other in timeline order. A child whose whole span lies
// behind the position is driven to its end outright, so that rounding in the
// timeline can never leave it a hair short of completing.
bool TweenManager::ForwardChildren(TweenRecord& root, TweenRecord& s, float position) {
    SequenceData& sd = *s.extra->sequence;
    sd.lastPosition = position;
    for (SequenceChild& c : sd.children) {
        // Relies on the children being sorted by start time, which Capture does. A child starting
        // exactly at the position is included, so a callback at time 0 fires on the first step.
        if (c.start > position) break;
        TweenRecord& child = Slot(c.slot);
        if (child.state != TweenState::Alive) continue;
        const float local = position - c.start;
        float step;
        // Also true at once for a zero-length child, which so starts and completes in the same
        // step.
        if (local >= c.full) {
            step = kForever;
            c.lastLocal = c.full;
        } else {
            // Children are given the time gained since their last step. Example: start 1, timeline
            // moving from 1.5 to 2: the local time goes from 0.5 to 1, a step of 0.5.
            step = std::max(0.0f, local - c.lastLocal);
            c.lastLocal = local;
        }
        Advance(root, child, step);
        // A killed child does not end the loop, since the others go on; only the end of this
        // sequence or of the root does.
        if (root.state != TweenState::Alive || root.pendingComplete || s.state != TweenState::Alive)
            return false;
    }
    return true;
}

// Sets the children's values for timeline `position` without any callbacks
// (backward Yoyo runs and rewinds). Children are visited towards the new
// position, so where several touch the same value the one nearest in time wins.
void TweenManager::SampleChildren(TweenRecord& s, float position) {
    SequenceData& sd = *s.extra->sequence;
    const bool forward = position >= sd.lastPosition;
    sd.lastPosition = position;
    const size_t n = sd.children.size();
    for (size_t k = 0; k < n; ++k) {
        SequenceChild& c = sd.children[forward ? k : n - 1 - k];
        const float local = std::clamp(position - c.start, 0.0f, c.full);
        // Children whose time has not changed must not write, or one that finished long ago would
        // overwrite the value of the child now in charge.
        if (local == c.lastLocal) continue;
        c.lastLocal = local;
        Sample(Slot(c.slot), local);
    }
}

// Computes the value straight from an absolute local time, without touching position, loop count
// or callbacks. Example: delay 0.5, length 2, three Yoyo runs, local time 3: 2.5 into the runs is
// run 1, 0.5 into it, backwards, so the ease is read at 1 - 0.25 = 0.75.
void TweenManager::Sample(TweenRecord& t, float localTime) {
    // A child that never started has no captured start value, so there is nothing to write back.
    if (t.state == TweenState::Killed || !t.captured) return;
    if (!t.TargetAlive()) {
        t.state = TweenState::Killed;
        return;
    }
    const float length = RunLength(t);
    const int runs = Runs(t);
    const float u = localTime - t.delay;
    int run = 0;
    float within = 0.0f;
    if (u > 0.0f) {
        if (length <= 0.0f || u >= length * float(runs)) {
            run = runs - 1;
            within = length;
        } else {
            // The limits here and on the next line guard against rounding: a quotient rounded up
            // must not yield a run past the last one.
            run = std::min(int(u / length), runs - 1);
            within = std::min(u - float(run) * length, length);
        }
    }
    const bool backward = t.loopType == LoopType::Yoyo && (run & 1);
    if (t.kind == TweenKind::Sequence) {
        SampleChildren(t, backward ? length - within : within);
    } else if (within >= length) {
        ApplyEndpoint(t, backward);
    } else {
        const float x = within / length;
        Apply(t, EaseValue(t.ease, backward ? 1.0f - x : x));
    }
}

// A new forward run: every child back to its start value (latest first, so
// the earliest child's start value is what stays), then all of them ready to
// start again with their callbacks.
void TweenManager::ReplayChildren(TweenRecord& s) {
    // Has to come before the resets: they set lastLocal to 0, after which sampling at 0 would see
    // no change and write nothing.
    SampleChildren(s, 0.0f);
    for (SequenceChild& c : s.extra->sequence->children) {
        ResetRun(Slot(c.slot));
        c.lastLocal = 0.0f;
    }
}

// Makes a record ready to start again, nested children included. The captured start and end values
// are kept, and a killed child stays killed through every replay.
void TweenManager::ResetRun(TweenRecord& t) {
    if (t.state == TweenState::Killed) return;
    t.state = TweenState::Alive;
    t.delayDone = false;
    t.started = false;
    t.delayElapsed = 0.0f;
    t.position = 0.0f;
    t.completedLoops = 0;
    if (t.kind == TweenKind::Sequence) {
        SequenceData& sd = *t.extra->sequence;
        for (SequenceChild& c : sd.children) {
            ResetRun(Slot(c.slot));
            c.lastLocal = 0.0f;
        }
        sd.lastPosition = 0.0f;
        sd.replayPending = false;
    }
}

// Reads the start value from the target and fixes the end value. Needs a living target, which
// Advance has checked just before. For a sequence it sorts the children instead.
void TweenManager::Capture(TweenRecord& t) {
    Node* n = t.node;
    switch (t.kind) {
        case TweenKind::Timer:
            break;
        case TweenKind::LocalMove:
            t.from = n->localPosition;
            break;
        case TweenKind::WorldMove:
            t.from = n->WorldPosition();
            break;
        case TweenKind::LocalAxis:
            t.from.x = Axis(n->localPosition, t.axis);
            break;
        case TweenKind::LocalScale:
            t.from = n->localScale;
            break;
        case TweenKind::LocalRotate:
            t.from = n->localEuler;
            break;
        case TweenKind::Path: {
            PathData& p = *t.extra->path;
            t.from = p.world ? n->WorldPosition() : n->localPosition;
            std::vector<Vec3> points;
            points.reserve(p.waypoints.size() + 1);
            // The curve begins at the node's position when the tween starts, so a path without
            // way-points is a single point and its end equals its start.
            points.push_back(t.from);
            // Relative way-points are all offsets from the start position, not from the way-point
            // before.
            for (const Vec3& w : p.waypoints) points.push_back(t.relative ? t.from + w : w);
            p.path = CatmullRomPath(points, p.resolution);
            p.waypoints = std::vector<Vec3>();  // the curve holds them now
            t.to = points.back();
            return;
        }
        case TweenKind::Value:
            t.extra->accessor->Capture(t.relative);
            return;
        case TweenKind::Sequence:
            // Sorted at the start, when no more children can be added. The sort is stable so that
            // children with equal start times keep the order in which they were added.
            std::stable_sort(
                t.extra->sequence->children.begin(), t.extra->sequence->children.end(),
                [](const SequenceChild& a, const SequenceChild& b) { return a.start < b.start; });
            return;
    }
    // Paths and values have returned above because they deal with the relative flag themselves;
    // reaching this line would add the start a second time.
    if (t.relative) t.to = t.from + t.to;
}

// Writes the value for an eased fraction and returns false if the target is dead. The check is
// repeated here because OnStart or another callback may have destroyed the target after Advance
// looked.
bool TweenManager::Apply(TweenRecord& t, float eased) {
    if (!t.TargetAlive()) {
        t.state = TweenState::Killed;
        return false;
    }
    Node* n = t.node;
    switch (t.kind) {
        case TweenKind::Timer:
        case TweenKind::Sequence:
            break;
        case TweenKind::LocalMove:
            n->localPosition = Lerp(t.from, t.to, eased);
            break;
        case TweenKind::WorldMove:
            n->SetWorldPosition(Lerp(t.from, t.to, eased));
            break;
        case TweenKind::LocalAxis:
            Axis(n->localPosition, t.axis) = Lerp(t.from.x, t.to.x, eased);
            break;
        case TweenKind::LocalScale:
            n->localScale = Lerp(t.from, t.to, eased);
            break;
        case TweenKind::LocalRotate:
            // The angles are blended as plain numbers, not along the shortest turn: from 350 to 10
            // degrees the node turns back through 180.
            n->localEuler = Lerp(t.from, t.to, eased);
            break;
        case TweenKind::Path: {
            const PathData& p = *t.extra->path;
            Vec3 v = p.path.Evaluate(eased);
            if (p.world)
                n->SetWorldPosition(v);
            else
                n->localPosition = v;
            break;
        }
        case TweenKind::Value:
            t.extra->accessor->Apply(eased);
            break;
    }
    return true;
}

// Writes the stored start or end value itself, not the result of an ease or curve evaluation. For
// a path, the end is the last way-point that Capture stored.
bool TweenManager::ApplyEndpoint(TweenRecord& t, bool atStart) {
    if (!t.TargetAlive()) {
        t.state = TweenState::Killed;
        return false;
    }
    Node* n = t.node;
    const Vec3 v = atStart ? t.from : t.to;
    switch (t.kind) {
        case TweenKind::Timer:
        case TweenKind::Sequence:
            break;
        case TweenKind::LocalMove:
            n->localPosition = v;
            break;
        case TweenKind::WorldMove:
            n->SetWorldPosition(v);
            break;
        case TweenKind::LocalAxis:
            Axis(n->localPosition, t.axis) = v.x;
            break;
        case TweenKind::LocalScale:
            n->localScale = v;
            break;
        case TweenKind::LocalRotate:
            n->localEuler = v;
            break;
        case TweenKind::Path:
            if (t.extra->path->world)
                n->SetWorldPosition(v);
            else
                n->localPosition = v;
            break;
        case TweenKind::Value:
            t.extra->accessor->ApplyEndpoint(atStart);
            break;
    }
    return true;
}

// ---- control ------------------------------------------------------------

void TweenManager::CompleteNow(TweenRecord& t) {
    t.completing = true;
    // Makes the run in progress the last one. Example: four runs done gives loops 5, so the fifth
    // completes it.
    if (t.loops < 0) t.loops = t.completedLoops + 1;
    const bool wasInAdvance = t.inAdvance;
    t.inAdvance = true;
    ++busy_;
    Advance(t, t, kForever);
    --busy_;
    t.inAdvance = wasInAdvance;
    t.completing = false;
}

void TweenManager::CompleteRecord(TweenRecord& t) {
    if (!IsLive(t) || t.completing) return;
    if (t.parent != kNoSlot) {
        Log::Warning("Tween: Complete on a tween inside a sequence; complete the sequence instead");
        return;
    }
    if (t.inAdvance) {
        t.pendingComplete = true;  // finished as soon as the running callback returns
        return;
    }
    CompleteNow(t);
}

// Marks a record as ended; the slot and its callbacks stay until the next Compact, so a tween can
// be killed from its own callback. `quiet` drops the warning about nested tweens for the bulk
// kills, which may well meet some.
void TweenManager::KillRecord(TweenRecord& t, bool complete, bool quiet) {
    if (!IsLive(t)) return;
    if (complete && t.completing) return;  // already on its way to OnComplete
    if (t.parent != kNoSlot) {
        if (complete && !quiet)
            Log::Warning("Tween: Kill(complete) on a tween inside a sequence; it is silenced, not completed");
        t.state = TweenState::Killed;
        return;
    }
    if (complete) {
        CompleteRecord(t);
        if (t.pendingComplete) return;  // inside its own callback: completes right after
    }
    // After a completion the state is normally Completed already and must stay so; this ends a
    // tween that is still Alive.
    if (t.state == TweenState::Alive) t.state = TweenState::Killed;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectLife* life = target->Life().get();
    int killed = 0;
    const uint32_t end = slotCount_;  // tweens started by completion callbacks are not ours to kill
    // Goes through all slots and not just roots_, because a child inside a sequence can have this
    // target when the sequence has not. Children whose sequence was killed earlier in the scan are
    // no longer live and are not counted.
    for (uint32_t i = 0; i < end; ++i) {
        TweenRecord& t = Slot(i);
        if (t.life.get() != life || !IsLive(t)) continue;
        KillRecord(t, complete, true);
        ++killed;
    }
    return killed;
}

int TweenManager::KillById(int id, bool complete) {
    int killed = 0;
    const uint32_t end = slotCount_;
    for (uint32_t i = 0; i < end; ++i) {
        TweenRecord& t = Slot(i);
        // hasId tells a tween without an id from one whose id happens to equal the number asked
        // for.
        if (!t.hasId || t.id != id || !IsLive(t)) continue;
        KillRecord(t, complete, true);
        ++killed;
    }
    return killed;
}

// Ending the roots is enough, because a child stops being live with its sequence. The count is
// taken up front, so tweens started by completion callbacks survive.
void TweenManager::KillAll(bool complete) {
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& t = Slot(roots_[i]);
        if (t.parent == kNoSlot) KillRecord(t, complete, true);
    }
    // Inside an update or callback the records are still in use; the Compact at the end of Update,
    // or a later one, then releases them.
    if (!updating_ && busy_ == 0) Compact();
}

// Also finds tweens nested in a live sequence, as well as paused ones and those still waiting for
// their delay.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    const ObjectLife* life = target->Life().get();
    for (uint32_t i = 0; i < slotCount_; ++i) {
        const TweenRecord& t = Slot(i);
        if (t.life.get() == life && IsLive(t)) return true;
    }
    return false;
}

// A sequence counts as one however many children it has. The parent test is needed because a
// nested tween stays in roots_ until the next Compact.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (uint32_t index : roots_) {
        const TweenRecord& t = Slot(index);
        if (t.parent == kNoSlot && t.state == TweenState::Alive) ++n;
    }
    return n;
}

}  // namespace engine
