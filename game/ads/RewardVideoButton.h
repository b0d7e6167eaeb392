#pragma once
// What the two rewarded-video buttons share: while waiting they poll about
// once a second (on the physics step) whether a video is ready; once one is,
// they leave the waiting look and, when EnableResponse allows, a click shows
// the video. When the video closes they wait and poll again. The buttons
// differ only in how waiting looks.
#include <functional>

#include "engine/core/Component.h"

namespace pawtrove {

class RewardVideoButton : public engine::Component {
  public:
    bool IsButtonSelf = true;
    bool RewardAdReady = false;
    float CurTime = 0;
    float JudgeSpaceTime = 0;
    bool EnableResponse;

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

  protected:
    explicit RewardVideoButton(bool enableResponse) : EnableResponse(enableResponse) {}
    // Shows or hides the waiting look.
    virtual void SetWaiting(bool waiting) = 0;
    // Once a physics step while waiting, after the clocks advanced.
    virtual void WaitingStep() {}
};

}  // namespace pawtrove
