/*
 * Maps each saved property to one key of the preference store, mostly through three macros that
 * generate a getter and setter pair. Bounded counts are clamped both on reading and on writing, so
 * callers get a value in range even from a damaged save. The hand-written accessors below the
 * macros are those that need more than a plain load or store: a device default, a remote switch, a
 * report or a value made on demand. The Add methods and the weekly roll-over are built on these
 * accessors and keep no state of their own.
 */
#include "game/core/PlayerPrefsManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/core/AdValueReport.h"

namespace pawtrove {

using engine::PlayerPrefs;

namespace {

// Takes 64 bits so that callers can pass a sum that would overflow an int; the narrowing cast is
// reached only once the value is known to lie between lo and hi.
int Clamp(int64_t v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : int(v);
}

// A stored count outside its bounds is repaired once: the clamped value is
// stored back, so the line is written for this value only.
int ReadBounded(const char* key, int def, int lo, int hi) {
    const int stored = PlayerPrefs::GetInt(key, def);
    // An absent key yields def, and the defaults used below all lie within their bounds, so a
    // fresh save causes neither a warning nor a write.
    const int used = Clamp(stored, lo, hi);
    if (used != stored) {
        engine::Log::Warning(std::string("PlayerPrefsManager: saved ") + key + " was " +
                             std::to_string(stored) + ", outside " + std::to_string(lo) + ".." +
                             std::to_string(hi) + "; using " + std::to_string(used));
        PlayerPrefs::SetInt(key, used);
    }
    return used;
}

}  // namespace

// The setter clamps without logging, whereas the getter logs a repair: saturation on writing is
// normal, but an out-of-range stored value is not.
#define BOUNDED_INT_PREF(Name, Key, Default, Lo, Hi) \
    int PlayerPrefsManager::Name() {                 \
        return ReadBounded(Key, Default, Lo, Hi);    \
    }                                                \
    void PlayerPrefsManager::Set##Name(int v) {      \
        PlayerPrefs::SetInt(Key, Clamp(v, Lo, Hi));  \
    }
// For values with no enforced range: what is stored is returned as it is.
#define INT_PREF(Name, Key, Default)              \
    int PlayerPrefsManager::Name() {              \
        return PlayerPrefs::GetInt(Key, Default); \
    }                                             \
    void PlayerPrefsManager::Set##Name(int v) {   \
        PlayerPrefs::SetInt(Key, v);              \
    }
#define STRING_PREF(Name, Key, Default)                        \
    std::string PlayerPrefsManager::Name() {                   \
        return PlayerPrefs::GetString(Key, Default);           \
    }                                                          \
    void PlayerPrefsManager::Set##Name(const std::string& v) { \
        PlayerPrefs::SetString(Key, v);                        \
    }

// Name forms the method names and Key the stored entry, and the two may differ, as with
// PlayerFinishedTimes. Changing a Key would make existing saves read as the default.
INT_PREF(AdsFree, "AdsFree", 0)
INT_PREF(SelectedAnimalOrPlant, "SelectedAnimalOrPlant", 1)
BOUNDED_INT_PREF(PlayerCoin, "PlayerCoin", 0, 0, kMaxCoins)
BOUNDED_INT_PREF(GoldKeyCount, "GoldKeyCount", 0, 0, kMaxGoldKeys)
BOUNDED_INT_PREF(GoldKeyGetedMaxLevel, "GoldKeyGetedMaxLevel", 0, 0, kMaxLevel)
BOUNDED_INT_PREF(CurrentLevel, "CurrentLevel", 1, 1, kMaxLevel)
BOUNDED_INT_PREF(PlayerMaxEnterLevel, "PlayerMaxEnterLevel", 0, 0, kMaxLevel)
BOUNDED_INT_PREF(PlayerFinishedTimes, "Event_PlayerFinishedTimes", 0, 0, kMaxCount)
INT_PREF(LoginTimes, "LoginTimes", 0)
INT_PREF(LoginDays, "LoginDays", 0)
STRING_PREF(LastLoginDay, "LastLoginDay", "0-0-0")
INT_PREF(LoginDays24Hours, "LoginDays24Hours", 0)
STRING_PREF(LastLoginBefore24Hours, "LastLoginBefore24Hours", "")
BOUNDED_INT_PREF(VideoForCoinChance, "VideoForCoinChance", 5, 0, kMaxVideoForCoinChance)
INT_PREF(Sound, "Sound", 1)
INT_PREF(Vibrate, "Vibrate", 1)
INT_PREF(PlayerRated, "PlayerRated", 0)
INT_PREF(ShowedPrivacy, "ShowedPrivacy", 0)
STRING_PREF(UnlockedUnitId, "UnlockedUnitId", "01003")
STRING_PREF(SelectedAnimal, "SelectedAnimal", "01003")
INT_PREF(ShowIdleHandTip, "ShowIdleHandTip", 0)
INT_PREF(ShowAnimalsIdle, "ShowAnimalsIdle", 0)
INT_PREF(ShowIdleHomeTip, "ShowIdleHomeTip", 0)
STRING_PREF(PlayerNickname, "PlayerNickname", "null")
INT_PREF(SetedNickname, "SetedNickname", 0)
STRING_PREF(PlayerCountry, "PlayerCountry", "")
BOUNDED_INT_PREF(PlayerTotalGetedBlocks, "PlayerTotalGetedBlocks", 0, 0, kMaxCount)
BOUNDED_INT_PREF(PlayerTotalGetedBlocksInWeek, "PlayerTotalGetedBlocksInWeek", 0, 0, kMaxCount)
INT_PREF(PlayerCurrentYear, "PlayerCurrentYear", -1)
INT_PREF(PlayerCurrentWeek, "PlayerCurrentWeek", -1)
INT_PREF(PlayerUpdatedRankInfo, "PlayerUpdatedRankInfo", 0)
STRING_PREF(PlayerRankWeekSign, "PlayerRankWeekSign", "")

