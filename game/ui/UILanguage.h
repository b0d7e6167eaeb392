#pragma once
// The language pop-up, opened from the settings screen. Four buttons: the
// device's language ("DefaultBtn"), Chinese, English and Spanish. A tap
// stores the choice as GameLanguage and marks its button; the screen stays
// open and every visible label switches within the frame. Which button is
// marked is kept apart ("PlayerSelctedLanguageBtn": 0 default, 1 Chinese,
// 2 English, 3 Spanish), so "device default" stays marked even when the
// device's language happens to be one of the three.
#include <array>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UILanguage : public UIBase {
  public:
    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> DefaultBtn;
    engine::Ref<engine::Node> Chinese;
    engine::Ref<engine::Node> English;
    engine::Ref<engine::Node> Spanish;

    // Its preference key.
    static constexpr const char* kSelectedBtnKey = "PlayerSelctedLanguageBtn";
    static int PlayerSelctedLanguageBtn();

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UILanguage" with the screen registry.
    static void RegisterScreen();

  private:
    // Shows "Selected" on the marked button and "Release" on the others.
    void MarkButtons();
    std::array<engine::Node*, 4> Buttons() const;
};

}  // namespace pawtrove
