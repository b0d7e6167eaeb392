#pragma once
// The frame loop. One engine per process in the game (tests may make their
// own, one at a time). A frame runs, in this order:
//   posted main-thread work and input events (Input hooks)
//   Start of components that went live since the last frame
//   fixed steps of 0.02 s of scaled time (FixedUpdate, then Physics hooks)
//   Update, in scene order
//   stepwise routines
//   tweens and delayed calls (Tweens hooks)
//   LateUpdate, in scene order
//   AfterLateUpdate hooks, render (Render hooks)
//   deferred destroys
// Walks tolerate the tree changing under them: each walk runs over the order
// that stood when it began, skipping what was deleted or went inactive, and
// never visiting a component twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class FramePhase { Input, Physics, Tweens, AfterLateUpdate, Render, EndOfFrame };

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine being run (the last one constructed and not yet deleted).
    static Engine* Current();

    Scene& GetScene() { return *scene_; }

    // Runs one frame of realDelta seconds of unscaled time.
    void Frame(float realDelta);

    // Hooks for the other engine modules (tweens, input, renderer).
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Deferred destroy: the object is deleted at the end of this frame (or
    // at once when no frame is running and Flush is called).
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Runs the pending destroys now (end of frame; tests).
    void FlushDestroys();

    // Time.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double GameTime() const { return time_; }              // scaled seconds since start
    double UnscaledTime() const { return unscaledTime_; }  // real seconds since start
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    int64_t FrameCount() const { return frameCount_; }
    bool InFrame() const { return inFrame_; }

    // Routines (used by Component::StartRoutine).
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(Component* owner);
    int RoutineCount() const { return int(routines_.size()); }

    // Called by nodes when a component goes live (OnEnable) and has not started.
    void QueueStart(Component* c);

    // Application pause / focus, forwarded to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    struct Entry {
        Component* c;
        std::shared_ptr<ObjectLife> life;
        bool Alive() const { return life->object != nullptr; }
    };
    using Order = std::vector<Entry>;
    const std::shared_ptr<Order>& WalkOrder();
    void Walk(void (Component::*hook)());
    void RunHooks(FramePhase phase);
    void RunStarts();
    void StepRoutines();
    static void DisableTree(Node* n, std::vector<Ref<Component>>& awoken);

    std::unique_ptr<Scene> scene_;
    std::shared_ptr<Order> order_;
    unsigned orderVersion_ = 0;
    std::vector<Entry> pendingStart_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;

    struct RoutineSlot {
        RoutineId id;
        Component* owner;
        std::shared_ptr<ObjectLife> life;
        Routine routine;
    };
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    RoutineId nextRoutineId_ = 1;

    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false, inFrame_ = false, quitRequested_ = false;
    Engine* previous_ = nullptr;
};

// Static view of the current engine's clock, for scripts.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float s);
    static double Now();          // scaled game seconds
    static double UnscaledNow();  // real seconds since start
    static int64_t FrameCount();
};

// Work handed to the main thread by worker threads; run at the start of the
// next frame, in the order posted. Safe from any thread.
struct MainThread {
    static void Post(std::function<void()> fn);
    static void Drain();
    static size_t Pending();
};

// Destroys at the end of the frame (Unity-style free functions).
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace engine
