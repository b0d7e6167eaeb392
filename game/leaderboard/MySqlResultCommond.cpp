#include "game/leaderboard/MySqlResultCommond.h"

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

struct CommondQueue {
    std::mutex mutex;
    std::vector<MySqlResultCommond::Action> CommondAct;
};

CommondQueue& Queue() {
    // Never destroyed: the worker may still queue its last action while the
    // process exits.
    static CommondQueue* queue = [] {
        auto* q = new CommondQueue();
        // A fresh process has nothing queued.
        engine::Globals::Join("pawtrove::MySqlResultCommond queue", [q] {
            std::lock_guard<std::mutex> lock(q->mutex);
            q->CommondAct.clear();
        });
        return q;
    }();
    return *queue;
}

}  // namespace

void MySqlResultCommond::AddCommond(Action action) {
    if (!action) return;
    CommondQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.CommondAct.push_back(std::move(action));
}

void MySqlResultCommond::RunCommonds() {
    CommondQueue& q = Queue();
    for (int round = 0; round < kMaxRoundsPerDrain; ++round) {
        std::vector<Action> batch;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            batch.swap(q.CommondAct);
        }
        if (batch.empty()) return;
        for (Action& action : batch) {
            if (!action) continue;
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("MySqlResultCommond: a queued action failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("MySqlResultCommond: a queued action failed");
            }
        }
    }
}

size_t MySqlResultCommond::PendingCount() {
    CommondQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.CommondAct.size();
}

void MySqlResultCommond::Awake() {
    engine_ = engine::Engine::Current();
    if (!engine_) {
        engine::Log::Warning("MySqlResultCommond: no engine is running; queued actions wait");
        return;
    }
    hookId_ = engine_->AddHook(engine::FramePhase::AfterLateUpdate, [] { RunCommonds(); });
}

void MySqlResultCommond::OnDestroy() {
    if (engine_ && hookId_ != 0 && engine::Engine::Current() == engine_) engine_->RemoveHook(hookId_);
    engine_ = nullptr;
    hookId_ = 0;
}

}  // namespace pawtrove
