#include "game/screens/ScreensComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/GoogleRate.h"
#include "game/screens/RateMgr.h"

namespace pawtrove {

void RegisterScreensComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<RateMgr>("RateMgr");
    ComponentRegistry::Register<GoogleRate>("GoogleRate");
}

}  // namespace pawtrove
