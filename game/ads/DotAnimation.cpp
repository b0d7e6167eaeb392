/*
 * Adds up frame time and, each time Space is reached, lights the next node or clears the whole
 * row.
 */
#include "game/ads/DotAnimation.h"

#include "engine/core/Engine.h"

namespace pawtrove {

void DotAnimation::Show() {
    GetNode()->SetActive(true);
}
void DotAnimation::Hide() {
    GetNode()->SetActive(false);
}

void DotAnimation::HideAllDots() {
    for (auto& dot : Dots)
        if (engine::Node* n = dot.Get()) n->SetActive(false);
}

void DotAnimation::OnEnable() {
    HideAllDots();
    CurDotIndex = 0;
}

void DotAnimation::Update() {
    PassedTime += engine::Time::DeltaTime();
    if (PassedTime < Space) return;
    // Time beyond Space is dropped, so a slow frame never lights two dots.
    PassedTime = 0;
    // Three dots make a four-step cycle, the fourth clearing them.
    if (CurDotIndex >= int32_t(Dots.size())) {
        HideAllDots();
        CurDotIndex = 0;
        return;
    }
    if (engine::Node* n = Dots[size_t(CurDotIndex)].Get()) n->SetActive(true);
    ++CurDotIndex;
}

}  // namespace pawtrove
