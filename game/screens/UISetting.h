#pragma once
// The options pop-up, opened from the play screen's settings button:
// switches for background music, sound effects and vibration, a link to the
// game's store page, and the way to the language screen.
//
// Each switch node ("Music", "Sound", "Vibrate") has the children "On" and
// "Off", exactly one shown, always drawn from the option as it reads after
// the tap. Music reads on only while the player's switch is on and the
// remote configuration allows music, so with music forbidden a tap stores
// the player's choice but the switch stays "Off" and the music silent.
// Every tap ends with the "click" sound, which the sound player skips while
// sound is off: switching sound off is silent, switching it on clicks.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UISetting : public UIBase {
  public:
    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> Music;
    engine::Ref<engine::Node> Sound;
    engine::Ref<engine::Node> Vibrate;
    engine::Ref<engine::Node> RateUs;
    engine::Ref<engine::Node> Language;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UISetting" with the screen registry.
    static void RegisterScreen();

  private:
    // "On" shown and "Off" hidden when on, the reverse otherwise.
    static void ShowSwitch(engine::Node* button, bool on);
    void ShowSwitches();
};

}  // namespace pawtrove
