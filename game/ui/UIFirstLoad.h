#pragma once
// The loading screen, first of every launch. It starts the saved level
// behind itself at creation, so the board is built while it covers it,
// and then runs a fixed timeline:
//   0 s     logo alone
//   1.5 s   the cover fades in over 1 s
//   2.5 s   logo and cover go, the loading view shows, the bar fills over 3 s
//   4.5 s   (from the second launch on, when allowed) an app-open advert
//   5.5 s   the loading screen hides and the play screen shows
// The bar is timed, not driven by real loading work.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIFirstLoad : public UIBase {
  public:
    static constexpr float kLogoTime = 1.5f;
    static constexpr float kCoverFadeTime = 1.0f;
    static constexpr float kBarTime = 3.0f;
    static constexpr float kOpenAdTime = 4.5f;
    // 1 from the first launch on: the first launch never shows an app-open advert.
    static constexpr const char* kOpenAdKey = "OpenAdEnableInLoading";

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override { OnComponentsRefocused(); }
    void BindUIObjects() override;

  private:
    void StartBar();

    engine::Ref<engine::Node> loadContent_;
    engine::Ref<engine::Node> sliderRate_;
    engine::Ref<engine::Node> logoIcon_;
    engine::Ref<engine::Node> maskBG_;
};

}  // namespace pawtrove
