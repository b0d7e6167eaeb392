#include "game/leaderboard/MySqlResultCommand.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"

namespace pawtrove {
namespace {

// Generations of actions one drain follows (an action queued by an action
// queued by an action ...) before it leaves the rest to the next frame.
constexpr int kMaxRoundsPerDrain = 8;

struct CommandQueue {
    std::mutex mutex;
    std::vector<MySqlResultCommand::Action> Actions;
};

CommandQueue& Queue() {
    // Never destroyed: the worker may still queue its last action while the
    // process exits.
    static CommandQueue* queue = [] {
        auto* q = new CommandQueue();
        // A fresh process has nothing queued.
        engine::Globals::Join("pawtrove::MySqlResultCommand queue", [q] {
            std::lock_guard<std::mutex> lock(q->mutex);
            q->Actions.clear();
        });
        return q;
    }();
    return *queue;
}

}  // namespace

void MySqlResultCommand::AddCommand(Action action) {
    if (!action) return;
    CommandQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.Actions.push_back(std::move(action));
}

void MySqlResultCommand::RunCommands() {
    CommandQueue& q = Queue();
    for (int round = 0; round < kMaxRoundsPerDrain; ++round) {
        std::vector<Action> batch;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            batch.swap(q.Actions);
        }
        if (batch.empty()) return;
        for (Action& action : batch) {
            if (!action) continue;
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("MySqlResultCommand: a queued action failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("MySqlResultCommand: a queued action failed");
            }
        }
    }
}

size_t MySqlResultCommand::PendingCount() {
    CommandQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.Actions.size();
}

void MySqlResultCommand::Awake() {
    engine_ = engine::Engine::Current();
    if (!engine_) {
        engine::Log::Warning("MySqlResultCommand: no engine is running; queued actions wait");
        return;
    }
    hookId_ = engine_->AddHook(engine::FramePhase::AfterLateUpdate, [] { RunCommands(); });
}

void MySqlResultCommand::OnDestroy() {
    if (engine_ && hookId_ != 0 && engine::Engine::Current() == engine_) engine_->RemoveHook(hookId_);
    engine_ = nullptr;
    hookId_ = 0;
}

}  // namespace pawtrove
