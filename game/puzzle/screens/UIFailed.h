#pragma once
// The failure screen after a lost level: "Almost!", a face at random, the
// balance, a retry of the same level and a skip paid for by a rewarded
// video ("SkipByVideo"). The video's reward only sets EnableSkip; the skip
// runs on the next frame. Pre-placed panel, lowest layer.
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIFailed : public UIBase {
  public:
    static constexpr float kSquashTime = 0.72f;

    engine::Ref<engine::Node> EmojTrf;
    bool EnableSkip = false;

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    // Back on top: the balance again (the more-coins pop-up its coin
    // counter opens may have paid some).
    void OnRefocused() override;
    void OnHide() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

  private:
    void ShowBalance();

    engine::Ref<engine::Node> failedText_, gameCoinText_, root_;
    engine::SequenceHandle squash_;
};

}  // namespace pawtrove
