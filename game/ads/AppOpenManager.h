#pragma once
// Decides whether the app-open advert may be shown and shows it. Its unit id
// is the deployment setting "ads.app_open_unit", read on first use.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class AppOpenManager : public engine::Singleton<AppOpenManager> {
  public:
    explicit AppOpenManager(Key key);

    std::string AppOpenAdUnitId;

    // Nothing when the remote switch is off or the player bought ad removal;
    // shows a loaded advert, else starts a load.
    void ShowAdIfReady();
    void LoadOpenAd();
};

}  // namespace pawtrove
