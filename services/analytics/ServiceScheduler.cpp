#include "services/analytics/ServiceScheduler.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"

namespace pawtrove::services {

namespace {

struct Item {
    double due;
    uint64_t seq;
    std::function<void()> fn;
};

struct State {
    std::mutex mutex;
    std::vector<Item> items;
    uint64_t nextSeq = 1;
    // Bumped by Clear so that a pump already posted from before does nothing.
    uint64_t generation = 1;
    bool pumpPosted = false;
};

State& S() {
    static State* s = new State();  // outlives every static that might schedule at exit
    return *s;
}

void PostPump(uint64_t generation);

// Runs at the start of a frame (posted main-thread work) and re-posts itself
// while anything is pending: the posted queue is the one thing every engine
// drains, so this survives tests that make a new engine each time.
void Pump(uint64_t generation) {
    State& s = S();
    std::vector<Item> due;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (generation != s.generation) return;
        double now = engine::Time::UnscaledNow();
        auto split = std::stable_partition(s.items.begin(), s.items.end(),
                                           [now](const Item& i) { return i.due > now + 1e-9; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(s.items.end()));
        s.items.erase(split, s.items.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& item : due) {
        {
            // A callback may have cleared everything (a restart): drop the rest.
            std::lock_guard<std::mutex> lock(s.mutex);
            if (generation != s.generation) return;
        }
        if (item.fn) item.fn();
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    if (generation != s.generation) return;
    if (s.items.empty()) {
        s.pumpPosted = false;
    } else {
        PostPump(generation);
    }
}

void PostPump(uint64_t generation) {
    engine::MainThread::Post([generation] { Pump(generation); });
}

}  // namespace

void ServiceScheduler::OnMainThread(double delaySeconds, std::function<void()> fn) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!(delaySeconds > 0)) delaySeconds = 0;  // also catches NaN from a bad setting
    s.items.push_back(Item{engine::Time::UnscaledNow() + delaySeconds, s.nextSeq++, std::move(fn)});
    if (!s.pumpPosted) {
        s.pumpPosted = true;
        PostPump(s.generation);
    }
}

void ServiceScheduler::RunOnWorker(const std::function<void()>& fn) {
    if (!fn) return;
    std::thread worker(fn);
    worker.join();
}

void ServiceScheduler::Clear() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.items.clear();
    ++s.generation;
    s.pumpPosted = false;
}

std::size_t ServiceScheduler::Pending() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.items.size();
}

namespace {
// A fresh process starts the stand-in as Clear leaves it.
const bool kJoined = engine::Globals::Join("services::ServiceScheduler", &ServiceScheduler::Clear);
}  // namespace

}  // namespace pawtrove::services
