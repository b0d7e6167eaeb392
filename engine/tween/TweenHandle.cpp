/*
 * Turns calls on a tween handle into changes to a record owned by the manager. A handle carries
 * only a manager pointer, an index and a generation, and the shared methods resolve these again on
 * each call, so a handle that no longer resolves reads as inactive and its setters do nothing.
 * Setters return the handle itself for chaining, also when they refuse a change with a warning.
 * Sequence methods pass children to the manager, which places them on the timeline; delay, loops
 * and pausing are then refused on the child.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {

// Only logs; the caller must still return by itself, leaving the record unchanged.
void Refuse(const char* what, const char* why) {
    Log::Warning(std::string("Tween: ") + what + " " + why + "; ignored");
}

// Game code passes seconds; anything else is reported and treated as 0.
float CheckSeconds(float seconds, const char* what) {
    // isfinite turns away NaN and infinities, the comparison turns away negatives: -0.5 is logged
    // and becomes 0, so the calling setter still goes ahead with a usable number.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(seconds));
    Log::Warning(std::string("Tween: ") + what + " " + buf +
                 " is not a finite number of seconds >= 0; using 0");
    return 0.0f;
}

}  // namespace

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    const TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    // Resolving is not enough: a record can still be found by its index and generation and yet not
    // be live.
    return t && manager_->IsLive(*t);
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    // The paused flag is read from the root because Pause and Play refuse nested tweens, so a
    // child follows its outermost sequence. A tween still waiting out its delay counts as playing.
    return t && manager_->IsLive(*t) && !manager_->RootOf(*t).paused;
}

template <class Self>
bool BasicTweenHandle<Self>::IsNested() const {
    const TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    return t && t->parent != TweenManager::kNoSlot;
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) {
    // No IsLive test here, unlike in the setters: any record that resolves is handed on, and the
    // manager deals with its state.
    if (TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr)
        manager_->KillRecord(*t, complete, false);
}

template <class Self>
void BasicTweenHandle<Self>::Complete() {
    if (TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr)
        manager_->CompleteRecord(*t);
}

template <class Self>
void BasicTweenHandle<Self>::Pause() {
    TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    if (!t || !manager_->IsLive(*t)) return;
    if (t->parent != TweenManager::kNoSlot) return Refuse("Pause", "on a tween inside a sequence");
    t->paused = true;
}

template <class Self>
void BasicTweenHandle<Self>::Play() {
    TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    if (!t || !manager_->IsLive(*t)) return;
    if (t->parent != TweenManager::kNoSlot) return Refuse("Play", "on a tween inside a sequence");
    t->paused = false;
}

template <class Self>
float BasicTweenHandle<Self>::Duration() const {
    const TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    if (!t) return 0.0f;
    // A sequence keeps its length in its own data, where it grows as intervals are added, so the
    // record's plain duration is not used. Delay and loops are not counted in. Every record of
    // kind Sequence must have extra and its sequence data set, as neither is checked.
    return t->kind == TweenKind::Sequence ? t->extra->sequence->duration : t->duration;
}

template <class Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
    const TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    return t ? t->completedLoops : 0;
}

// Setters act on a tween that is still active; on a dead handle they do
// nothing, so game code may configure a handle it got back from anywhere.
#define PAWTROVE_TWEEN_OR_RETURN(t)                                               \
    TweenRecord* t = manager_ ? manager_->Resolve(index_, generation_) : nullptr; \
    if (!t || !manager_->IsLive(*t)) return Me()

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease) {
    // The macro declares t and leaves this function with Me() unless the record is live, so the
    // lines after it can use t without a null check.
    PAWTROVE_TWEEN_OR_RETURN(t);
    if (t->kind == TweenKind::Sequence) {
        Refuse("SetEase", "on a sequence (its children carry the eases)");
        return Me();
    }
    t->ease = ease;
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetDelay(float seconds) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    if (t->parent != TweenManager::kNoSlot) {
        Refuse("SetDelay", "on a tween inside a sequence (its place on the timeline is fixed)");
        return Me();
    }
    // A partly elapsed delay counts as running too, so the wait cannot be changed once it has
    // begun to count.
    if (t->started || t->delayElapsed > 0.0f) {
        Refuse("SetDelay", "on a tween that is already running");
        return Me();
    }
    t->delay = CheckSeconds(seconds, "SetDelay");
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetLoops(int count, LoopType type) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    if (t->parent != TweenManager::kNoSlot) {
        Refuse("SetLoops", "on a tween inside a sequence (its place on the timeline is fixed)");
        return Me();
    }
    // Stores either -1 or a count of at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3. Code
    // reading loops never gets 0 from here.
    t->loops = count < 0 ? -1 : count == 0 ? 1 : count;
    t->loopType = type;
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetUpdate(bool unscaled) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    t->unscaled = unscaled;
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetRelative(bool relative) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    // The flag matters at capture, when an offset is turned into an absolute end: start 10 with
    // offset 5 makes the end 15. Changing it afterwards would not undo that sum.
    if (t->captured) {
        Refuse("SetRelative", "on a tween that has already started");
        return Me();
    }
    t->relative = relative;
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetId(int id) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    t->id = id;
    // A separate flag marks the id as set, so every int, 0 and negatives included, can serve as an
    // id.
    t->hasId = true;
    return Me();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetTarget(Object* target) {
    PAWTROVE_TWEEN_OR_RETURN(t);
    // A fixed-target tween is refused only while it holds a life link; one without a link may
    // still be given one.
    if (t->HasFixedTarget() && t->life) {
        Refuse("SetTarget", "on a tween whose target is the object it animates");
        return Me();
    }
    // Passing null unlinks the tween from its object rather than being an error.
    if (target)
        t->life = target->Life();
    else
        t->life.reset();
    return Me();
}

// Each generated setter replaces the function in its slot, so there is one callback per event, and
// an empty function clears it. The version goes up on every set, which lets a change be noticed
// without comparing functions.
#define PAWTROVE_TWEEN_CALLBACK(Name, slot)                        \
    template <class Self>                                          \
    Self& BasicTweenHandle<Self>::Name(std::function<void()> fn) { \
        PAWTROVE_TWEEN_OR_RETURN(t);                               \
        TweenExtra& extra = t->Extra();                            \
        extra.callbacks[slot] = std::move(fn);                     \
        ++extra.callbackVersion;                                   \
        return Me();                                               \
    }
PAWTROVE_TWEEN_CALLBACK(OnStart, kOnStart)
PAWTROVE_TWEEN_CALLBACK(OnUpdate, kOnUpdate)
PAWTROVE_TWEEN_CALLBACK(OnStepComplete, kOnStepComplete)
PAWTROVE_TWEEN_CALLBACK(OnComplete, kOnComplete)
#undef PAWTROVE_TWEEN_CALLBACK
#undef PAWTROVE_TWEEN_OR_RETURN

template class BasicTweenHandle<TweenHandle>;
// The member templates are defined in this source file, so both handle types must be instantiated
// here or callers elsewhere would fail to link.
template class BasicTweenHandle<SequenceHandle>;

// ---- sequences ----------------------------------------------------------

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (manager_) manager_->AddToSequence(index_, generation_, tween, 0, 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (manager_) manager_->AddToSequence(index_, generation_, tween, 1, 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (manager_) manager_->AddToSequence(index_, generation_, tween, 2, time);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    // Checked before DelayedCall, so that a dead sequence does not cause a stray call tween to be
    // created.
    if (!manager_ || !IsActive()) return *this;
    TweenHandle call = manager_->DelayedCall(0.0f, std::move(fn), false);
    manager_->AddToSequence(index_, generation_, call, 0, 0.0f);
    if (call.IsActive() && !call.IsNested()) call.Kill();  // refused: do not leave it running on its own
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> fn) {
    if (!manager_ || !IsActive()) return *this;
    TweenHandle call = manager_->DelayedCall(0.0f, std::move(fn), false);
    manager_->AddToSequence(index_, generation_, call, 2, time);
    // IsNested shows whether the sequence took the call in; if it did, the sequence owns its
    // timing and it must not be killed here.
    if (call.IsActive() && !call.IsNested()) call.Kill();
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    TweenRecord* s = manager_ ? manager_->Resolve(index_, generation_) : nullptr;
    if (!s || !manager_->IsLive(*s)) return *this;
    if (s->parent != TweenManager::kNoSlot || s->started || s->delayElapsed > 0.0f) {
        Refuse("Sequence.AppendInterval", "on a sequence that is already running or nested");
        return *this;
    }
    seconds = CheckSeconds(seconds, "Sequence.AppendInterval");
    SequenceData& sd = *s->extra->sequence;
    // Must come before the duration grows, since lastStart is where the interval begins: with
    // duration 2 and 0.5 seconds added, lastStart becomes 2 and duration 2.5. A rejected value
    // adds 0 but still moves lastStart to the end.
    sd.lastStart = sd.duration;
    sd.duration += seconds;
    return *this;
}

}  // namespace engine
