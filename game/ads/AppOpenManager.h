#pragma once
// Decides whether the app-open advert may be shown and shows it. Its unit id
// is the deployment setting "ads.app_open_unit", read on first use.
#include <string>

namespace pawtrove {

class AppOpenManager {
public:
    static AppOpenManager& Instance();

    std::string AppOpenAdUnitId;

    // Nothing when the remote switch is off or the player bought ad removal;
    // shows a loaded advert, else starts a load.
    void ShowAdIfReady();
    void LoadOpenAd();

private:
    AppOpenManager();
};

}  // namespace pawtrove
