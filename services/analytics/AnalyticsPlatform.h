#pragma once
// Stand-in for the event-analytics vendor's platform layer: the check that
// the device has what the vendor's services need. Its answer decides whether
// the event-analytics and remote-configuration stand-ins serve this launch.
//
// Settings (deployment config):
//   analytics.dependency_status  int, 0 = available (default), 1..7 a failure code
//   analytics.dependency_delay   seconds until the check answers (default 0.5)
#include <functional>
#include <optional>

namespace pawtrove::services {

// The codes the vendor reports.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

// "Available", "UnavailableMissing", ...; "UnavailableOther" for a code out of range.
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsPlatform {
  public:
    // Answers once, after the configured delay, on a worker thread (as the
    // vendor's task system does). A status setting that is not a whole number
    // from 0 to 7 answers UnavailableOther (the settings' check names it).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The answer of this launch's check, once it has been given.
    static std::optional<DependencyStatus> KnownStatus();
    // Forgets this launch (simulated process restart).
    static void Restart();
};

}  // namespace pawtrove::services
