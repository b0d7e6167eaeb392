#pragma once
// Brings the event-analytics vendor's platform up once per launch (scene
// component of the start scene): dependency check, then data collection, the
// remote-configuration defaults, one fetch and the login event. It also tells
// the event-analytics sink when the events it keeps may go out, or never will.
//
// Threads: the dependency check answers on the vendor's worker thread. That
// answer only stores the status; everything else (the flag, the service
// calls, the log line) runs on the main thread at the next frame, so no game
// state and no engine object is touched from the worker. The fetch completion
// also comes back on a worker and is handed to the main thread the same way.
#include <atomic>
#include <memory>

#include "engine/core/Component.h"

namespace pawtrove {

class AnalyticsManager : public engine::Component {
  public:
    AnalyticsManager();
    const char* TypeName() const override { return "AnalyticsManager"; }

    // True once the event-analytics sink may send plain events. Written once,
    // false to true, on the main thread; read before every plain event.
    static std::atomic<bool> FirebaseInitialized;

    // The vendor's dependency status: 7 (unavailable, other) until the check
    // has answered; then its code (0 available, 1 disabled, 2 invalid,
    // 3 missing, 4 permission, 5 update required, 6 updating, 7 other).
    int dependencyStatus() const { return status_->load(); }

    void Start() override;

  private:
    // Shared with the worker's callback, which must not reach into a component
    // that may have been destroyed meanwhile.
    std::shared_ptr<std::atomic<int>> status_;
};

}  // namespace pawtrove
