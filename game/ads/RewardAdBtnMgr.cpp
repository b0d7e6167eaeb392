/*
 * Draws the waiting look for the shared button logic, by swapping nodes and then animating them.
 */
#include "game/ads/RewardAdBtnMgr.h"

#include <string>

namespace pawtrove {

void RewardAdBtnMgr::SetWaiting(bool waiting) {
    if (engine::Node* n = WatchAdObj.Get()) n->SetActive(!waiting);
    if (engine::Text* t = TimeText.Get()) t->GetNode()->SetActive(waiting);
    if (engine::Node* n = WaitTrf.Get()) n->SetActive(waiting);
}

void RewardAdBtnMgr::WaitingStep() {
    if (engine::Node* n = WaitTrf.Get()) n->localEuler.z += 2.0f;
    // Truncation gives whole digits: CurTime 0.5 shows 9, 8.7 shows 1, 9 shows 0.
    if (engine::Text* t = TimeText.Get())
        t->text = CurTime <= 9 ? std::to_string(9 - int(CurTime)) : std::string();
}

}  // namespace pawtrove
