/*
 * Serves configuration values as text, moving them through stages: a fetch reads the server file
 * into the fetched set, an activation makes that set the active one and saves it to disk, and
 * GetValue looks in the active set before the defaults. The async calls end on the main thread
 * through ServiceScheduler, then give their result to the callback on a worker. One mutex guards
 * the shared State. A dependency check known to have failed makes fetches, activations and default
 * changes fault and leaves GetValue without an answer.
 */
#include "services/analytics/RemoteConfig.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;
constexpr int kStoreFormat = 1;
constexpr const char* kRecord = "analytics.jsonl";
constexpr const char* kService = "remote_config";

const engine::TextSetting kServerFile{"analytics.remote_config_file"};
const engine::TextSetting kFetchResult{
    "analytics.fetch_result",
    "success",
    {.oneOf = {"success", "failure", "canceled"}, .ifUnusable = "every fetch fails"}};
const engine::NumberSetting kFetchDelay{"analytics.fetch_delay", 1.0, {.min = 0}};

// The mutex guards every other field. fetched reaches GetValue only by way of activated, and
// fetchedPending says whether that step is still due.
struct State {
    std::mutex mutex;
    bool loaded = false;  // activated values read from disk this launch
    Values defaults;
    Values activated;
    Values fetched;
    bool fetchedPending = false;  // fetched values not activated yet
    FetchStatus lastFetch = FetchStatus::NoFetchYet;
    std::optional<double> lastSuccessAt;  // unscaled time of the last successful server read
};

State& S() {
    static State* s = new State();
    return *s;
}

// A check that has not answered yet does not count as a refusal; only a known status other than
// Available does.
bool PlatformRefused() {
    auto known = AnalyticsPlatform::KnownStatus();
    return known && *known != DependencyStatus::Available;
}

const char* OutcomeName(TaskOutcome o) {
    switch (o) {
        case TaskOutcome::Completed:
            return "completed";
        case TaskOutcome::Faulted:
            return "faulted";
        case TaskOutcome::Canceled:
            return "canceled";
    }
    return "faulted";
}

std::string StorePath() {
    return engine::Paths::InData(RemoteConfig::kStoreFile);
}

// A text or number as the service keeps it; nothing for any other kind.
std::optional<std::string> AsStoredText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Whole numbers become their plain digits, so 3 is kept as "3". A boolean passes none of these
    // tests and gives nothing.
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) return engine::DumpJson(v);
    return std::nullopt;
}

const char* KindName(const nlohmann::ordered_json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "bool";
    if (v.is_array()) return "array";
    if (v.is_object()) return "object";
    return "value";
}

// Reads a JSON object of key -> text/number from a file into out. Problems
// are logged as one line naming the file; returns false if nothing usable.
bool ReadValuesFile(const std::string& path, const std::string& member, Values& out, bool missingIsError) {
    // An empty member means the whole file is the key-to-value object, as with the server file. A
    // named member means a store, whose format number must match before that member is read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (missingIsError) engine::Log::Error(path + ": cannot read the remote configuration values");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    engine::JsonError err;
    auto doc = engine::ParseJson(text, &err);
    if (!doc) {
        engine::Log::Error(err.ToString(path));
        return false;
    }
    const nlohmann::ordered_json* root = doc->Raw();
    if (!member.empty()) {
        if (!root || !root->is_object() || !root->contains("format") || (*root)["format"] != kStoreFormat) {
            engine::Log::Error(path + ": not a remote configuration store of format " +
                               std::to_string(kStoreFormat) + "; its values are not used");
            return false;
        }
        auto it = root->find(member);
        root = it == root->end() ? nullptr : &*it;
    }
    if (!root || !root->is_object()) {
        engine::Log::Error(path + ": line 1: expected a JSON object of key -> text or number");
        return false;
    }
    // Collected apart from out, so a file that fails leaves the caller's values as they were. On
    // success out is replaced, not merged, and skipped keys do not make the read fail.
    Values values;
    for (const auto& [key, value] : root->items()) {
        if (auto t = AsStoredText(value)) {
            values[key] = *t;
        } else {
            engine::Log::Warning(path + ": key \"" + key + "\": expected a text or a number, found " +
                                 KindName(value) + "; key skipped");
        }
    }
    out = std::move(values);
    return true;
}

void EnsureLoaded(State& s) {
    if (s.loaded) return;
    // Set before the read, so a missing or unreadable store is tried once per launch and not at
    // every lookup.
    s.loaded = true;
    Values v;
    if (engine::Paths::HasDataDir() && ReadValuesFile(StorePath(), "values", v, false))
        s.activated = std::move(v);
}

