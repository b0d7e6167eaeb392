#include "services/ServiceLog.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"

namespace pawtrove::services {

namespace {
std::mutex g_mutex;
engine::Global<std::set<std::string>> g_failing{
    "services::ServiceLog"};  // files whose last open failed, so the log is told once
}  // namespace

void ServiceLog::Write(const std::string& file, std::string_view service, std::string_view call,
                       std::string_view event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    // Microseconds are plenty, and spare readers float noise like 0.01666666753590107.
    line["t"] = std::round(engine::Time::Now() * 1e6) / 1e6;
    line["service"] = std::string(service);
    line["call"] = std::string(call);
    line["event"] = std::string(event);
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    std::string text = engine::DumpJson(line) + "\n";

    // A program that chose no data directory keeps no records.
    if (!engine::Paths::HasDataDir()) return;
    const std::string path = engine::Paths::InData(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (ok) {
        g_failing->erase(file);
    } else if (g_failing->insert(file).second) {
        engine::Log::Warning(path + ": cannot append the service record; calls go unrecorded");
    }
}

}  // namespace pawtrove::services
