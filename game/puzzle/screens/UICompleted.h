#pragma once
// The completion screen after a won level. Focus pays the base reward of
// 35 coins at once and shows the share's word and face, the progress toward
// the next animal that levels unlock and the multiplier claim. Leaving,
// with the claim or with "GiveUp", flies the coins into the balance and
// then starts the next level. Pre-placed panel, lowest layer.
//
// Bands of the player's share r: below 0.6 "Good" (face 0), from 0.6
// "Awesome" (face 1), from 0.7 "Perfect", from 0.8 "Amazing" (faces 2 or 3,
// drawn at random, from 0.7 on). Bands are decided on the cell counts, so
// 21 of 30 cells is exactly 0.7.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"
#include "game/economy/CoinItem.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class ClaimByRate;
class AnimalRewardInfo;

class UICompleted : public UIBase {
  public:
    static constexpr int32_t kBaseReward = 35;
    static constexpr int32_t kVideoRewardShown = 100;
    static constexpr float kGiveUpDelay = 2.0f;
    static constexpr float kPopTime = 0.35f;

    // 0..3 as above; 0 when nothing is taken.
    static int ShareBand(int32_t animals, int32_t plants);
    static const char* CompletedWord(int band);
    // The face child for a band; from band 2 on, `secondOfTwo` picks face 3.
    static int FaceIndex(int band, bool secondOfTwo);
    // Coins added to the shown balance per arriving coin of a flight.
    static int32_t CoinStep(int32_t getedCoin) { return CoinItem::CountUpStep(getedCoin, 15); }
    // The scale of "Root": shrinks the screen on displays wider than 3 : 5.
    static float RootScale(int screenWidth, int screenHeight);

    float EmojY = 0;
    engine::Ref<engine::Node> EmojImageTrf;
    int32_t CurShowedCoin = 0;
    int32_t GetedCoin = 0;
    bool RewardedCoin = false;
    bool ShowAdsDirectory = true;

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    // Back on top (a pop-up over it closed): coins gained meanwhile, as from
    // the more-coins pop-up its coin counter opens, show on the counter.
    void OnRefocused() override;
    void OnHide() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // The multiplier claim: v times the base reward in all.
    void ClaimWithRate(int32_t rate);
    void PlayNext();

  private:
    void ShowFace(int index);
    void StartFaceLoop();
    void FlyCoins();
    void FinishFlight();
    void SetText(engine::Node* node, const std::string& text);

    engine::Ref<engine::Node> successImage_, completedText_, norCoinText_, giveUp_, gameCoinText_,
        gameCoinBG_, coinAni_, effect_, claimByVideoText_, coinRewardWithAnimal_, coinRewardContent_,
        animalRewardTip_, coinRewardWithoutAnimal_, root_;
    engine::Ref<AnimalRewardInfo> animalRewardInfo_;
    engine::Ref<ClaimByRate> claimByRate_;
    engine::SequenceHandle faceLoop_;
    // Set once the coins start flying: the reward is settled, nothing more is claimed.
    bool leaving_ = false;
};

}  // namespace pawtrove