// Writes the activated values beside the player's data: temporary file,
// flushed to disk, then renamed over the old file. A program that chose no
// data directory keeps them for this launch only.
void Persist(const Values& values) {
    if (!engine::Paths::HasDataDir()) return;
    nlohmann::ordered_json doc;
    doc["format"] = kStoreFormat;
    doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) doc["values"][k] = v;
    std::string text = engine::DumpJson(doc, 2) + "\n";
    const std::string path = StorePath();
    // Written beside the target, so the rename stays within one directory and the old store
    // remains in place until the new one is complete.
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    // The order matters: fwrite fills the stream buffer, fflush passes it to the system and fsync
    // forces it to disk. Any failure stops the chain, and the rename below is then skipped.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              ::fsync(fileno(f)) == 0;
    // fclose stands first in the expression, so the file is closed even when an earlier step
    // failed, and an error on closing counts as a failure too.
    if (f) ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        engine::Log::Warning(
            path + ": cannot save the activated remote configuration; it holds for this launch only");
    }
}

std::string ServerPath() {
    std::string file = kServerFile.Get();
    if (file.empty()) return {};
    std::filesystem::path p(file);
    // A relative path is taken from the folder of the settings file, not the working directory:
    // "remote.json" with settings at "/cfg/game.json" gives "/cfg/remote.json".
    if (p.is_relative() && !engine::Settings::SourcePath().empty())
        p = std::filesystem::path(engine::Settings::SourcePath()).parent_path() / p;
    return p.string();
}

// The configured way every fetch of this launch ends.
TaskOutcome ConfiguredOutcome() {
    // A value that is none of the three was named when the settings were
    // loaded; it fails every fetch.
    if (kFetchResult.Present() && !kFetchResult.Usable()) return TaskOutcome::Faulted;
    std::string r = kFetchResult.Get();
    if (r == "failure") return TaskOutcome::Faulted;
    if (r == "canceled") return TaskOutcome::Canceled;
    return TaskOutcome::Completed;
}

// One fetch, ended now (main thread). Returns how it ended.
TaskOutcome RunFetch(double cacheSeconds, TaskOutcome planned) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    TaskOutcome outcome = planned;
    // A refusal overrides the configured outcome. It is tested when the fetch ends, so a
    // dependency check that answers during the delay still counts.
    if (PlatformRefused()) outcome = TaskOutcome::Faulted;
    if (outcome == TaskOutcome::Completed) {
        double now = engine::Time::UnscaledNow();
        // With a cache time of 3600, a last success at 100 and now at 1000, 900 is below 3600: the
        // fetch succeeds without reading the file and leaves the fetched set alone. A cache time
        // of 0 forces a read.
        bool cached = cacheSeconds > 0 && s.lastSuccessAt && now - *s.lastSuccessAt < cacheSeconds;
        if (!cached) {
            Values server;
            std::string path = ServerPath();
            // With no server file configured the fetch succeeds with an empty set. Activating that
            // set clears the active values, so lookups fall back to the defaults.
            if (path.empty() || ReadValuesFile(path, "", server, true)) {
                s.fetched = std::move(server);
                s.fetchedPending = true;
                s.lastSuccessAt = now;
            } else {
                outcome = TaskOutcome::Faulted;
            }
        }
    }
    // A canceled fetch is stored as Failure as well; only the returned outcome keeps the two
    // apart.
    s.lastFetch = outcome == TaskOutcome::Completed ? FetchStatus::Success : FetchStatus::Failure;
    return outcome;
}

// Makes the fetched values the active ones. Returns whether anything changed.
bool RunActivate() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Loading first marks the store as read. Otherwise a later lookup could load the file and
    // replace the values activated here, for instance after a failed save.
    EnsureLoaded(s);
    if (!s.fetchedPending) return false;
    s.activated = s.fetched;
    // Cleared so that a second activation without a new fetch returns false and does not write the
    // store again.
    s.fetchedPending = false;
    Persist(s.activated);
    return true;
}

void Deliver(const std::function<void(TaskResult)>& done, TaskOutcome outcome) {
    // done and outcome are captured by reference, so this relies on the worker finishing the call
    // before Deliver returns.
    if (done) ServiceScheduler::RunOnWorker([&] { done(TaskResult{outcome}); });
}

double FetchDelay() {
    return kFetchDelay.Get();
}

}  // namespace

// Parses the whole text as a decimal integer after trimming white space. " +42 " gives 42, while
// "4.5" fails because parsing stops at the point, short of the end. Empty text and numbers beyond
// 64 bits fail too, and out is written only on success.
bool ConfigValue::TryLong(int64_t& out) const {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') ++b;  // from_chars takes '-' but not '+'
    if (b == e) return false;
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    if (ec != std::errc() || ptr != text.data() + e) return false;
    out = v;
    return true;
}

