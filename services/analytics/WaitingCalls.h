#pragma once
// Calls made to an SDK before it is ready, kept in the order they were made
// and run once it is, as the vendors' libraries keep early events.
//
// Contract
// - Add(call): keeps the call. Past the capacity the oldest kept call is
//   dropped; the drops are counted and told in one log line when the wait
//   ends (Release or Refuse), not one line per call.
// - Release(): the SDK is ready; runs every kept call, oldest first.
// - Refuse(why): the SDK will not be ready in this launch; runs the calls
//   that were added with evenIfRefused (they never needed it), drops the rest
//   and says how many in one line.
// - Calls run outside the lock, so a call may add further calls; those wait
//   for the next Release.
// Safe from any thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace pawtrove::services {

class WaitingCalls {
  public:
    // owner names the line's source ("AppMetrics"), what the kept calls are
    // ("reports"), waitingFor what they wait for ("the activation").
    WaitingCalls(std::string owner, std::string what, std::string waitingFor, std::size_t capacity);

    void Add(std::function<void()> call, bool evenIfRefused = false);
    void Release();
    void Refuse(std::string_view why);
    // Forgets everything (a simulated process restart).
    void Clear();

    bool Empty() const;
    std::size_t Size() const;
    std::size_t Capacity() const { return capacity_; }

  private:
    struct Call {
        std::function<void()> run;
        bool evenIfRefused = false;
    };
    // Takes the kept calls and the drop count out under the lock.
    std::deque<Call> Take(std::size_t& overflowed);
    void TellOverflow(std::size_t overflowed) const;

    const std::string owner_, what_, waitingFor_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<Call> calls_;
    std::size_t overflowed_ = 0;
};

}  // namespace pawtrove::services
