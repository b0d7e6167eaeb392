/*
 * Shows a loaded app-open advert or starts loading one, never both in a call, so a load begun here
 * only pays off at a later ShowAdIfReady.
 */
#include "game/ads/AppOpenManager.h"

#include "engine/resources/Settings.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "services/ads/AdMediation.h"

namespace pawtrove {

namespace {
const engine::TextSetting kAppOpenUnit{
    "ads.app_open_unit",
    "",
    {.form = AppLovinAdMgr::IsAdUnitId, .formName = "16 lower-case hexadecimal digits", .secret = true}};
}  // namespace

AppOpenManager::AppOpenManager(Key key) : Singleton(key), AppOpenAdUnitId(kAppOpenUnit.Get()) {}

void AppOpenManager::ShowAdIfReady() {
    // Either test returns before the mediation is asked, so no load is started for these players.
    if (RemoteConfigMgr::ShowOpenAdRemoteConfig() == 0 || PlayerPrefsManager::AdsFree() == 1) return;
    if (services::AdMediation::IsAppOpenAdReady(AppOpenAdUnitId))
        services::AdMediation::ShowAppOpenAd(AppOpenAdUnitId);
    else
        LoadOpenAd();
}

// Does not repeat the two tests above; a direct caller loads regardless.
void AppOpenManager::LoadOpenAd() {
    services::AdMediation::LoadAppOpenAd(AppOpenAdUnitId);
}

}  // namespace pawtrove
