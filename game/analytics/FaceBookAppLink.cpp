#include "game/analytics/FaceBookAppLink.h"

#include "services/analytics/SocialSdk.h"

namespace pawtrove {

void FaceBookAppLink::Start() {
    if (services::SocialSdk::IsInitialized()) {
        services::SocialSdk::ActivateApp();
        return;
    }
    // The callback captures nothing of this component: it may run after the
    // component is gone, and it needs none of it.
    services::SocialSdk::Init([] {
        services::SocialSdk::ActivateApp();
        services::SocialSdk::FetchDeferredAppLinkData([](const services::AppLinkResult&) {});
    });
}

}  // namespace pawtrove
