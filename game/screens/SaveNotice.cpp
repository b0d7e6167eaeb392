#include "game/screens/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {
bool shownForThisProblem = false;
bool gaveUp = false;
}  // namespace

void SaveNotice::Check() {
    if (engine::PlayerPrefs::SaveProblem().empty()) {
        shownForThisProblem = false;
        return;
    }
    if (shownForThisProblem || gaveUp || !UIManager::Canvas) return;
    shownForThisProblem = true;
    UIManager::ShowUI(UITagType::UISaveFailed);
    if (!UIManager::GetUI(UITagType::UISaveFailed)) {
        gaveUp = true;
        engine::Log::Error("SaveNotice: the notice that progress cannot be saved cannot be shown");
    }
}

void SaveNotice::ResetForTests() {
    shownForThisProblem = false;
    gaveUp = false;
}

}  // namespace pawtrove
