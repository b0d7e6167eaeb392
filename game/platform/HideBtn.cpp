/*
 * Wraps the node's click callback so that a tap runs the earlier handler and then switches the
 * panel between an opacity of exactly 0 and exactly 1.
 */
#include "game/platform/HideBtn.h"

#include "game/ui/UIEventManager.h"

namespace pawtrove {

void HideBtn::Start() {
    UIEventManager* dispatcher = UIEventManager::Get(GetNode());
    // The dispatcher keeps the callback, so each tap checks the Ref again before using the
    // component.
    engine::Ref<HideBtn> self(this);
    dispatcher->OnClick = [self, previous = dispatcher->OnClick](engine::Node* node) {
        if (previous) previous(node);
        if (HideBtn* button = self.Get()) button->OnClick();
    };
}

void HideBtn::OnClick() {
    engine::CanvasGroup* group = RootGroup.Get();
    if (!group) return;
    bool show;
    if (group->alpha == 0.0f)
        show = true;
    else if (group->alpha == 1.0f)
        show = false;
    else
        return;
    group->alpha = show ? 1.0f : 0.0f;
    for (const auto& ref : OtherObjs)
        if (engine::Node* node = ref.Get()) node->SetActive(show);
}

}  // namespace pawtrove
