#pragma once
// Registers the advert components with the template loader: AdsShowManager,
// AppLovinOpenAdMgr, RewardBase, RewardAdBtnMgr, RewardAdBtnDotAniMgr and
// DotAnimation, with their template fields.
namespace pawtrove {
void RegisterAdsComponents();
}
