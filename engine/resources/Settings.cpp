/*
 * Holds one loaded JSON settings tree and answers typed reads from it by dotted path. A load
 * replaces the whole tree, then walks it against the declared keys and warns about unknown names
 * and values that break a key's rules; such values stay in the tree. SettingKey objects register
 * themselves when constructed and judge the value again on each read, so a rejected value yields
 * the key's default. The plain Settings getters check only the JSON type. Keys must be declared
 * before a load for its warnings to take them into account.
 */
#include "engine/resources/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

namespace {
struct Loaded {
    nlohmann::json root = nlohmann::json::object();
    std::string source;
};
Global<Loaded> g_loaded{"engine::Settings"};
const nlohmann::json g_null;

// Walks one object level per dot: "a.b.c" visits a, then b, then c. A missing name or a non-object
// on the way gives nullptr, and an empty path gives the root. A present JSON null is returned as a
// value, not as a miss. The pointer leads into the loaded tree, so it must not be kept across a
// load or Clear.
const nlohmann::json* Lookup(std::string_view path) {
    const nlohmann::json* cur = &g_loaded->root;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return cur;
}

// Every declared key by path. Made on first use and never destroyed, so keys
// declared in any file register safely before main and unregister at exit.
std::map<std::string, const SettingKey*, std::less<>>& Declared() {
    static auto* keys = new std::map<std::string, const SettingKey*, std::less<>>();
    return *keys;
}

// The names declared directly under a prefix ("" for the sections).
std::set<std::string> ChildNames(std::string_view prefix) {
    std::set<std::string> names;
    for (const auto& [path, key] : Declared()) {
        std::string_view rest = path;
        if (!prefix.empty()) {
            // The length test guards the read of rest[prefix.size()], and the dot test keeps
            // "audio" from matching "audiotrack.x". For prefix "a.b" the path "a.b.c.d" loses four
            // characters and yields "c".
            if (rest.size() <= prefix.size() + 1 || !rest.starts_with(prefix) || rest[prefix.size()] != '.')
                continue;
            rest.remove_prefix(prefix.size() + 1);
        }
        names.insert(std::string(rest.substr(0, rest.find('.'))));
    }
    return names;
}

// Edits (insert, delete, change, swap of neighbours) between two names,
// ignoring case.
size_t Distance(std::string_view a, std::string_view b) {
    auto low = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    // d[i][j] is the cost of turning the first i characters of a into the first j of b, so the
    // first column and row are plain deletes and inserts.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = low(a[i - 1]) == low(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours cost one edit: "ab" to "ba" takes d[0][0] + 1 = 1, where two
            // changes would cost 2.
            if (i > 1 && j > 1 && low(a[i - 1]) == low(b[j - 2]) && low(a[i - 2]) == low(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// "(did you mean fill_rate?)" for a near miss, else the names there are.
std::string Hint(std::string_view name, const std::set<std::string>& known, std::string_view where) {
    std::string best;
    size_t bestDistance = SIZE_MAX;
    for (const auto& k : known) {
        size_t d = Distance(name, k);
        if (d < bestDistance) bestDistance = d, best = k;
    }
    // Allows one edit per three characters of the longer name and at most two: one edit needs
    // three characters, two need six. Without this, short names would be matched to unrelated
    // ones.
    if (!best.empty() && bestDistance <= 2 && bestDistance * 3 <= std::max(name.size(), best.size()))
        return "(did you mean " + best + "?)";
    std::string list;
    for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
    return "(" + std::string(where) + " " + list + ")";
}

// How a value is described when its content may not be shown.
std::string KindOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get_ref<const std::string&>().empty() ? "an empty text" : "a text";
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_null()) return "null";
    if (v.is_array()) return "a list";
    return "an object";
}

// The dump is ASCII only, so cutting at 60 bytes cannot split a multi-byte character. The replace
// handler substitutes invalid UTF-8, where the default one throws.
std::string Shown(const nlohmann::json& v) {
    // Escaped, so a value cannot forge log lines; cut, so it cannot flood them.
    std::string text = v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    constexpr size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// 1 rather than 1.0, and 3306 rather than 3306.0.
std::string NumberText(double v) {
    // The 1e15 limit keeps the cast well inside long long; larger or fractional values use the
    // JSON form.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string((long long)v);
    return nlohmann::json(v).dump();
}

// Recurses through the objects of the file, so it reports what the file has, not what it lacks. A
// name is tried as a declared key first, then as a prefix of declared keys, and is otherwise
// unknown. It only logs; the tree is left as it is.
void Check(const nlohmann::json& object, const std::string& prefix, std::string_view file) {
    for (const auto& [name, value] : object.items()) {
        if (name.starts_with("_")) continue;  // a comment
        const std::string path = prefix.empty() ? name : prefix + "." + name;
        if (const SettingKey* key = SettingKey::Find(path)) {
            std::string complaint = key->Complaint(value, file);
            if (!complaint.empty()) Log::Warning(complaint);
            continue;
        }
        std::set<std::string> below = ChildNames(path);
        if (!below.empty()) {
            if (value.is_object()) {
                Check(value, path, file);
            } else {
                Log::Warning(std::string(file) + ": " + path + ": expected an object of settings, found " +
                             KindOf(value) + "; its settings keep their defaults");
            }
            continue;
        }
        std::set<std::string> known = ChildNames(prefix);
        if (prefix.empty()) {
            Log::Warning(std::string(file) + ": " + path + ": not a known section of settings, ignored " +
                         Hint(name, known, "the sections are"));
        } else {
            Log::Warning(std::string(file) + ": " + path + ": not a known setting, ignored " +
                         Hint(name, known, prefix + " has"));
        }
    }
}

}  // namespace

// On failure the settings already loaded stay in place, since the tree is replaced only after the
// parse succeeds. Rule violations found by Check do not fail the load.
bool Settings::LoadText(std::string_view text, std::string_view sourceName) {
    // Strict parse through nlohmann with our own error position.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        JsonError err;
        if (!ParseJson(text, &err)) {
            Log::Error(err.ToString(sourceName));
        } else {
            Log::Error(std::string(sourceName) + ": settings must be a JSON object");
        }
        return false;
    }
    g_loaded->root = std::move(parsed);
    g_loaded->source = std::string(sourceName);
    Check(g_loaded->root, "", sourceName);
    return true;
}

bool Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot read the settings file");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

void Settings::Clear() {
    g_loaded->root = nlohmann::json::object();
    g_loaded->source.clear();
}

std::string Settings::GetString(std::string_view path, std::string def) {
    const auto* v = Lookup(path);
    return v && v->is_string() ? v->get<std::string>() : def;
}
double Settings::GetNumber(std::string_view path, double def) {
    const auto* v = Lookup(path);
    return v && v->is_number() ? v->get<double>() : def;
}
// Takes only JSON integers, so 3.0 gives def here, while an IntSetting reads it as 3.
int Settings::GetInt(std::string_view path, int def) {
    const auto* v = Lookup(path);
    return v && v->is_number_integer() ? v->get<int>() : def;
}
bool Settings::GetBool(std::string_view path, bool def) {
    const auto* v = Lookup(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}
// True for a key set to null as well, since Lookup returns the null value itself.
bool Settings::Has(std::string_view path) {
    return Lookup(path) != nullptr;
}
// A reference into the tree is good only until the next load or Clear; a miss refers to a shared
// null value instead.
const nlohmann::json& Settings::Get(std::string_view path) {
    const auto* v = Lookup(path);
    return v ? *v : g_null;
}
const std::string& Settings::SourcePath() {
    return g_loaded->source;
}
std::string Settings::SourceName() {
    return g_loaded->source.empty() ? std::string("settings") : g_loaded->source;
}

// ---- declared keys ----

SettingKey::SettingKey(std::string path, Kind kind, nlohmann::json def, SettingRules rules)
    : path_(std::move(path)), kind_(kind), default_(std::move(def)), rules_(std::move(rules)) {
    // A second declaration of a path would be a second set of rules for one
    // value; the first one stays the one that checks the file.
    Declared().emplace(path_, this);
}

// Removes the entry only if it is this object's own: a second key with the same path was never
// entered, and its end must not unregister the first.
SettingKey::~SettingKey() {
    auto it = Declared().find(path_);
    if (it != Declared().end() && it->second == this) Declared().erase(it);
}

const SettingKey* SettingKey::Find(std::string_view path) {
    auto it = Declared().find(path);
    return it == Declared().end() ? nullptr : it->second;
}

bool SettingKey::Present() const {
    return Lookup(path_) != nullptr;
}

bool SettingKey::Usable() const {
    return UsableValue() != nullptr;
}

// Looks up and judges the value on each call rather than caching it, so a key sees a new load at
// once. A null pointer covers both an absent and a rejected value, and the typed Get methods
// answer both with the default.
const nlohmann::json* SettingKey::UsableValue() const {
    const nlohmann::json* v = Lookup(path_);
    return v && Accepts(*v) ? v : nullptr;
}

// Requires a value that Accepts has passed for a whole-number key: that is why the float cast
// loses nothing (3.0 gives 3) and the from_chars result is not checked. Another type would make
// get_ref throw.
long long SettingKey::WholeOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) return static_cast<long long>(v.get<double>());
    const std::string& s = v.get_ref<const std::string&>();
    long long out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

bool SettingKey::Accepts(const nlohmann::json& v) const {
    switch (kind_) {
        case Kind::Text: {
            if (!v.is_string()) return false;
            const std::string& s = v.get_ref<const std::string&>();
            if (!rules_.oneOf.empty() &&
                std::find(rules_.oneOf.begin(), rules_.oneOf.end(), s) == rules_.oneOf.end())
                return false;
            return !rules_.form || rules_.form(s);
        }
        case Kind::Number: {
            if (!v.is_number()) return false;
            double d = v.get<double>();
            return std::isfinite(d) && d >= rules_.min && d <= rules_.max;
        }
        case Kind::Whole: {
            double d = 0;
            // The unsigned case must come first, because nlohmann counts unsigned numbers as
            // integers too; read as signed, 18446744073709551615 would turn into -1 and could
            // pass.
            if (v.is_number_unsigned()) {
                d = double(v.get<unsigned long long>());
            } else if (v.is_number_integer()) {
                d = double(v.get<long long>());
            } else if (v.is_number_float()) {
                d = v.get<double>();
                if (!std::isfinite(d) || std::floor(d) != d) return false;
            } else if (rules_.digitsAsText && v.is_string()) {
                const std::string& s = v.get_ref<const std::string&>();
                long long n = 0;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
                // The whole text must be digits with an optional minus: "3306" passes, "3306x"
                // stops early, and "+5" or " 5" does not parse.
                if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
                d = double(n);
            } else {
                return false;
            }
            // Only IntSetting is whole: it must also fit an int.
            return d >= std::max(rules_.min, double(INT_MIN)) && d <= std::min(rules_.max, double(INT_MAX));
        }
        case Kind::Flag:
            return v.is_boolean();
    }
    return false;
}

// Builds the phrase that follows "expected": bounds 1 and 65535 on a digitsAsText key give "a
// whole number from 1 to 65535 (or its digits as a text)". An infinite bound counts as no bound
// and is left out.
std::string SettingKey::Expected() const {
    auto range = [&](std::string what) {
        bool low = std::isfinite(rules_.min), high = std::isfinite(rules_.max);
        if (low && high) return what + " from " + NumberText(rules_.min) + " to " + NumberText(rules_.max);
        if (low) return what + " of at least " + NumberText(rules_.min);
        if (high) return what + " of at most " + NumberText(rules_.max);
        return what;
    };
    switch (kind_) {
        case Kind::Text: {
            if (!rules_.oneOf.empty()) {
                std::string list;
                for (size_t i = 0; i < rules_.oneOf.size(); ++i) {
                    if (i > 0) list += i + 1 == rules_.oneOf.size() ? " or " : ", ";
                    list += "\"" + rules_.oneOf[i] + "\"";
                }
                return rules_.oneOf.size() == 1 ? list : "one of " + list;
            }
            if (rules_.formName) return rules_.formName;
            return "a text";
        }
        case Kind::Number:
            return range("a number");
        case Kind::Whole: {
            std::string what = range("a whole number");
            if (rules_.digitsAsText) what += " (or its digits as a text)";
            return what;
        }
        case Kind::Flag:
            return "true or false";
    }
    return "a value";
}

std::string SettingKey::Found(const nlohmann::json& v) const {
    // Comes first, so the content of a secret value never gets into the phrase.
    if (rules_.secret) return KindOf(v);
    if (v.is_string()) return "the text " + Shown(v);
    if (v.is_number()) return "the number " + Shown(v);
    if (v.is_boolean() || v.is_null()) return v.dump();
    return KindOf(v);
}

std::string SettingKey::Consequence() const {
    // The order matters: a custom phrase wins, an empty text default is described rather than
    // quoted, and a secret's default is withheld before the branches that print it.
    if (rules_.ifUnusable) return rules_.ifUnusable;
    if (default_.is_string() && default_.get_ref<const std::string&>().empty()) return "it is left empty";
    if (rules_.secret) return "the default is used";
    if (default_.is_number()) return "the default " + NumberText(default_.get<double>()) + " is used";
    return "the default " + Shown(default_) + " is used";
}

// An empty result means the value is accepted, and Check then logs nothing. A value of 3 for a
// number from 0 to 1 with default 0.5 ends in "expected a number from 0 to 1, found the number 3;
// the default 0.5 is used".
std::string SettingKey::Complaint(const nlohmann::json& value, std::string_view file) const {
    if (Accepts(value)) return {};
    return std::string(file) + ": " + path_ + ": expected " + Expected() + ", found " + Found(value) + "; " +
           Consequence();
}

TextSetting::TextSetting(std::string path, std::string def, SettingRules rules)
    : SettingKey(std::move(path), Kind::Text, std::move(def), std::move(rules)) {}

std::string TextSetting::Get() const {
    const nlohmann::json* v = UsableValue();
    return v ? v->get<std::string>() : Default().get<std::string>();
}

NumberSetting::NumberSetting(std::string path, double def, SettingRules rules)
    : SettingKey(std::move(path), Kind::Number, def, std::move(rules)) {}

double NumberSetting::Get() const {
    const nlohmann::json* v = UsableValue();
    return v ? v->get<double>() : Default().get<double>();
}

IntSetting::IntSetting(std::string path, int def, SettingRules rules)
    : SettingKey(std::move(path), Kind::Whole, def, std::move(rules)) {}

// The cast to int cannot overflow, as Accepts limits the value to INT_MIN..INT_MAX even when the
// rules are wider.
int IntSetting::Get() const {
    const nlohmann::json* v = UsableValue();
    return v ? int(WholeOf(*v)) : Default().get<int>();
}

BoolSetting::BoolSetting(std::string path, bool def, SettingRules rules)
    : SettingKey(std::move(path), Kind::Flag, def, std::move(rules)) {}

// Only JSON true or false counts; 0, 1 and "true" give the default.
bool BoolSetting::Get() const {
    const nlohmann::json* v = UsableValue();
    return v ? v->get<bool>() : Default().get<bool>();
}

}  // namespace engine
