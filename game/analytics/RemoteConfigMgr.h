#pragma once
// The one reader of the remote configuration: a getter per key, each with the
// value registered as the in-app default at start-up and its own fallback for
// when the service cannot answer (not ready, dependencies missing, value not
// a whole number that fits 32 bits). Nothing is cached: every call asks the
// service, so values activated mid-launch take effect at the next read.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Globals.h"

namespace pawtrove {

class RemoteConfigMgr : public engine::Singleton<RemoteConfigMgr> {
  public:
    explicit RemoteConfigMgr(Key key) : Singleton(key) {}

    static int32_t GameLevelId();             // "cfg_levels_set"
    static int32_t MusicEnable();             // "cfg_music_enable"
    static int32_t ShowOpenAdRemoteConfig();  // "cfg_ads_open_enable"
    static int32_t PopAdEnable();             // "ads_pop_enable"
    static int32_t BannerAdEnable();          // "ads_banner_enable"
    static int32_t PopAdSpaceTime();          // "cfg_popAds_intervalTime"
    static int32_t RewardAdsReduceTime();     // "cfg_rewardAds_reducedTime"
    static int32_t ads_1stPopTime_mn();       // "ads_1stPopTime_mn"
    static int32_t ads_1stPop_finishN();      // "ads_1stPop_finishN"
    static int32_t cfg_ban_enableTime_mn();   // "cfg_ban_enableTime_mn"
    static int32_t cfg_chest_coins_min();     // "cfg_chest_coins_min"
    static int32_t cfg_chest_coins_max();     // "cfg_chest_coins_max"

    // One row per key, in the order above: the registered default (a number,
    // or a text where the service is given text) and the getter's fallback.
    struct Key {
        const char* name;
        std::variant<int64_t, std::string> registeredDefault;
        int32_t fallback;
    };
    static const std::vector<Key>& Keys();

    // The value of a key as the getters read it, or fallback.
    static int32_t Read(const char* key, int32_t fallback);
};

}  // namespace pawtrove
