/*
 * Answers a dependency check from settings and remembers the answer for the rest of the launch.
 * The check reads its status and delay at the call, waits through ServiceScheduler, then on the
 * main thread stores the code in g_known, writes a record and hands the status to the callback on
 * a worker. KnownStatus reads the same atomic, so a caller asking before the delay has passed gets
 * nothing rather than a failure. Restart returns to that unanswered state.
 */
#include "services/analytics/AnalyticsPlatform.h"

#include <atomic>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {
// -1 until the check of this launch has answered.
std::atomic<int> g_known{-1};

const engine::IntSetting kDependencyStatus{
    "analytics.dependency_status",
    0,
    {.min = 0, .max = 7, .ifUnusable = "the check answers 7 (UnavailableOther)"}};
const engine::NumberSetting kDependencyDelay{"analytics.dependency_delay", 0.5, {.min = 0}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value cast from outside the enum, since the switch covers every
    // enumerator.
    return "UnavailableOther";
}

void AnalyticsPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // A status the settings give but that is none (told when they were
    // loaded) fails the check rather than passing it.
    int code = kDependencyStatus.Usable() ? kDependencyStatus.Get() : kDependencyStatus.Present() ? 7 : 0;
    double delay = kDependencyDelay.Get();
    auto status = DependencyStatus(code);
    ServiceScheduler::OnMainThread(delay, [status, done = std::move(done)] {
        // Stored before the callback runs, so a callback that asks KnownStatus already sees this
        // answer.
        g_known = int(status);
        ServiceLog::Write("analytics.jsonl", "event_analytics", "CheckAndFixDependencies", {},
                          {{"status", int(status)}, {"name", DependencyStatusName(status)}});
        // The inner lambda captures done and status by reference, so the worker has to finish the
        // call before this task returns.
        if (done) ServiceScheduler::RunOnWorker([&] { done(status); });
    });
}

std::optional<DependencyStatus> AnalyticsPlatform::KnownStatus() {
    // Loaded once, so the test and the cast work on the same value even if Restart runs in
    // between.
    int v = g_known.load();
    if (v < 0) return std::nullopt;
    return DependencyStatus(v);
}

void AnalyticsPlatform::Restart() {
    g_known = -1;
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::AnalyticsPlatform", &AnalyticsPlatform::Restart);
}  // namespace

}  // namespace pawtrove::services
