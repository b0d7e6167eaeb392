/*
 * Turns a save problem that may last many frames into a single notice, using a flag that is
 * cleared when the problem goes.
 */
#include "game/screens/SaveNotice.h"

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {
struct Notice {
    bool shownForThisProblem = false;
    bool gaveUp = false;
};
engine::Global<Notice> g_notice{"pawtrove::SaveNotice"};
}  // namespace

void SaveNotice::Check() {
    if (engine::PlayerPrefs::SaveProblem().empty()) {
        // gaveUp is left set, so a notice that could not be created is not tried again after
        // saving recovers.
        g_notice->shownForThisProblem = false;
        return;
    }
    if (g_notice->shownForThisProblem || g_notice->gaveUp || !UIManager::Canvas) return;
    g_notice->shownForThisProblem = true;
    UIManager::ShowUI(UITagType::UISaveFailed);
    if (!UIManager::GetUI(UITagType::UISaveFailed)) {
        g_notice->gaveUp = true;
        engine::Log::Error("SaveNotice: the notice that progress cannot be saved cannot be shown");
    }
}

}  // namespace pawtrove
