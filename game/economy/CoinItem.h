#pragma once
// The coin counter on a screen: shows the saved balance and, when
// EnableClick is set, opens the more-coins pop-up on a touch. The counter
// that became visible last is CoinItem::Current(), so whoever changes the balance can
// refresh the one the player is looking at.
#include <functional>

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
    // How far a counting-up label moves for each coin that lands: an
    // `amount` shared out over `steps` coins, at least one a coin.
    static int CountUpStep(int amount, int steps) { return amount < steps ? 1 : amount / steps; }
    // Coins fly from `from` (the panel's CoinAnimation node) into `counter`
    // behind the input mask. Each landing coin pulses the counter and runs
    // `landed`; `finished` runs once at the end, and the mask goes (and
    // `released` runs) a moment later. With nothing to fly (no coin node, no
    // coins) `finished` runs, the mask goes and `released` runs at once, so
    // taps are never blocked for good. The callbacks must cope with their
    // screen being gone by then.
    static void FlyInto(engine::Node* from, engine::Node* counter, std::function<void()> landed,
                        std::function<void()> finished, std::function<void()> released = {});

    void OnEnable() override;
    void Start() override;
};

}  // namespace pawtrove
