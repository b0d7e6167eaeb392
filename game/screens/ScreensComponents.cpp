#include "game/screens/ScreensComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/GoogleRate.h"
#include "game/screens/RateMgr.h"
#include "game/screens/UIExit.h"
#include "game/screens/UINoNetwork.h"
#include "game/screens/UIPrivateTip.h"
#include "game/screens/UIRate.h"
#include "game/screens/UISaveFailed.h"
#include "game/screens/UISetting.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/UIWidgetComponents.h"

namespace pawtrove {

void RegisterScreensComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<RateMgr>("RateMgr");
    ComponentRegistry::Register<GoogleRate>("GoogleRate");
    // The screens' labels and the rating star's pulse come from these; a
    // registration made elsewhere first is left as it is.
    if (!ComponentRegistry::Has("LanguageSetting")) LanguageSetting::RegisterComponent();
    if (!ComponentRegistry::Has("ScaleLoopAni")) RegisterUIWidgetComponents();
    UISetting::RegisterScreen();
    UIRate::RegisterScreen();
    UIExit::RegisterScreen();
    UINoNetwork::RegisterScreen();
    UIPrivateTip::RegisterScreen();
    UISaveFailed::RegisterScreen();
}

}  // namespace pawtrove
