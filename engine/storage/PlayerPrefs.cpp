/*
 * Forwards preference calls to the installed PrefsStore or, while there is none, serves them from
 * an in-process map. Both live in one shared Prefs object, and the store pointer is checked on
 * every call, so Install takes effect from the next one. Nothing is copied between the two: values
 * set in memory are hidden while a store is installed and show again after Install(nullptr).
 */
#include "engine/storage/PlayerPrefs.h"

#include <unordered_map>
#include <variant>

#include "engine/core/Globals.h"

namespace engine {

namespace {
// The installed store (its owner installs and removes it) and the
// memory-only fallback with the same typing rules as the store.
struct Prefs {
    // Not owned: the owner must call Install(nullptr) before destroying the store, or later calls
    // follow a dangling pointer.
    PrefsStore* store = nullptr;
    std::unordered_map<std::string, PrefsStore::Value> values;
};
Prefs& P() {
    static Global<Prefs> prefs{"engine::PlayerPrefs"};
    return *prefs;
}
Prefs& Memory() {
    return P();
}
// The result points into the map, so it must be read before that key is erased.
const PrefsStore::Value* MemFind(std::string_view key) {
    auto& v = Memory().values;
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &it->second;
}
}  // namespace

void PlayerPrefs::Install(PrefsStore* store) {
    P().store = store;
}
PrefsStore* PlayerPrefs::Store() {
    return P().store;
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    if (P().store) return P().store->GetInt(key, def);
    const auto* v = MemFind(key);
    if (!v) return def;
    // Same conversions as the store: truncate towards zero, clamp to int.
    double x = 0;
    if (auto* i = std::get_if<int64_t>(v))
        x = double(*i);
    else if (auto* d = std::get_if<double>(v))
        x = *d;
    else
        return def;
    // Only NaN differs from itself; casting it to int would be undefined.
    if (!(x == x)) return def;
    // Clamping precedes the cast because out-of-range casts are undefined: 3e9 gives 2147483647,
    // while -2.7 passes through and becomes -2.
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return int(x);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    // The store's bool result is dropped; a failed disk write shows up through SaveProblem.
    if (P().store)
        P().store->SetInt(key, value);
    else
        Memory().values[std::string(key)] = int64_t(value);
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    if (P().store) return P().store->GetFloat(key, def);
    const auto* v = MemFind(key);
    if (!v) return def;
    if (auto* d = std::get_if<double>(v)) return float(*d);
    // Large integers round: 16777217 reads back as 16777216.
    if (auto* i = std::get_if<int64_t>(v)) return float(*i);
    return def;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (P().store)
        P().store->SetFloat(key, value);
    else
        Memory().values[std::string(key)] = double(value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    if (P().store) return P().store->GetString(key, def);
    const auto* v = MemFind(key);
    // Numbers are not turned into text: after SetInt(key, 5) this returns def, although HasKey is
    // true.
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (P().store)
        P().store->SetString(key, value);
    else
        Memory().values[std::string(key)] = std::string(value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return P().store ? P().store->HasKey(key) : MemFind(key) != nullptr;
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    if (P().store)
        P().store->DeleteKey(key);
    else
        Memory().values.erase(std::string(key));
}
void PlayerPrefs::DeleteAll() {
    if (P().store)
        P().store->DeleteAll();
    else
        Memory().values.clear();
}

std::string PlayerPrefs::SaveProblem() {
    return P().store ? P().store->SaveProblem() : std::string();
}

}  // namespace engine
