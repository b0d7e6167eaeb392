#include "game/screens/GoogleRate.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/core/PlayerPrefsManager.h"
#include "services/review/InAppReview.h"

namespace pawtrove {

void GoogleRate::Awake() {
    Claim(this);
}

void GoogleRate::OnDestroy() {
    Release(this);
}

void GoogleRate::OpenReview() {
    StartRoutine(Review());
}

engine::Routine GoogleRate::Review() {
    // The answers land in shared state: the routine may die with its
    // component before the service answers, and the callbacks must not
    // write into a dead frame.
    struct Answer {
        bool done = false, ok = false;
        int error = 0;
        services::ReviewFlow flow;
    };
    // The waits capture plain pointers: the routine's own locals keep the
    // answers alive, and no owning handle lives in an awaited temporary.
    auto request = std::make_shared<Answer>();
    const Answer* requested = request.get();
    services::InAppReview::RequestReviewFlow([request](bool ok, int error, services::ReviewFlow flow) {
        *request = {true, ok, error, flow};
    });
    co_await engine::WaitUntil([requested] { return requested->done; });
    if (!request->ok) {
        engine::Log::Info("requestFlowOperation:" + std::to_string(request->error));
        co_return;
    }
    auto launch = std::make_shared<Answer>();
    const Answer* launched = launch.get();
    services::InAppReview::LaunchReviewFlow(request->flow, [launch](bool ok, int error) {
        launch->done = true;
        launch->ok = ok;
        launch->error = error;
    });
    co_await engine::WaitUntil([launched] { return launched->done; });
    if (launch->ok) PlayerPrefsManager::SetPlayerRated(1);
}

}  // namespace pawtrove
