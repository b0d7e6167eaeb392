#pragma once
// The tweening library: timed changes of node transforms and of any value
// reachable through a getter and a setter, sequences of them, and delayed
// calls. Game rules advance through completion callbacks, so the timing rules
// below are a contract:
//
// - Every tween has a duration d and progress t = time / d in [0, 1], shaped
//   by its ease (OutQuad unless set). Start values are read when the tween
//   starts, after its delay; from then on it only writes.
// - Each Update adds time. A tween created during an Update (by a callback)
//   is first stepped by the next Update, so DelayedCall(0, fn) runs fn at the
//   next Update.
// - Callbacks fire in the order OnStart, OnUpdate ..., OnStepComplete,
//   OnComplete; a zero-length tween fires all of them on its first Update.
//   The last frame writes the exact end value (not a blend that may miss it
//   by a rounding step), then OnUpdate, then OnComplete.
// - Scaled tweens follow the game's time scale (scaledDt); tweens set to
//   SetUpdate(true) and delayed calls by default follow unscaledDt.
// - A tween bound to an object (the node it moves, the target of To(), or a
//   SetTarget) checks that the object still exists before every write. Once
//   the object has been deleted the tween dies quietly: it writes nothing,
//   calls none of its callbacks (no OnComplete) and reads inactive. An
//   object that has only been asked to be destroyed still exists until the
//   end of the frame and keeps animating until then. A tween inside a
//   sequence that dies this way goes silent and the sequence carries on.
// - Finished and killed tweens are removed after the update pass; the pass
//   may be re-entered by no one (Update from a callback is ignored), but
//   callbacks may create, kill and complete any tweens.
//
// Storage is a pool of fixed-size chunks (addresses stay put while callbacks
// add tweens), stepped from a flat list of slot numbers that is compacted in
// place after each pass; the transform shortcuts write the node directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Node;
class Object;
struct TweenRecord;
enum class TweenKind : uint8_t;

