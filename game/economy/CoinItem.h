#pragma once
// The coin counter on a screen: shows the saved balance and, when
// EnableClick is set, opens the more-coins pop-up on a touch. The counter
// that became visible last is CoinItem::Current(), so whoever changes the balance can
// refresh the one the player is looking at.
#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace pawtrove {

class CoinItem : public engine::Component, public engine::SceneOwned<CoinItem> {
  public:
    const char* TypeName() const override { return "CoinItem"; }

    // Set in the template.
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::Node> CoinBG;
    // Read once, before the counter's first frame: a counter that starts
    // with it off never takes touches.
    bool EnableClick = true;

    // Shows the saved balance again.
    void UpdateCoin();
    // The counter's background swells a little as a coin lands on it.
    static void PulseBackground(engine::Node* bg);

    void OnEnable() override;
    void Start() override;
};

}  // namespace pawtrove
