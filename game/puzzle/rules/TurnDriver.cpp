/*
 * Keeps a stack of rule states that is never empty: a turn is played on a copy, which is pushed
 * only when the claim was legal.
 */
#include "game/puzzle/rules/TurnDriver.h"

#include <utility>

namespace pawtrove {

TurnDriver::TurnDriver() : history_(1) {}

void TurnDriver::Start(const GameLevel::Level& level) {
    history_.assign(1, PlayLogic());
    history_.back().Init(level);
}

std::vector<TurnEvent> TurnDriver::Play(int32_t groupId) {
    std::vector<TurnEvent> events;
    PlayLogic next = State();
    if (!next.PlayTurn(groupId, &events)) return {};
    history_.push_back(std::move(next));
    return events;
}

bool TurnDriver::Undo() {
    if (TurnsPlayed() == 0) return false;
    PlayLogic back = history_.back().TakenBackTo(history_[history_.size() - 2]);
    history_.pop_back();
    // The rebuilt state replaces the stored one because the new LeftGroup order can decide later
    // ties.
    history_.back() = std::move(back);
    return true;
}

void TurnDriver::Restart() {
    while (Undo()) {
    }
}

}  // namespace pawtrove
