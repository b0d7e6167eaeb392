#pragma once
// The play screen over the board: level title, coin balance, the bar of
// the two sides' shares with the selected animal's preview, and the
// buttons for hint, undo, skip, the model switch, settings, collection,
// coin shop, leaderboard and zoo. Pre-placed panel, lowest layer.
//
// Prices: hint 50, undo 200, skip 200. Too few coins opens the coin shop
// and reports the shortage with the action's name; an undo with nothing to
// take back costs nothing. A paid skip runs on the next frame.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"
#include "game/puzzle/PlayMgr.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIPlay : public UIBase, public IPlayScreen {
  public:
    static constexpr int32_t kHintPrice = 50;
    static constexpr int32_t kUndoPrice = 200;
    static constexpr int32_t kSkipPrice = 200;
    // Coin counter, undo, skip and collection appear from this level on.
    static constexpr int32_t kPaidControlsFromLevel = 9;
    static constexpr float kBarTime = 0.6f;
    static constexpr float kShareCountTime = 0.85f;
    static constexpr float kMarkTime = 0.35f;
    static constexpr float kPreviewScale = 18.0f;
    static constexpr float kZooMusicFade = 0.65f;
    // Space between neighbouring side buttons in their row (the zoo button
    // is wider than the round ones: its label is a word in every language).
    static constexpr float kSideButtonGap = 20.0f;

    // --- Rules of the display, by level and by the end-of-level counts ----
    static bool ShowsPaidControls(int32_t currentLevel) { return currentLevel >= kPaidControlsFromLevel; }
    // The player's share of the taken cells in whole percent, rounded up,
    // counted exactly (a share like 3 / 10 must read 30, not 31); 0 when
    // nothing is taken.
    static int32_t SharePercent(int32_t animals, int32_t plants);
    // The winner's mark goes to the player on a tie.
    static bool PlayerWins(int32_t animals, int32_t plants) { return animals >= plants; }

    int32_t CurShowAnimalsCount = 0;
    int32_t CurShowPlantsCount = 0;
    engine::Ref<engine::Node> SelectedAnimal;
    int32_t CurrentShowCoin = 0;
    bool EnableSkip = false;
    bool IdleEnableUpgrade = false;

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override { OnComponentsRefocused(); }
    void ReceiveMessage() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // IPlayScreen, for the play flow.
    void ShowPAInfo() override;
    void UpdateCoinCount(int32_t count) override;
    void ShowNeedMoreCoin();

  private:
    void Refocus();  // hide and show again: a new level gets a fresh focus
    void RefreshUnlockText();
    void RefreshLevelAndZoo();
    void GoToZoo();
    void ShowPreview();
    void SetText(engine::Node* node, const std::string& text);
    void Spend(int32_t price);
    // The shown side buttons sit centred in their row, whichever are shown.
    void LayOutSideButtons();
    // The bottom bar stands on the banner while one shows, else on the edge.
    void PlaceBottomBar();

    engine::Ref<engine::Node> root_, gCoin_, coinText_, levelText_, animalsSlider_, animalsContent_,
        plantContent_, undoBtn_, skipBtn_, exchangeBtn_, animalsUnlockBtn_, animalsUnlockText_, animalsInfo_,
        animalsRateText_, animalsHG_, plantsInfo_, plantsRateText_, plantsHG_, idleBtn_, idleHandTip_,
        idleRedTip_, gameGuide_, rankBtn_, bottomBar_;
    engine::TweenHandle barTween_;
};

}  // namespace pawtrove
