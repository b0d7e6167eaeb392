/*
 * Keeps callbacks in a bounded queue until the owner ends the wait. Add fills the queue, while
 * Release and Refuse empty it through Take and then work on a local copy with the mutex free.
 * Clear discards everything without a log line.
 */
#include "services/analytics/WaitingCalls.h"

#include <utility>

#include "engine/core/Log.h"

namespace pawtrove::services {

// A capacity of 0 becomes 1; otherwise the first Add would call pop_front on an empty deque.
WaitingCalls::WaitingCalls(std::string owner, std::string what, std::string waitingFor, std::size_t capacity)
    : owner_(std::move(owner)),
      what_(std::move(what)),
      waitingFor_(std::move(waitingFor)),
      capacity_(capacity > 0 ? capacity : 1) {}

void WaitingCalls::Add(std::function<void()> call, bool evenIfRefused) {
    if (!call) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // With room for 64, the 65th call pushes out the first, even if that one was marked
    // evenIfRefused.
    if (calls_.size() >= capacity_) {
        calls_.pop_front();
        ++overflowed_;
    }
    calls_.push_back(Call{std::move(call), evenIfRefused});
}

// Calls and drop count leave under one lock, so a concurrent Add belongs wholly to this batch or
// to the next.
std::deque<WaitingCalls::Call> WaitingCalls::Take(std::size_t& overflowed) {
    std::lock_guard<std::mutex> lock(mutex_);
    overflowed = overflowed_;
    overflowed_ = 0;
    return std::exchange(calls_, {});
}

void WaitingCalls::TellOverflow(std::size_t overflowed) const {
    if (overflowed == 0) return;
    engine::Log::Warning(owner_ + ": " + std::to_string(overflowed) + " " + what_ + " sent before " +
                         waitingFor_ + " were dropped, the oldest first: at most " +
                         std::to_string(capacity_) + " wait");
}

void WaitingCalls::Release() {
    std::size_t overflowed = 0;
    std::deque<Call> calls = Take(overflowed);
    TellOverflow(overflowed);
    for (auto& c : calls) c.run();
}

void WaitingCalls::Refuse(std::string_view why) {
    std::size_t overflowed = 0;
    std::deque<Call> calls = Take(overflowed);
    // Overflow joins the same total: 3 overflowed and 5 kept, 2 of them marked, gives 6 dropped.
    std::size_t dropped = overflowed;
    for (auto& c : calls)
        if (c.evenIfRefused) {
            c.run();
        } else {
            ++dropped;
        }
    if (dropped > 0)
        engine::Log::Warning(owner_ + ": " + std::to_string(dropped) + " waiting " + what_ +
                             " dropped: " + std::string(why));
}

void WaitingCalls::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    // Without this the next Release would report drops from before the restart.
    overflowed_ = 0;
}

bool WaitingCalls::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.empty();
}

std::size_t WaitingCalls::Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size();
}

}  // namespace pawtrove::services
