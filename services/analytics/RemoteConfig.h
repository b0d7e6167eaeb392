#pragma once
// Stand-in for the hosted remote-configuration service of the event-analytics
// vendor: in-app defaults, fetch from "the server", activation, typed reads.
//
// Behaviour
// - The server's values are a JSON object of key -> text or number in the
//   file named by the setting analytics.remote_config_file (relative to the
//   settings file's folder). No setting: the server holds no values. The file
//   is read at each fetch; a missing or malformed file fails that fetch with
//   one line naming the file, line and problem. Values are kept as text, the
//   way the service keeps them (a number 35 is "35", 2.5 is "2.5").
// - A fetch does not change what the getters see; activation does. Activated
//   values are kept across launches in the data directory (kStoreFile,
//   written to a temporary file and renamed over the old one, so a crash
//   leaves either the old or the new values).
// - Reads: activated value, else registered default, else a "static" empty
//   value (which no number can be read from). Once this launch's dependency
//   check has answered anything but Available, the service does not answer
//   at all. Before the check has answered it already serves the values
//   activated in an earlier launch.
// - Completions run on a worker thread after the configured delay
//   (analytics.fetch_delay seconds, default 1). analytics.fetch_result
//   ("success" | "failure" | "canceled", default "success") decides how every
//   fetch of the launch ends.
// Every call and every completion is recorded in analytics.jsonl (service
// "remote_config").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawtrove::services {

enum class TaskOutcome { Completed, Faulted, Canceled };

// How an asynchronous request ended, read in the vendor's order: a cancelled
// or faulted request also counts as completed, so test those two first.
struct TaskResult {
    TaskOutcome outcome = TaskOutcome::Completed;
    bool IsCanceled() const { return outcome == TaskOutcome::Canceled; }
    bool IsFaulted() const { return outcome == TaskOutcome::Faulted; }
    bool IsCompleted() const { return true; }
};

enum class FetchStatus { NoFetchYet, Success, Failure };
enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
    // A whole number in 64 bits: optional sign and decimal digits, blanks
    // around allowed. False for anything else ("", "2.5", "abc", overflow).
    bool TryLong(int64_t& out) const;
};

class RemoteConfig {
  public:
    static constexpr const char* kStoreFile = "analytics_remote_config.json";

    // defaults: JSON object of key -> text or number (other kinds are skipped
    // with one line). Taken at once; done (if any) hears of it on a worker.
    static void SetDefaultsAsync(const nlohmann::ordered_json& defaults,
                                 std::function<void(TaskResult)> done = {});
    // Fetches the server's values unless a successful fetch of this launch is
    // younger than cacheExpirationSeconds (0: always ask the server).
    static void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done);
    // A fetch (no cache) whose success activates what it fetched.
    static void FetchAndActivateAsync(std::function<void(TaskResult)> done = {});
    // Activates the last fetched values if they are not active yet.
    static void ActivateAsync(std::function<void(TaskResult)> done = {});

    // The value for key, or nothing when the service cannot answer.
    static std::optional<ConfigValue> GetValue(std::string_view key);
    // Status of the last fetch that ended in this launch.
    static FetchStatus LastFetchStatus();

    // Forgets everything held in memory (simulated process restart); the
    // activated values on disk stay.
    static void Restart();
};

}  // namespace pawtrove::services
