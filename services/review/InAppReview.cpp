/*
 * Answers review requests and launches through ServiceScheduler after configured delays. A
 * successful request puts a flow id into the shared State, and a launch must find it there and
 * takes it out. Error codes are settled when the call is made; ids are issued and completions
 * counted when the answer falls due.
 */
#include "services/review/InAppReview.h"

#include <set>

#include "engine/core/Globals.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {

constexpr const char* kFile = "review.jsonl";

struct State {
    // Starts at 1, so the default id 0 of a failed request's flow is never in issued and cannot be
    // launched.
    int64_t nextFlow = 1;
    std::set<int64_t> issued;  // flows requested and not yet launched
    std::optional<int> requestError, launchError;
    int completed = 0;
};

State& S() {
    static engine::Global<State> s{"services::InAppReview"};
    return *s;
}

const engine::NumberSetting kRequestDelay{"review.request_delay", 0.3, {.min = 0}};
const engine::NumberSetting kLaunchDelay{"review.launch_delay", 1.0, {.min = 0}};
const engine::IntSetting kRequestError{"review.request_error", 0};
const engine::IntSetting kLaunchError{"review.launch_error", 0};

// An injected 0 counts as a value: it forces success even where the setting names an error.
int ErrorCode(const std::optional<int>& injected, const engine::IntSetting& setting) {
    return injected ? *injected : setting.Get();
}

}  // namespace

void InAppReview::RequestReviewFlow(RequestDone done) {
    ServiceLog::Write(kFile, "review", "RequestReviewFlow");
    const int error = ErrorCode(S().requestError, kRequestError);
    ServiceScheduler::OnMainThread(kRequestDelay.Get(), [error, done = std::move(done)] {
        ReviewFlow flow;
        if (error == 0) {
            flow.id = S().nextFlow++;
            S().issued.insert(flow.id);
        }
        ServiceLog::Write(kFile, "review", "RequestReviewFlow.done", {},
                          {{"ok", error == 0}, {"error", error}});
        if (done) done(error == 0, error, flow);
    });
}

void InAppReview::LaunchReviewFlow(ReviewFlow flow, LaunchDone done) {
    ServiceLog::Write(kFile, "review", "LaunchReviewFlow");
    int error = ErrorCode(S().launchError, kLaunchError);
    // A flow is good for one launch, as the store's are.
    if (S().issued.erase(flow.id) == 0) error = kInvalidFlow;
    const double delay = error == kInvalidFlow ? 0 : kLaunchDelay.Get();
    ServiceScheduler::OnMainThread(delay, [error, done = std::move(done)] {
        // Counted before done runs, so the callback already sees this launch in CompletedReviews.
        if (error == 0) ++S().completed;
        ServiceLog::Write(kFile, "review", "LaunchReviewFlow.done", {},
                          {{"ok", error == 0}, {"error", error}});
        if (done) done(error == 0, error);
    });
}

// Both overrides are replaced each time; passing nullopt for one removes what an earlier call
// injected.
void InAppReview::InjectErrors(std::optional<int> requestError, std::optional<int> launchError) {
    S().requestError = requestError;
    S().launchError = launchError;
}

void InAppReview::Reset() {
    // Ids start again from 1. Answers already scheduled are held by ServiceScheduler, not here, so
    // this does not cancel them.
    S() = State{};
}

int InAppReview::CompletedReviews() {
    return S().completed;
}

}  // namespace pawtrove::services
