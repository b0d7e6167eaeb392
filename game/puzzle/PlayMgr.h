#pragma once
// The controller of level play: starts a level, forwards the play screen's
// undo, restart and hint to the board, records a win or a skip in the save
// store and moves from the board to the result screens. A plain object made
// on first use; the board is SceneMgr's single instance. Main thread only.
//
// Every start, retry, next level and skip plays the save store's
// CurrentLevel: the first level number not yet won or skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

// What the play flow asks of the play screen; the screen registers itself
// (PlayMgr::UIPlay) when it is created.
class IPlayScreen {
  public:
    virtual ~IPlayScreen() = default;
    // The end-of-level shares of the two sides.
    virtual void ShowPAInfo() = 0;
    virtual void UpdateCoinCount(int32_t count) = 0;
};

class PlayMgr : public engine::Singleton<PlayMgr> {
  public:
    explicit PlayMgr(Key key) : Singleton(key) {}

    int32_t PlayingLevel = 0;
    std::weak_ptr<IPlayScreen> UIPlay;
    // Sends the player's record to the leaderboard after a win or a skip.
    // The leaderboard module installs it; until then the upload is skipped
    // with one log line.
    std::function<void()> UploadPlayerRecord;

    // Starts a level number from the loaded level set.
    void Play(int32_t level);
    // Starts a level number on a given board (Play's work once the board is
    // looked up; also for tools and tests).
    void PlayLevel(int32_t level, const GameLevel::Level& board, const std::vector<int32_t>& keyList);
    static int32_t GetExpandLv(int32_t level, int32_t levelCount);

    bool Undo();
    void Restart();
    void Hint();
    int32_t GetAnimalsCount() const;
    int32_t GetPlantsCount() const;
    // The player's share of the taken cells; 0 when none is taken.
    float GetAnimalsRate() const;

    // The board calls it once, when the last free cell has appeared.
    void CompletedAct();
    void SuccessAct();
    void FailedAct() {}
    void GotoCompletedPanel();
    void GotoFailedPanel();
    void Skip();
    void UpdateUICoin(int32_t count);
    void HideAllTip();
    // Resource path of the player's selected animal's template.
    std::string GetSelectedAnimalPrefab() const;
    // The animal the board's current level is played with: the one chosen
    // when the level started, which an unlock during the level does not
    // change; the saved choice while no level is on the board.
    std::string PlayingAnimalId() const;

  private:
    void Upload();
};

}  // namespace pawtrove
