#pragma once
// One chest of the chest room. It shows its closed box until tapped; a tap
// asks RandomChestMgr to open chest ChestItemId, which pays the prize (and
// announces a grand prize on the bus itself). A refused tap (no key left)
// only plays "BoxRefuse"; an opened chest swaps the box for the open chest,
// pops its prize out of it ("×" + coins, or the animal's icon) and plays
// "OpenBox".
//
// Each time the chest becomes active it is closed again, and its pointing
// hand shows exactly while the player has never opened a chest.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/chest/RandomChestMgr.h"

namespace pawtrove {

class RandomChestItem : public engine::Component {
  public:
    const char* TypeName() const override { return "RandomChestItem"; }

    // Which of the room's chests this is (0..5).
    int ChestItemId = 0;
    // The closed chest, and the tap target.
    engine::Ref<engine::Node> ChestBox;
    // A gem look the room never uses: kept hidden.
    engine::Ref<engine::Node> GemReward;
    engine::Ref<engine::Node> GemCountText;
    engine::Ref<engine::Node> CoinReward;
    engine::Ref<engine::Node> CoinCountText;
    engine::Ref<engine::Node> RoleReward;
    engine::Ref<engine::Node> RoleIconImg;
    // Optional: the pointing hand over a chest nobody has opened yet.
    engine::Ref<engine::Node> HandTip;
    // Optional: the open chest drawn where the box was, under the prize.
    engine::Ref<engine::Node> OpenedBox;

    // Closed box, no prize shown.
    void ResetLook();
    // What a tap on ChestBox does.
    void OnChestClick();
    // Shows an opened chest's prize (the prize is already paid).
    void ShowPrize(const RandomChestMgr::ChestPrize& prize);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void RefreshHandTip();

    // Where the template puts the prize looks: each reveal ends there.
    engine::Vec3 coinRest_{};
    engine::Vec3 roleRest_{};
};

}  // namespace pawtrove
