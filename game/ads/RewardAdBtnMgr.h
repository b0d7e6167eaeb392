#pragma once
// The rewarded-video button with a countdown and a spinner. It waits
// (countdown 9..0, spinner turning, clicks ignored) and polls about once a
// second whether a video is ready; once one is, it shows its watch-ad sign
// and, when the screen has set EnableResponse, a click shows the video. When
// the video closes the button waits and polls again. It never goes back to
// waiting on its own: a click then asks again and does nothing if no video
// is ready.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace pawtrove {

class RewardAdBtnMgr : public engine::Component {
public:
    const char* TypeName() const override { return "RewardAdBtnMgr"; }

    bool IsButtonSelf = true;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Node> WaitTrf;
    engine::Ref<engine::Node> WatchAdObj;

    bool RewardAdReady = false;
    float CurTime = 0;
    float JudgeSpaceTime = 0;
    bool EnableResponse = false;

    std::function<void()> ClickDelegate;
    std::function<void()> RewardDelegate;
    std::function<void()> ShowDelegate;
    std::function<void()> LoadedDelegate;
    std::function<void()> CloseDelegate;

    void OnClick();
    // Run when the video is closed: back to waiting, then CloseDelegate.
    void OnVideoClosed();

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void SetWaiting(bool waiting);
};

}  // namespace pawtrove
