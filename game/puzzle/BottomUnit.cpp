#include "game/puzzle/BottomUnit.h"

#include "game/puzzle/board/SceneMgr.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

bool BottomUnit::OnTouchReleased(std::string& why) {
    if (LockInClickUI) {
        why = "a 2D control is pressed";
        return false;
    }
    if (!EnableClick) {
        why = "a claim is being shown";
        return false;
    }
    if (UIManager::TopUI() != "UIPlay") {
        why = "the play screen is not on top (" + UIManager::TopUI() + ")";
        return false;
    }
    SceneMgr* scene = SceneMgr::Instance.Get();
    if (!scene) {
        why = "no board";
        return false;
    }
    scene->OnBottomClick(BottomPos);
    return true;
}

}  // namespace pawtrove
