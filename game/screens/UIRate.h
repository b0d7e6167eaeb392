#pragma once
// The five-star rating pop-up that RateMgr offers after a won level.
//
// It opens with no star filled, the fifth star pulsing and "Close" hidden
// (it appears after 3 s). The first tap on a star fills that many stars and
// locks the stars (EnableClick); further star taps do nothing. Four or five
// stars show "RateRoot" ("RateUs" starts the store's in-app review through
// GoogleRate, "MaybeLater" declines), one to three show "ContinueRoot"
// ("ContinuePlay" only thanks the player). Choosing hides "Close" and
// brings it back growing in after 3 s. Each star's first child is its filled
// look. Delays and entrances run on real time.
#include <array>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIRate : public UIBase {
  public:
    static constexpr int kStarCount = 5;
    static constexpr int kFewestForReview = 4;  // stars that lead to the store's review
    static constexpr float kCloseDelay = 3;     // seconds before "Close" shows
    static constexpr float kCloseGrowTime = 0.3f;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> ClickRoot;
    engine::Ref<engine::Node> Close;
    std::array<engine::Ref<engine::Node>, kStarCount> Stars;  // "Star_1" ... "Star_5"
    engine::Ref<engine::Node> RateRoot;
    engine::Ref<engine::Node> RateUs;
    engine::Ref<engine::Node> MaybeLater;
    engine::Ref<engine::Node> ContinueRoot;
    engine::Ref<engine::Node> ContinuePlay;

    // The stars take a tap.
    bool EnableClick = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UIRate" with the screen registry.
    static void RegisterScreen();

  private:
    // Star n (1-based) tapped while the stars take taps.
    void ChooseStars(int n);
    // Star i's filled look shown exactly when i <= filled.
    void FillStars(int filled);
    void SetPulse(bool on);
};

}  // namespace pawtrove
