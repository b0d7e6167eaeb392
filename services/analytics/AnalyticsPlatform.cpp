/*
 * Runs a simulated availability check whose answer comes from settings, then keeps that answer in
 * one atomic for the rest of the launch. CheckAndFixDependenciesAsync reads the setting at once
 * and schedules the answer on the main thread; that later step stores the status, writes the
 * record line and then hands the status to the callback through a worker. Until that step has run,
 * KnownStatus reports nothing, and Restart goes back to that state.
 */
#include "services/analytics/AnalyticsPlatform.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {
// -1 until the check of this launch has answered.
std::atomic<int> g_known{-1};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    int code = engine::Settings::GetInt("analytics.dependency_status", 0);
    // The cast to DependencyStatus below checks nothing itself, so the range is enforced here: 9
    // or -1 becomes 7.
    if (code < 0 || code > 7) {
        engine::Log::Warning("analytics.dependency_status: " + std::to_string(code) +
                             " is not a dependency status (0..7); answering 7 (UnavailableOther)");
        code = 7;
    }
    double delay = engine::Settings::GetNumber("analytics.dependency_delay", 0.5);
    auto status = DependencyStatus(code);
    ServiceScheduler::OnMainThread(delay, [status, done = std::move(done)] {
        // Stored before the callback runs, so a callback that asks KnownStatus already gets this
        // answer.
        g_known = int(status);
        ServiceLog::Write("analytics.jsonl", "event_analytics", "CheckAndFixDependencies", {},
                          {{"status", int(status)}, {"name", DependencyStatusName(status)}});
        if (done) ServiceScheduler::RunOnWorker([&] { done(status); });
    });
}

std::optional<DependencyStatus> AnalyticsPlatform::KnownStatus() {
    // Loaded once, so the test and the cast use the same value even if another thread resets it in
    // between.
    int v = g_known.load();
    if (v < 0) return std::nullopt;
    return DependencyStatus(v);
}

void AnalyticsPlatform::Restart() { g_known = -1; }

}  // namespace pawtrove::services
