#pragma once
// The play loop's screens and their parts, made known to the game:
//   screens (UIScreenRegistry)  UIFirstLoad, UIPlay, UICompleted, UIFailed
//   components (templates)      ClaimByRate, AnimalRewardInfo, VideoQte
// Template fields, each a path inside the template:
//   VideoQte          "QTEZhiZhen", "StartPoint", "EndPoint" (nodes)
//   ClaimByRate       "VideoRateText", "ClaimRateText" (Text), "RewardAdBtn"
//                     (RewardAdBtnMgr), "ClaimBtn" (node), "VideoQte" (VideoQte)
//   AnimalRewardInfo  "AnimalBarRate", "AnimalShadow" (Image), "AnimalBarText" (Text)
// Call once at start-up, before the start scene is instantiated (the
// loading screen opens before the first frame). Again is harmless.

namespace pawtrove {

void RegisterPlayScreens();

}  // namespace pawtrove
