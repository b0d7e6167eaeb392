#pragma once
// Deployment settings (--config FILE): database address and account, SDK
// keys and unit ids, store addresses, and the behaviour of the service
// stand-ins. A JSON object; values are read by dotted path
// ("ads.interstitial_unit"). Absent or mistyped values give the default.
// Secrets live here, never in code, and are never logged.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    // Loads the file; on a missing or malformed file logs one line and keeps
    // the previous values. Returns whether the file was taken.
    static bool Load(const std::string& path);
    // Replaces the settings with a JSON text (tests).
    static bool LoadText(std::string_view text, std::string_view sourceName = "settings");
    static void Clear();

    static std::string GetString(std::string_view path, std::string def = "");
    static double GetNumber(std::string_view path, double def = 0);
    static int GetInt(std::string_view path, int def = 0);
    static bool GetBool(std::string_view path, bool def = false);
    static bool Has(std::string_view path);
    // The value at a path (null when absent).
    static const nlohmann::json& Get(std::string_view path);
    static const std::string& SourcePath();
};

}  // namespace engine