#undef BOUNDED_INT_PREF
#undef INT_PREF
#undef STRING_PREF

int PlayerPrefsManager::AddPlayerCoin(int delta) {
    // The cast comes before the addition so the sum is formed in 64 bits. With 30 coins, a delta
    // of -50 stores 0, not -20; the shortfall is not reported, so a caller that spends coins has
    // to compare the balance first.
    SetPlayerCoin(Clamp(int64_t(PlayerCoin()) + delta, 0, kMaxCoins));
    return PlayerCoin();
}
int PlayerPrefsManager::AddPlayerTotalGetedBlocks(int delta) {
    SetPlayerTotalGetedBlocks(Clamp(int64_t(PlayerTotalGetedBlocks()) + delta, 0, kMaxCount));
    return PlayerTotalGetedBlocks();
}
int PlayerPrefsManager::AddPlayerTotalGetedBlocksInWeek(int delta) {
    SetPlayerTotalGetedBlocksInWeek(Clamp(int64_t(PlayerTotalGetedBlocksInWeek()) + delta, 0, kMaxCount));
    return PlayerTotalGetedBlocksInWeek();
}
int PlayerPrefsManager::AdvanceCurrentLevel() {
    SetCurrentLevel(Clamp(int64_t(CurrentLevel()) + 1, 1, kMaxLevel));
    return CurrentLevel();
}

int PlayerPrefsManager::GameLanguage() {
    // The system language is only a fallback and is not stored, so the game follows the device
    // setting until SetGameLanguage is called.
    return PlayerPrefs::GetInt("GameLanguage", engine::Device::SystemLanguage());
}
void PlayerPrefsManager::SetGameLanguage(int v) {
    PlayerPrefs::SetInt("GameLanguage", v);
}

bool PlayerPrefsManager::Music() {
    return PlayerPrefs::GetInt("Music", 1) == 1 && RemoteConfigMgr::Instance().MusicEnable() == 1;
}
void PlayerPrefsManager::SetMusic(int v) {
    PlayerPrefs::SetInt("Music", v);
}

float PlayerPrefsManager::PlayerAdValue() {
    return PlayerPrefs::GetFloat("PlayerAdValue", 0);
}
void PlayerPrefsManager::SetPlayerAdValue(float v) {
    PlayerPrefs::SetFloat("PlayerAdValue", v);
    ReportAdValue(int(v));
}

std::string PlayerPrefsManager::PlayerGuid() {
    std::string id = PlayerPrefs::GetString("PlayerGuid", "");
    // Created on the first read and stored at once, so later reads return the same id. Storing an
    // empty text makes the next read create a new one.
    if (id.empty()) {
        id = NewGuid();
        PlayerPrefs::SetString("PlayerGuid", id);
    }
    return id;
}
void PlayerPrefsManager::SetPlayerGuid(const std::string& v) {
    PlayerPrefs::SetString("PlayerGuid", v);
}

std::string PlayerPrefsManager::NewGuid() {
    // A version-4 layout; the bits come from the game's one random source so
    // seeded runs are repeatable.
    unsigned char b[16];
    // Two 64-bit draws fill the 16 bytes, lowest byte first. Changing the number or order of draws
    // would alter the ids, and whatever is drawn after them, in a seeded run.
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = engine::Random::Next();
        for (int k = 0; k < 8; ++k) b[i + k] = (unsigned char)(r >> (8 * k));
    }
    // The high half of byte 6 becomes the version digit 4, so 0xAB turns into 0x4B. The top two
    // bits of byte 8 become binary 10, so that group starts with 8, 9, a or b.
    b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);
    b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 hyphens and the terminating zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

// Steps back from the date to the weekday of 1 January, then counts Monday-based weeks from there.
// For Monday 6 January, dayOfYear is 5 and mondayBased 0: -5 % 7 stays -5 in C++, so adding 7
// gives jan1 = 2, a Wednesday, and (5 + 2) / 7 + 1 is week 2.
int PlayerPrefsManager::WeekOfYear(int dayOfYear, int dayOfWeek) {
    int mondayBased = (dayOfWeek + 6) % 7;                   // Monday = 0
    int jan1 = ((mondayBased - dayOfYear % 7) % 7 + 7) % 7;  // weekday of 1 January
    return (dayOfYear + jan1) / 7 + 1;
}

void PlayerPrefsManager::InitDayWeek() {
    engine::LocalDateTime now = engine::WallClock::Now();
    int week = WeekOfYear(now.dayOfYear, now.dayOfWeek);
    int year = now.year;
    // Both parts are compared, since the same week number comes round again each year. The stored
    // defaults of -1 match no date, so a first launch passes through. A week that spans New Year
    // is split, because 1 January begins week 1 of the new year and clears the weekly total again.
    if (year == PlayerCurrentYear() && week == PlayerCurrentWeek()) return;
    SetPlayerCurrentYear(year);
    SetPlayerCurrentWeek(week);
    SetPlayerRankWeekSign(std::to_string(year) + "_" + std::to_string(week));
    SetPlayerTotalGetedBlocksInWeek(0);
    SetPlayerUpdatedRankInfo(0);
}

std::string PlayerPrefsManager::IntToFormatString(int v) {
    return (v < 10 ? "00" : "0") + std::to_string(v);
}

}  // namespace pawtrove
