/*
 * Counts play time and player actions in PlayerPrefs and hands matching events to GALogEvent.
 * Update runs the clock: frame time gathers in PassedTime, a full second goes to the stored play
 * time, and a new minute count raises an event. The seconds are saved but PreMinutes is not, so
 * ResetPlayTime must run before the first Update, or a minute already reached in an earlier launch
 * would be reported again.
 */
#include "game/analytics/GAEvent.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

namespace pawtrove {

namespace {

using engine::PlayerPrefs;

// These strings name entries in the player's saved data; respelling one would abandon the stored
// value and restart its counter or flag.
constexpr const char* kPlayedTime = "GAEventPlayerPlayedTime";
constexpr const char* kLogedBeforeLoad = "GAEventLogedBeforeLoad";
constexpr const char* kLogedAfterLoad = "GAEventLogedAfterLoad";
constexpr const char* kInHome = "GAEventInHome";
constexpr const char* kTapedBlock = "GAEventTapedBlock";
constexpr const char* kLevelEnterMaxLv = "GAEventLevelEnterMaxLv";
constexpr const char* kStartGameTimes = "GAEventPlayerStartGameTimes";
constexpr const char* kLevelFailedMaxLv = "GAEventLevelFailedMaxLv";
constexpr const char* kShowShopTimes = "GAEventShowShopTimes";

void Increment(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}

// Sets a once-only flag; true the first time.
bool SetOnce(const char* key) {
    if (PlayerPrefs::GetInt(key, 0) != 0) return false;
    PlayerPrefs::SetInt(key, 1);
    return true;
}

// Keeps the highest level seen: a lower or equal lv writes nothing, and since a missing key reads
// as 0, level 0 or below is not stored on a fresh save.
void Raise(const char* key, int lv) {
    if (PlayerPrefs::GetInt(key, 0) < lv) PlayerPrefs::SetInt(key, lv);
}

}  // namespace

int GAEvent::CurrentMinuteCount() {
    int seconds = PlayerPrefs::GetInt(kPlayedTime, 0);
    // Rounds up without adding to the stored value first, which could overflow near the int limit:
    // 60 seconds give 59 / 60 + 1 = 1, 61 give 60 / 60 + 1 = 2.
    return seconds <= 0 ? 0 : (seconds - 1) / 60 + 1;
}

void GAEvent::ResetPlayTime() {
    GAEvent& self = Instance();
    self.PassedTime = 0;
    self.PreMinutes = CurrentMinuteCount();
}

void GAEvent::Update() {
    GAEvent& self = Instance();
    self.PassedTime += engine::Time::DeltaTime();
    if (self.PassedTime < 1.0f) return;
    self.PassedTime = 0;
    Increment(kPlayedTime);
    int minutes = CurrentMinuteCount();
    // Because minutes round up, the event fires on the first second of a minute: with 180 seconds
    // stored PreMinutes is 3, and second 181 reports 4.
    if (minutes > self.PreMinutes) {
        self.PreMinutes = minutes;
        GALogEvent("PlayerPlayedTime", "minutes", std::to_string(minutes));
    }
}

void GAEvent::BeforLoad() {
    if (SetOnce(kLogedBeforeLoad)) GALogEvent("BeforLoad");
}

void GAEvent::AfterLoad() {
    if (SetOnce(kLogedAfterLoad)) GALogEvent("AfterLoad");
}

void GAEvent::HomeEvent() {
    Increment(kInHome);
    GALogEvent("HomeEvent");
}

void GAEvent::TapBlockEvent() {
    if (SetOnce(kTapedBlock)) GALogEvent("TapBlockEvent");
}

void GAEvent::LevelEventStart(int lv) {
    Raise(kLevelEnterMaxLv, lv);
    Increment(kStartGameTimes);
    GALogEvent("LevelEventStart", "level", std::to_string(lv));
}

void GAEvent::LevelEventFailed(int lv) {
    Raise(kLevelFailedMaxLv, lv);
    GALogEvent("LevelEventFailed", "level", std::to_string(lv));
}

void GAEvent::IntoShop() {
    Increment(kShowShopTimes);
    GALogEvent("IntoShop");
}

void GAEvent::UnlockAnimals() {
    GALogEvent("UnlockAnimals");
}
void GAEvent::ChargeSource(const std::string& source) {
    GALogEvent("ChargeSource", "source", source);
}
void GAEvent::CoinSpend(const std::string& source) {
    GALogEvent("CoinSpend", "source", source);
}
void GAEvent::LevelEndRewardShow(int lv) {
    GALogEvent("LevelEndRewardShow", "level", std::to_string(lv));
}
void GAEvent::LevelEndRewardFinished(int lv) {
    GALogEvent("LevelEndRewardFinished", "level", std::to_string(lv));
}
void GAEvent::ShopRewardShow() {
    GALogEvent("ShopRewardShow");
}
void GAEvent::ShopRewardClick() {
    GALogEvent("ShopRewardClick");
}
void GAEvent::ShopRewardStart() {
    GALogEvent("ShopRewardStart");
}
void GAEvent::ShopRewardCompleted() {
    GALogEvent("ShopRewardCompleted");
}

}  // namespace pawtrove