// How a path tween places its node along the curve. Full3D follows the curve
// in all three axes (the only mode the game uses; path tweens do not turn
// the node, so modes that differ only in orientation have nothing to do).
enum class PathMode { Full3D };

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager behind the free functions below; the engine updates it once
    // a frame. Never destroyed, so handles and callbacks stay safe during exit.
    static TweenManager& Main();

    // Steps every running tween once. Negative or non-finite times count as 0.
    void Update(float scaledDt, float unscaledDt);

    // Node transforms. Rotation is the local Euler angles in degrees,
    // blended per axis (no shortest-way wrapping: 0 to 270 turns 270 degrees).
    // A null node is reported once; the tween then runs as a plain timer so
    // callbacks that game flow waits for still fire.
    TweenHandle DOMove(Node* node, Vec3 to, float duration);
    TweenHandle DOLocalMove(Node* node, Vec3 to, float duration);
    TweenHandle DOLocalMoveX(Node* node, float to, float duration);
    TweenHandle DOLocalMoveY(Node* node, float to, float duration);
    TweenHandle DOLocalMoveZ(Node* node, float to, float duration);
    TweenHandle DOScale(Node* node, Vec3 to, float duration);
    TweenHandle DOScale(Node* node, float to, float duration);
    TweenHandle DOLocalRotate(Node* node, Vec3 eulerDegrees, float duration);

    // A Catmull-Rom path from where the node is when the tween starts through
    // the way-points, at constant speed (resolution = samples per segment of
    // the arc-length table). DOPath works in world space, DOLocalPath in the
    // parent's space. With SetRelative the way-points are offsets from the start.
    TweenHandle DOPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution = 10,
                       PathMode mode = PathMode::Full3D);
    TweenHandle DOLocalPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution = 10,
                            PathMode mode = PathMode::Full3D);

    // Any float, int, Vec2, Vec3 or Color value: getter() -> T, setter(T).
    // target (may be null) is the object the lambdas touch: the tween dies
    // with it and KillTarget(target) ends it. The accessors are stored by
    // value; an empty std::function is reported and the tween writes nothing.
    template <class Getter, class Setter>
    TweenHandle To(Object* target, Getter getter, Setter setter, TweenValueOf<Getter> endValue,
                   float duration);

    SequenceHandle Sequence();

    // Calls fn once after `seconds`, on unscaled time unless told otherwise
    // (interface flow must not stall when the game is slowed or paused).
    TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

    // Ends every tween bound to the object (returns how many): whole tweens
    // and sequences whose target it is, and, inside sequences, the children
    // that animate it (they go silent; their sequence keeps running).
    int KillTarget(const Object* target, bool complete = false);
    int KillById(int id, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens, sequences and delayed calls that are still running (children
    // inside sequences are not counted on their own).
    int ActiveCount() const;

  private:
    template <class>
    friend class BasicTweenHandle;
    friend class SequenceHandle;

    static constexpr uint32_t kNoSlot = 0xffffffffu;
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    TweenRecord& Slot(uint32_t index) const;
    TweenRecord* Resolve(uint32_t index, uint32_t generation) const;
    uint32_t Allocate(TweenKind kind, float duration, const char* what);
    void Release(uint32_t index);
    void Compact();
    TweenHandle HandleOf(uint32_t index);
    TweenHandle MakeNodeTween(TweenKind kind, Node* node, Vec3 to, float duration, const char* what,
                              int axis = 0);
    TweenHandle MakePathTween(Node* node, std::vector<Vec3> waypoints, float duration, int resolution,
                              bool world);
    TweenHandle MakeValueTween(Object* target, std::unique_ptr<ValueAccessor> accessor, float duration);

    bool IsLive(const TweenRecord& t) const;
    TweenRecord& RootOf(TweenRecord& t) const;
    bool Advance(TweenRecord& root, TweenRecord& t, float dt);
    bool AdvanceSequence(TweenRecord& root, TweenRecord& s, float dt);
    bool ForwardChildren(TweenRecord& root, TweenRecord& s, float position);
    void SampleChildren(TweenRecord& s, float position);
    void Sample(TweenRecord& t, float localTime);
    void ReplayChildren(TweenRecord& s);
    void ResetRun(TweenRecord& t);
    void Capture(TweenRecord& t);
    bool Apply(TweenRecord& t, float eased);
    bool ApplyEndpoint(TweenRecord& t, bool atStart);
    void Fire(TweenRecord& t, int which);
    bool Stopped(const TweenRecord& root, const TweenRecord& t) const;

    void KillRecord(TweenRecord& t, bool complete, bool quiet);
    void CompleteRecord(TweenRecord& t);
    void CompleteNow(TweenRecord& t);
    void AddToSequence(uint32_t seqIndex, uint32_t seqGeneration, const TweenHandle& child, int mode,
                       float time);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> releasedThisPass_;  // reusable only once the compaction is over
    std::vector<uint32_t> roots_;             // slots the update pass steps
    bool updating_ = false;
    int busy_ = 0;  // callbacks or a compaction in progress: records must stay where they are
};

template <class Getter, class Setter>
TweenHandle TweenManager::To(Object* target, Getter getter, Setter setter, TweenValueOf<Getter> endValue,
                             float duration) {
    using T = TweenValueOf<Getter>;
    static_assert(TweenValue<T>, "To() tweens float, int, Vec2, Vec3 and Color values");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's value type");
    std::unique_ptr<ValueAccessor> accessor;
    if (!IsEmptyCallable(getter) && !IsEmptyCallable(setter))
        accessor = std::make_unique<ValueAccessorOf<T, Getter, Setter>>(std::move(getter), std::move(setter),
                                                                        endValue);
    return MakeValueTween(target, std::move(accessor), duration);
}

// The same calls on the main manager, for game code.
inline TweenHandle DOMove(Node* node, Vec3 to, float duration) {
    return TweenManager::Main().DOMove(node, to, duration);
}
inline TweenHandle DOLocalMove(Node* node, Vec3 to, float duration) {
    return TweenManager::Main().DOLocalMove(node, to, duration);
}
inline TweenHandle DOLocalMoveX(Node* node, float to, float duration) {
    return TweenManager::Main().DOLocalMoveX(node, to, duration);
}
inline TweenHandle DOLocalMoveY(Node* node, float to, float duration) {
    return TweenManager::Main().DOLocalMoveY(node, to, duration);
}
inline TweenHandle DOLocalMoveZ(Node* node, float to, float duration) {
    return TweenManager::Main().DOLocalMoveZ(node, to, duration);
}
inline TweenHandle DOScale(Node* node, Vec3 to, float duration) {
    return TweenManager::Main().DOScale(node, to, duration);
}
inline TweenHandle DOScale(Node* node, float to, float duration) {
    return TweenManager::Main().DOScale(node, to, duration);
}
inline TweenHandle DOLocalRotate(Node* node, Vec3 eulerDegrees, float duration) {
    return TweenManager::Main().DOLocalRotate(node, eulerDegrees, duration);
}
inline TweenHandle DOPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution = 10,
                          PathMode mode = PathMode::Full3D) {
    return TweenManager::Main().DOPath(node, std::move(waypoints), duration, resolution, mode);
}
inline TweenHandle DOLocalPath(Node* node, std::vector<Vec3> waypoints, float duration, int resolution = 10,
                               PathMode mode = PathMode::Full3D) {
    return TweenManager::Main().DOLocalPath(node, std::move(waypoints), duration, resolution, mode);
}
template <class Getter, class Setter>
TweenHandle To(Object* target, Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration) {
    return TweenManager::Main().To(target, std::move(getter), std::move(setter), endValue, duration);
}
inline SequenceHandle Sequence() {
    return TweenManager::Main().Sequence();
}
inline TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true) {
    return TweenManager::Main().DelayedCall(seconds, std::move(fn), ignoreTimeScale);
}
inline int KillTweensOf(const Object* target, bool complete = false) {
    return TweenManager::Main().KillTarget(target, complete);
}

}  // namespace engine
