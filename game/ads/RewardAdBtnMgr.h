#pragma once
// The rewarded-video button with a countdown and a spinner. It waits
// (countdown 9..0, spinner turning, clicks ignored) and polls about once a
// second whether a video is ready; once one is, it shows its watch-ad sign
// and, when the screen has set EnableResponse, a click shows the video. When
// the video closes the button waits and polls again. It never goes back to
// waiting on its own: a click then asks again and does nothing if no video
// is ready.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardVideoButton.h"

namespace pawtrove {

class RewardAdBtnMgr : public RewardVideoButton {
  public:
    RewardAdBtnMgr() : RewardVideoButton(false) {}
    const char* TypeName() const override { return "RewardAdBtnMgr"; }

    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Node> WaitTrf;
    engine::Ref<engine::Node> WatchAdObj;

  private:
    void SetWaiting(bool waiting) override;
    void WaitingStep() override;
};

}  // namespace pawtrove
