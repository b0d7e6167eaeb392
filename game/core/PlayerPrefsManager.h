#pragma once
// The single front for the player's saved state. It holds nothing itself:
// every property reads or writes its own entry of the preference store, so
// a write is visible to every reader at once and survives the process.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class PlayerPrefsManager : public engine::Singleton<PlayerPrefsManager> {
  public:
    explicit PlayerPrefsManager(Key key) : Singleton(key) {}

#define PAWTROVE_INT_PREF(Name) \
    static int Name();          \
    static void Set##Name(int v);
#define PAWTROVE_STRING_PREF(Name) \
    static std::string Name();     \
    static void Set##Name(const std::string& v);

    PAWTROVE_INT_PREF(AdsFree)
    PAWTROVE_INT_PREF(SelectedAnimalOrPlant)
    PAWTROVE_INT_PREF(PlayerCoin)
    PAWTROVE_INT_PREF(GoldKeyCount)
    PAWTROVE_INT_PREF(GoldKeyGetedMaxLevel)
    PAWTROVE_INT_PREF(CurrentLevel)
    PAWTROVE_INT_PREF(PlayerMaxEnterLevel)
    PAWTROVE_INT_PREF(PlayerFinishedTimes)
    PAWTROVE_INT_PREF(LoginTimes)
    PAWTROVE_INT_PREF(LoginDays)
    PAWTROVE_STRING_PREF(LastLoginDay)
    PAWTROVE_INT_PREF(LoginDays24Hours)
    PAWTROVE_STRING_PREF(LastLoginBefore24Hours)
    PAWTROVE_INT_PREF(VideoForCoinChance)
    PAWTROVE_INT_PREF(Sound)
    PAWTROVE_INT_PREF(Vibrate)
    PAWTROVE_INT_PREF(GameLanguage)
    PAWTROVE_INT_PREF(PlayerRated)
    PAWTROVE_INT_PREF(ShowedPrivacy)
    PAWTROVE_STRING_PREF(UnlockedUnitId)
    PAWTROVE_STRING_PREF(SelectedAnimal)
    PAWTROVE_INT_PREF(ShowIdleHandTip)
    PAWTROVE_INT_PREF(ShowAnimalsIdle)
    PAWTROVE_INT_PREF(ShowIdleHomeTip)
    PAWTROVE_STRING_PREF(PlayerGuid)
    PAWTROVE_STRING_PREF(PlayerNickname)
    PAWTROVE_INT_PREF(SetedNickname)
    PAWTROVE_STRING_PREF(PlayerCountry)
    PAWTROVE_INT_PREF(PlayerTotalGetedBlocks)
    PAWTROVE_INT_PREF(PlayerTotalGetedBlocksInWeek)
    PAWTROVE_INT_PREF(PlayerCurrentYear)
    PAWTROVE_INT_PREF(PlayerCurrentWeek)
    PAWTROVE_INT_PREF(PlayerUpdatedRankInfo)
    PAWTROVE_STRING_PREF(PlayerRankWeekSign)
#undef PAWTROVE_INT_PREF
#undef PAWTROVE_STRING_PREF

    // Music plays only when the player's switch is on and the remote switch
    // allows it; writing stores the player's choice as given.
    static bool Music();
    static void SetMusic(int v);
    // Every write is reported to analytics (the value truncated to whole points).
    static float PlayerAdValue();
    static void SetPlayerAdValue(float v);

    // Bounds of the saved counts. A stored value outside them (a damaged or
    // edited save) is repaired when read, with one log line naming the key,
    // the stored value and the value used; setters saturate at them.
    // Nine digits fit every counter on screen, and a sum of two in-range
    // values still fits an int, so no reward or total can overflow.
    static constexpr int kMaxCoins = 999'999'999;
    static constexpr int kMaxLevel = 999'999'999;
    static constexpr int kMaxCount = 999'999'999;  // block totals, levels finished
    // The key display and the chest room hold three keys.
    static constexpr int kMaxGoldKeys = 3;
    static constexpr int kMaxVideoForCoinChance = 5;

    // Saturating changes: the bounded sum, stored and returned.
    static int AddPlayerCoin(int delta);
    static int AddPlayerTotalGetedBlocks(int delta);
    static int AddPlayerTotalGetedBlocksInWeek(int delta);
    // The next level; stays on the last level number there is.
    static int AdvanceCurrentLevel();

    // Leaderboard week roll-over, once per launch before the first frame.
    static void InitDayWeek();
    // The week of the year for a date: week 1 holds 1 January, weeks begin on
    // Monday. dayOfYear is 0-based, dayOfWeek 0 = Sunday.
    static int WeekOfYear(int dayOfYear, int dayOfWeek);
    // "00" + digits below 10, else "0" + digits (5 -> "005", 100 -> "0100").
    static std::string IntToFormatString(int v);
    // A fresh lower-case 8-4-4-4-12 GUID.
    static std::string NewGuid();
};

}  // namespace pawtrove
