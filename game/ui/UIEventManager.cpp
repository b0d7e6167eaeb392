#include "game/ui/UIEventManager.h"

#include "engine/tween/TweenManager.h"
#include "game/puzzle/BottomUnit.h"

namespace pawtrove {

UIEventManager* UIEventManager::Get(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* existing = node->GetComponent<UIEventManager>()) return existing;
    return node->AddComponent<UIEventManager>();
}

// Handlers are copied before the call: a handler may replace itself or
// destroy this node, and the copy keeps the running one alive.

void UIEventManager::OnPointerDown(engine::PointerEventData&) {
    BottomUnit::LockInClickUI = true;
    if (auto fn = OnDown) fn(GetNode());
}

void UIEventManager::OnPointerUp(engine::PointerEventData&) {
    // Not bound to this node: if the control is destroyed by its own tap,
    // the lock must still come down.
    engine::DelayedCall(0, [] { BottomUnit::LockInClickUI = false; });
    if (auto fn = OnUp) fn(GetNode());
}

void UIEventManager::OnPointerClick(engine::PointerEventData&) {
    if (auto fn = OnClick) fn(GetNode());
}

void UIEventManager::OnPointerEnter(engine::PointerEventData&) {
    if (auto fn = OnEnter) fn(GetNode());
}

}  // namespace pawtrove
