#pragma once
// The multiplier claim of the completion screen: a rewarded-video button
// and a plain claim button under the quick-time scale. Either way stops the
// needle and hands the rate under it to the reward action, once per swing:
// a second tap (or a video reward arriving after a tap) pays nothing more.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/economy/VideoQte.h"

namespace pawtrove {

class ClaimByRate : public engine::Component {
  public:
    const char* TypeName() const override { return "ClaimByRate"; }

    // Set in the template.
    engine::Ref<engine::Text> VideoRateText;
    engine::Ref<engine::Text> ClaimRateText;
    engine::Ref<RewardAdBtnMgr> RewardAdBtn;
    engine::Ref<engine::Node> ClaimBtn;
    engine::Ref<pawtrove::VideoQte> VideoQte;

    std::function<void(int32_t)> RewardAct;

    // Wires the reward action to both claim ways; showAct and clickAct go to
    // the video button as its show and click actions (either may be empty).
    void Init(std::function<void(int32_t)> rewardAct, std::function<void()> showAct = {},
              std::function<void()> clickAct = {});
    // Starts the needle and opens the claim for this swing.
    void StartQte();
    // Stops the needle and pays its rate, when the claim is open.
    void Claim();
    bool ClaimOpen() const { return claimOpen_; }

    void OnEnable() override;
    void Update() override;

  private:
    void RefreshTexts();
    bool claimOpen_ = false;
};

}  // namespace pawtrove