void RemoteConfig::SetDefaultsAsync(const nlohmann::ordered_json& defaults,
                                    std::function<void(TaskResult)> done) {
    ServiceLog::Write(kRecord, kService, "SetDefaults", {},
                      {{"defaults", defaults.is_object() ? defaults : nlohmann::ordered_json::object()}});
    TaskOutcome outcome = TaskOutcome::Completed;
    {
        // The braces end the lock before the callback is scheduled, so the mutex is not held
        // during that call.
        State& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (PlatformRefused() || !defaults.is_object()) {
            outcome = TaskOutcome::Faulted;
        } else {
            for (const auto& [key, value] : defaults.items()) {
                if (auto t = AsStoredText(value)) {
                    // Merges into the defaults already set: a repeated key takes the new text and
                    // other keys stay.
                    s.defaults[key] = *t;
                } else {
                    engine::Log::Warning("remote configuration default \"" + key +
                                         "\": expected a text or a number, found " + KindName(value) +
                                         "; skipped");
                }
            }
        }
    }
    // The defaults are in place before this function returns; only the news of the outcome is
    // delayed.
    if (done)
        ServiceScheduler::OnMainThread(0, [done = std::move(done), outcome] { Deliver(done, outcome); });
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) {
    ServiceLog::Write(kRecord, kService, "Fetch", {}, {{"cache_expiration_s", cacheExpirationSeconds}});
    // The configured outcome is fixed at the call, while the platform status and the cache are
    // examined after the delay.
    TaskOutcome planned = ConfiguredOutcome();
    ServiceScheduler::OnMainThread(FetchDelay(), [cacheExpirationSeconds, planned, done = std::move(done)] {
        TaskOutcome outcome = RunFetch(cacheExpirationSeconds, planned);
        ServiceLog::Write(kRecord, kService, "FetchDone", {}, {{"result", OutcomeName(outcome)}});
        Deliver(done, outcome);
    });
}

void RemoteConfig::FetchAndActivateAsync(std::function<void(TaskResult)> done) {
    ServiceLog::Write(kRecord, kService, "FetchAndActivate");
    TaskOutcome planned = ConfiguredOutcome();
    ServiceScheduler::OnMainThread(FetchDelay(), [planned, done = std::move(done)] {
        // A cache time of 0 means this call reads the server values each time, however recent the
        // last success.
        TaskOutcome outcome = RunFetch(0, planned);
        // Activation runs only after a completed fetch, so a failed or canceled one leaves the
        // active values alone.
        bool activated = outcome == TaskOutcome::Completed && RunActivate();
        ServiceLog::Write(kRecord, kService, "FetchAndActivateDone", {},
                          {{"result", OutcomeName(outcome)}, {"activated", activated}});
        Deliver(done, outcome);
    });
}

void RemoteConfig::ActivateAsync(std::function<void(TaskResult)> done) {
    ServiceLog::Write(kRecord, kService, "Activate");
    ServiceScheduler::OnMainThread(0, [done = std::move(done)] {
        // With nothing pending the task still completes; the record's activated field shows that
        // nothing was taken over.
        TaskOutcome outcome = PlatformRefused() ? TaskOutcome::Faulted : TaskOutcome::Completed;
        bool activated = outcome == TaskOutcome::Completed && RunActivate();
        ServiceLog::Write(kRecord, kService, "ActivateDone", {},
                          {{"result", OutcomeName(outcome)}, {"activated", activated}});
        Deliver(done, outcome);
    });
}

// No result means the platform refused. A key found in neither set gives a default-constructed
// ConfigValue instead, so callers can tell the two cases apart.
std::optional<ConfigValue> RemoteConfig::GetValue(std::string_view key) {
    if (PlatformRefused()) return std::nullopt;
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    if (auto it = s.activated.find(key); it != s.activated.end())
        return ConfigValue{it->second, ValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end())
        return ConfigValue{it->second, ValueSource::Default};
    return ConfigValue{};
}

FetchStatus RemoteConfig::LastFetchStatus() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lastFetch;
}

void RemoteConfig::Restart() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The store on disk is not touched, so the next lookup or activation reads the saved values
    // again, as a new process would.
    s.loaded = false;
    s.defaults.clear();
    s.activated.clear();
    s.fetched.clear();
    s.fetchedPending = false;
    s.lastFetch = FetchStatus::NoFetchYet;
    s.lastSuccessAt.reset();
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::RemoteConfig", &RemoteConfig::Restart);
}  // namespace

}  // namespace pawtrove::services
