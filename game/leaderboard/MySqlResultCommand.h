#pragma once
// The way back from the leaderboard worker to the main thread. The worker
// may not touch the save store or any engine object, so it queues actions
// here; the component on the start scene runs them once a frame, after all
// frame updates (the engine's AfterLateUpdate phase).
//
// Drain rule: actions run in the order they were added, outside the lock, so
// an action may queue further actions. Whatever is added while a drain runs,
// by an action or by the worker, runs in that drain or the next, never
// neither: the drain takes the whole queue under the lock and leaves the
// queue empty behind it, so nothing added later can be wiped.
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace pawtrove {

class MySqlResultCommand : public engine::Component {
  public:
    using Action = std::function<void()>;

    const char* TypeName() const override { return "MySqlResultCommond"; }

    // Appends an action; an empty one is ignored. Safe from any thread.
    static void AddCommand(Action action);

    // Runs the queued actions now (main thread). The component's frame hook
    // calls this; tests without an engine call it directly. An action that
    // keeps re-queuing itself is left for the next drain after a few rounds,
    // so one drain always ends.
    static void RunCommands();

    // Actions waiting for the next drain.
    static size_t PendingCount();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Engine* engine_ = nullptr;
    int hookId_ = 0;
};

}  // namespace pawtrove
