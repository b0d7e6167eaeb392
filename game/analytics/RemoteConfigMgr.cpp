#include "game/analytics/RemoteConfigMgr.h"

#include <limits>

#include "services/analytics/RemoteConfig.h"

namespace pawtrove {

const std::vector<RemoteConfigMgr::Key>& RemoteConfigMgr::Keys() {
    // The defaults and fallbacks of three ad-pacing keys differ on purpose:
    // a reachable service without a server value lets ads start at once, an
    // unreachable one keeps the gentler pacing.
    static const std::vector<Key> keys = {
        {"cfg_levels_set", int64_t(1), 1},
        {"cfg_music_enable", std::string("1"), 1},
        {"cfg_ads_open_enable", int64_t(1), 1},
        {"ads_pop_enable", int64_t(1), 1},
        {"ads_banner_enable", int64_t(1), 1},
        {"cfg_popAds_intervalTime", int64_t(35), 35},
        {"cfg_rewardAds_reducedTime", int64_t(25), 25},
        {"ads_1stPopTime_mn", int64_t(0), 3},
        {"ads_1stPop_finishN", int64_t(4), 5},
        {"cfg_ban_enableTime_mn", int64_t(0), 3},
        {"cfg_chest_coins_min", int64_t(30), 30},
        {"cfg_chest_coins_max", int64_t(70), 70},
    };
    return keys;
}

int32_t RemoteConfigMgr::Read(const char* key, int32_t fallback) {
    auto value = services::RemoteConfig::GetValue(key);
    int64_t v = 0;
    if (!value || !value->TryLong(v)) return fallback;
    // A value past 32 bits would wrap into something unrelated (2^32 + 35
    // reading as 35); the fallback is the safer answer.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return fallback;
    return int32_t(v);
}

int32_t RemoteConfigMgr::GameLevelId() {
    return Read("cfg_levels_set", 1);
}
int32_t RemoteConfigMgr::MusicEnable() {
    return Read("cfg_music_enable", 1);
}
int32_t RemoteConfigMgr::ShowOpenAdRemoteConfig() {
    return Read("cfg_ads_open_enable", 1);
}
int32_t RemoteConfigMgr::PopAdEnable() {
    return Read("ads_pop_enable", 1);
}
int32_t RemoteConfigMgr::BannerAdEnable() {
    return Read("ads_banner_enable", 1);
}
int32_t RemoteConfigMgr::PopAdSpaceTime() {
    return Read("cfg_popAds_intervalTime", 35);
}
int32_t RemoteConfigMgr::RewardAdsReduceTime() {
    return Read("cfg_rewardAds_reducedTime", 25);
}
int32_t RemoteConfigMgr::ads_1stPopTime_mn() {
    return Read("ads_1stPopTime_mn", 3);
}
int32_t RemoteConfigMgr::ads_1stPop_finishN() {
    return Read("ads_1stPop_finishN", 5);
}
int32_t RemoteConfigMgr::cfg_ban_enableTime_mn() {
    return Read("cfg_ban_enableTime_mn", 3);
}
int32_t RemoteConfigMgr::cfg_chest_coins_min() {
    return Read("cfg_chest_coins_min", 30);
}
int32_t RemoteConfigMgr::cfg_chest_coins_max() {
    return Read("cfg_chest_coins_max", 70);
}

}  // namespace pawtrove
