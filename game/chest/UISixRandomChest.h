#pragma once
// The chest room: six chests (RandomChestItem), the two grand prizes on top
// (an animal under a silhouette, or covered coins), the key row, the one
// rewarded video of a visit that refills three keys ("AddKeyBtn"), and
// "Close", which shows only once every key is used (the back key then
// leaves too).
//
// Each focus starts a new room in RandomChestMgr; a grand prize the manager
// announces ("RandomChestItem" / "GrandPrize" or "CoinPrize" with 1 or 2)
// uncovers its panel, and an animal also opens the new-animal card.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class RewardAdBtnDotAniMgr;

class UISixRandomChest : public UIBase {
  public:
    // Where the room slides in from, how far it overshoots, and how long.
    static constexpr float kSlideFromY = -800;
    static constexpr float kOvershootY = 100;
    static constexpr float kSlideInTime = 0.35f;
    static constexpr float kSettleTime = 0.15f;
    // The zoo invitation follows the close by this much.
    static constexpr float kZooTipDelay = 0.1f;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> RoleGrandPrize_1;
    engine::Ref<engine::Node> RoleGrandPrize_2;
    engine::Ref<engine::Node> CoinGrandPrize_1;
    engine::Ref<engine::Node> CoinGrandPrize_2;
    engine::Ref<engine::Node> GrayKeyContent;
    engine::Ref<engine::Node> LightKeyContent;
    engine::Ref<engine::Node> AddKeyBtn;

    // An animal was won in this visit.
    bool GetedRole = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void FixedUpdate() override;
    void ReceiveMessage() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // The key row (or the video button in its place) as the keys stand.
    void RefreshKeys();
    // The reward of "AddKeyBtn": three keys, once a room.
    void VideoReward();

    static void RegisterScreen();

  private:
    RewardAdBtnDotAniMgr* VideoButton() const;
    // Grand prize k's panels, covered, as a room starts.
    void CoverGrandPrize(int k);
    void OnGrandPrize(const std::string& key, int k);
    void OnClose();

    engine::Ref<engine::Node> tapTip_;
};

}  // namespace pawtrove
