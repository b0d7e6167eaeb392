#pragma once
// When the analytics stand-ins answer. Real SDKs answer a request some time
// later, on a thread of their own. Here the wait is measured on the engine's
// unscaled clock, so a headless run at a fixed 1/60 s step gets its answers on
// the same frame every time.
//
// Contract
// - OnMainThread(delay, fn): fn runs on the main thread at the start of the
//   first frame whose unscaled time has passed now + delay (delay 0: the next
//   frame). Items due on the same frame run in the order they were scheduled.
// - RunOnWorker(fn): runs fn on a fresh worker thread and waits for it. The
//   callbacks the game hands to the SDK run there, as they would on the real
//   SDK's task thread; the game must hop back to the main thread itself. The
//   wait keeps the hand-off deterministic: whatever fn posts lands on the
//   next frame.
// - Clear(): forgets every pending item (a simulated process restart).
#include <cstddef>
#include <functional>

namespace pawtrove::services {

class ServiceScheduler {
  public:
    static void OnMainThread(double delaySeconds, std::function<void()> fn);
    static void RunOnWorker(const std::function<void()>& fn);
    static void Clear();
    static std::size_t Pending();
};

}  // namespace pawtrove::services
