/*
 * Turns the shared button's waiting state into showing or hiding the dots' node, and allows clicks
 * again at each enable.
 */
#include "game/ads/RewardAdBtnDotAniMgr.h"

namespace pawtrove {

void RewardAdBtnDotAniMgr::OnEnable() {
    RewardVideoButton::OnEnable();
    EnableResponse = true;
}

void RewardAdBtnDotAniMgr::SetWaiting(bool waiting) {
    if (auto* dots = DotAnimation.Get()) {
        if (waiting)
            dots->Show();
        else
            dots->Hide();
    }
}

}  // namespace pawtrove
