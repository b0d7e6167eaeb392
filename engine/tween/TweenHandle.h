#pragma once
// What game code holds on to a running tween, sequence or delayed call.
//
// A handle is a slot number plus a generation, never a pointer into the
// tween: once the tween has finished, been killed or died with its target,
// the handle reads inactive and every call on it does nothing, however long
// it is kept. A default-constructed handle is such a dead handle. A handle
// must not outlive its manager; the main manager lives as long as the program.
//
// Setters chain and return the handle, so a tween is configured where it is
// made:
//     DOScale(root, 1.15f, 0.35f).SetUpdate(true).OnComplete([this] { ... });
// Configure before the next manager update: the start value, a relative end
// value and the delay are fixed when the tween starts.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;
class TweenHandle;

// Restart: every run goes from start to end. Yoyo: runs alternate forwards
// and backwards, so an even loop count ends back on the start value.
enum class LoopType { Restart, Yoyo };

template <class Self>
class BasicTweenHandle {
  public:
    BasicTweenHandle() = default;

    // Running, waiting for its delay, or paused. False once completed, killed
    // or dead with its target. A tween inside a sequence is active while the
    // sequence is and it has not been killed itself.
    bool IsActive() const;
    // Active and not paused (for a tween inside a sequence: the sequence's pause).
    bool IsPlaying() const;
    // True when the tween has been placed in a sequence.
    bool IsNested() const;

    // Ends the tween. By default nothing more is called (no OnComplete);
    // with complete=true it first jumps to its end as Complete() does.
    // A tween inside a sequence cannot be stopped on its own clock: killing
    // it only silences it (it writes and calls nothing more) while the
    // sequence keeps its timing; complete=true is refused for it.
    void Kill(bool complete = false);
    // Jumps to the end now: end value, OnUpdate, then OnComplete, each once.
    // An endless loop completes the run it is in. Called from the tween's own
    // callbacks, it takes effect as soon as that callback returns.
    void Complete();
    void Pause();
    void Play();

    // Length of one run in seconds (for a sequence: its timeline), without
    // delay or loops; 0 for a dead handle.
    float Duration() const;
    int CompletedLoops() const;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // count: number of runs; -1 loops forever. 0 means one run.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: run on unscaled time (ignores the game's time scale, keeps running in pause menus).
    Self& SetUpdate(bool unscaled);
    // The end value is an offset from the start value ("by" instead of "to").
    Self& SetRelative(bool relative = true);
    // A free number for KillById; several tweens may share one.
    Self& SetId(int id);
    // Ties a sequence or delayed call to an object: it dies quietly with it
    // and KillTweensOf(object) ends it. Tweens of a node or of a value with a
    // target keep that target.
    Self& SetTarget(Object* target);

    // OnStart: once, when the tween actually starts (after its delay).
    // OnUpdate: after every change of the value, the last frame included.
    // OnStepComplete: at the end of every run (loop).
    // OnComplete: once, after the last run. Never when killed or when the
    // target died. Callbacks may start, kill or complete any tween.
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnStepComplete(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);

    TweenManager* Manager() const { return manager_; }
    bool operator==(const BasicTweenHandle& o) const {
        return manager_ == o.manager_ && index_ == o.index_ && generation_ == o.generation_;
    }

  protected:
    friend class TweenManager;
    template <class>
    friend class BasicTweenHandle;
    friend class SequenceHandle;
    BasicTweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    Self& Me() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
  public:
    TweenHandle() = default;

  private:
    friend class TweenManager;
    friend class SequenceHandle;
    TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : BasicTweenHandle(manager, index, generation) {}
};

// A timeline of tweens, callbacks and gaps. Build it completely before it
// first runs (before the next manager update): a sequence that has started,
// or that sits inside another sequence, takes no more children. A tween goes
// into at most one sequence, before it has started; from then on the
// sequence drives it (its own SetUpdate, Pause and Play no longer apply, and
// an endless loop inside a sequence counts as one run).
//
// Playback: the sequence's OnStart fires when it starts, then its children
// fire their own callbacks as the timeline reaches them, one child after
// another in order of start time (ties in the order added) — also when one
// large step crosses several of them — then the sequence's OnUpdate, its
// OnStepComplete and, at the end, its OnComplete. A looping sequence replays
// its children with all their callbacks on every forward run (Restart loops
// put every child back to its start value first); the backward runs of a Yoyo
// sequence only set the children's values, silently.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
  public:
    SequenceHandle() = default;
    operator TweenHandle() const { return TweenHandle(manager_, index_, generation_); }

    // After everything added so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the start time of the last thing appended, joined or inserted.
    SequenceHandle& Join(const TweenHandle& tween);
    // At a given time of the timeline (seconds from its start).
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float time, std::function<void()> fn);
    SequenceHandle& AppendInterval(float seconds);

  private:
    friend class TweenManager;
    SequenceHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : BasicTweenHandle(manager, index, generation) {}
};

extern template class BasicTweenHandle<TweenHandle>;
extern template class BasicTweenHandle<SequenceHandle>;

}  // namespace engine
