/*
 * Gathers the registration of the engine's components and the game's own into one call, which has
 * to come before a template that names these types is loaded. Whole modules register through their
 * own functions; the few types without such a function are registered directly at the end.
 */
#include "game/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene3d/Scene3dRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/analytics/FaceBookAppLink.h"
#include "game/analytics/MyTrackerEventMgr.h"
#include "game/analytics/TenjinMgr.h"
#include "game/chest/ChestScreens.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/CollectionTips.h"
#include "game/core/AppState.h"
#include "game/economy/EconomyScreens.h"
#include "game/leaderboard/LeaderboardScreens.h"
#include "game/leaderboard/MySqlResultCommand.h"
#include "game/platform/PlatformComponents.h"
#include "game/puzzle/board/BoardComponents.h"
#include "game/puzzle/screens/PlayScreens.h"
#include "game/screens/ScreensComponents.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UILanguage.h"
#include "game/ui/UIWidgetComponents.h"

namespace pawtrove {

void RegisterGameComponents() {
    // Set before the first registration, so a second call, even one made from inside a module's
    // function, returns at once and registers nothing twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterUiComponents();
    engine::RegisterScene3dComponents();
    RegisterScreenFramework();
    RegisterUIWidgetComponents();
    RegisterPlayScreens();
    RegisterEconomyScreens();
    RegisterLeaderboardScreens();
    RegisterChestScreens();
    RegisterCollectionScreens();
    LanguageSetting::RegisterComponent();
    UILanguage::RegisterScreen();
    RegisterBoardComponents();
    RegisterAdsComponents();
    RegisterScreensComponents();
    RegisterPlatformComponents();
    RegisterCollectionTips();
    using engine::ComponentRegistry;
    // These types are registered by name alone, with no field reader passed, unlike components
    // that read template fields.
    ComponentRegistry::Register<AppState>("AppState");
    ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
    ComponentRegistry::Register<AppMetricaEventMgr>("AppMetricaEventMgr");
    ComponentRegistry::Register<FaceBookAppLink>("FaceBookAppLink");
    ComponentRegistry::Register<MyTrackerEventMgr>("MyTrackerEventMgr");
    ComponentRegistry::Register<TenjinMgr>("TenjinMgr");
    // Templates find the type by this string, not by the class name, and the two are spelt
    // differently; changing the string means changing the templates that use it.
    ComponentRegistry::Register<MySqlResultCommand>("MySqlResultCommond");
}

}  // namespace pawtrove
