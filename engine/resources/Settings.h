#pragma once
// Deployment settings (--config FILE): database address and account, SDK
// keys and unit ids, store addresses, and the behaviour of the service
// stand-ins. A JSON object of sections ("ads", "leaderboard", ...), each an
// object of keys; values are read by dotted path ("ads.interstitial_unit").
// Secrets live here, never in code, and are never logged.
//
// Declared keys
// Every key a reader takes from the settings is declared once, beside the
// code that reads it, as a namespace-scope constant of one of the setting
// classes below: its path, its kind, its range or form and its default. The
// constants register themselves before main. Loading a file checks every
// value in it against the declarations, here and nowhere else, and logs one
// warning line for each
//   - value of the wrong kind, out of range or of the wrong form:
//     "FILE: ads.fill_rate: expected a number from 0 to 1, found the text
//     "high"; the default 1 is used" (a secret's value is never shown, only
//     its kind; a value that leaves a service unusable says so instead of
//     naming the default: "...; the leaderboard is off");
//   - key or section that nothing declares, with the closest known name:
//     "FILE: ads.fil_rate: not a known setting, ignored (did you mean
//     fill_rate?)".
// Names beginning with "_" are comments ("_about") and are not checked.
// A declared key's Get() gives the file's value when it is usable and its
// default otherwise, so a bad value never reaches the reader.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
  public:
    // Loads the file; on a missing or malformed file logs one line and keeps
    // the previous values. Returns whether the file was taken. A file that is
    // taken is checked against the declared keys (see above).
    static bool Load(const std::string& path);
    // Replaces the settings with a JSON text (tests), checked the same way.
    static bool LoadText(std::string_view text, std::string_view sourceName = "settings");
    static void Clear();

    // Untyped reads of any path; absent or mistyped values give the default,
    // silently. Readers of the game use declared keys instead.
    static std::string GetString(std::string_view path, std::string def = "");
    static double GetNumber(std::string_view path, double def = 0);
    static int GetInt(std::string_view path, int def = 0);
    static bool GetBool(std::string_view path, bool def = false);
    static bool Has(std::string_view path);
    // The value at a path (null when absent).
    static const nlohmann::json& Get(std::string_view path);
    // The file the settings came from, or the name given to LoadText.
    static const std::string& SourcePath();
    // SourcePath(), or "settings" when nothing was loaded: for log lines.
    static std::string SourceName();
};

// What a declared key accepts beyond its kind, and what a bad value costs.
// Written with designated initialisers: {.min = 0, .max = 1}.
struct SettingRules {
    // Numbers and whole numbers: the closed range a value must lie in.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    // Whole numbers may also be written as their decimal digits in a text
    // ("3306"), as the leaderboard's port traditionally is.
    bool digitsAsText = false;
    // Texts: the values allowed; empty allows any.
    std::vector<std::string> oneOf = {};
    // Texts: a test of form, and how the warning describes it ("an https
    // address"). The default is never tested.
    bool (*form)(std::string_view) = nullptr;
    const char* formName = nullptr;
    // The value is never shown in a line, only what kind of value it is.
    bool secret = false;
    // What an unusable value leads to, for the warning ("the leaderboard is
    // off"); unset: "the default ... is used".
    const char* ifUnusable = nullptr;
};

// A declared key. Not copyable: its address is its registration.
class SettingKey {
  public:
    SettingKey(const SettingKey&) = delete;
    SettingKey& operator=(const SettingKey&) = delete;

    const std::string& Path() const { return path_; }
    // Whether the settings hold a value at this path, usable or not.
    bool Present() const;
    // Whether they hold one that this key accepts.
    bool Usable() const;
    // The warning about `value` in `file`, or empty when the key accepts it.
    std::string Complaint(const nlohmann::json& value, std::string_view file) const;

    // The declared key at a path, or nullptr.
    static const SettingKey* Find(std::string_view path);

  protected:
    enum class Kind { Text, Number, Whole, Flag };
    SettingKey(std::string path, Kind kind, nlohmann::json def, SettingRules rules);
    ~SettingKey();

    // The settings' value here when it is usable, else nullptr.
    const nlohmann::json* UsableValue() const;
    const nlohmann::json& Default() const { return default_; }
    // A whole number from a usable value (a number or its digits).
    static long long WholeOf(const nlohmann::json& value);

  private:
    bool Accepts(const nlohmann::json& value) const;
    std::string Expected() const;
    std::string Found(const nlohmann::json& value) const;
    std::string Consequence() const;

    std::string path_;
    Kind kind_;
    nlohmann::json default_;
    SettingRules rules_;
};

class TextSetting : public SettingKey {
  public:
    explicit TextSetting(std::string path, std::string def = "", SettingRules rules = {});
    std::string Get() const;
};

class NumberSetting : public SettingKey {
  public:
    NumberSetting(std::string path, double def, SettingRules rules = {});
    double Get() const;
};

// A whole number that fits an int (and the rules' range).
class IntSetting : public SettingKey {
  public:
    IntSetting(std::string path, int def, SettingRules rules = {});
    int Get() const;
};

class BoolSetting : public SettingKey {
  public:
    BoolSetting(std::string path, bool def, SettingRules rules = {});
    bool Get() const;
};

}  // namespace engine
