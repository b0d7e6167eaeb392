/*
 * Switches two pairs of nodes in opposition, so one look is shown at a time, after an optional
 * move among the siblings.
 */
#include "game/leaderboard/GameTapState.h"

namespace pawtrove {

namespace {
// Skips a part the template left unset and a node already in the wanted state.
void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}
}  // namespace

void GameTapState::SetTapState(bool selected, bool changeSibling) {
    if (changeSibling) {
        if (engine::Node* self = GetNode()) {
            if (selected)
                self->SetAsLastSibling();
            else
                self->SetAsFirstSibling();
        }
    }
    SetActive(Selected.Get(), selected);
    SetActive(SelectedText.Get(), selected);
    SetActive(Release.Get(), !selected);
    SetActive(ReleaseText.Get(), !selected);
}

}  // namespace pawtrove
