#pragma once
// Stand-in for the app store's in-app review service: the two steps the game
// uses (ask for a review flow, then launch it), each answered later on the
// main thread with success or an error code, as the store's own library does.
//
// Behaviour comes from the deployment settings ("review.*"):
//   request_delay   seconds until a flow request is answered (0.3)
//   launch_delay    seconds the launched flow runs before it reports (1.0)
//   request_error   0 for success, else the error code the request fails with (0)
//   launch_error    0 for success, else the error code the launch fails with (0)
// Tests may override both codes with InjectErrors.
//
// A flow answers one launch only: launching an unknown or already used flow
// fails with kInvalidFlow. Every call and answer is one line in
// "review.jsonl" (ServiceLog). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

namespace pawtrove::services {

// What a successful request hands back; launch it to show the prompt.
struct ReviewFlow {
    int64_t id = 0;
};

class InAppReview {
  public:
    static constexpr int kInvalidFlow = -2;

    using RequestDone = std::function<void(bool ok, int errorCode, ReviewFlow flow)>;
    using LaunchDone = std::function<void(bool ok, int errorCode)>;

    static void RequestReviewFlow(RequestDone done);
    static void LaunchReviewFlow(ReviewFlow flow, LaunchDone done);

    // Error codes to answer with instead of the settings' (nullopt: settings).
    static void InjectErrors(std::optional<int> requestError, std::optional<int> launchError);
    // Forgets issued flows and injected errors (a fresh process).
    static void Reset();
    // Launches that ran without error since the last Reset.
    static int CompletedReviews();
};

}  // namespace pawtrove::services
