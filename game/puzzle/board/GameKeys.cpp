/*
 * Draws the saved gold key count as icons, compared on each Update and redrawn only when it has
 * changed.
 */
#include "game/puzzle/board/GameKeys.h"

#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

void GameKeys::OnEnable() {
    Show(PlayerPrefsManager::GoldKeyCount());
}

void GameKeys::Update() {
    int32_t count = PlayerPrefsManager::GoldKeyCount();
    if (count != ShowedKeyCout) Show(count);
}

void GameKeys::Show(int32_t count) {
    ShowedKeyCout = count;
    for (int32_t k = 0; k < MaxKeyCount; ++k) {
        // With 3 slots and count 2, slots 0 and 1 are lit and slot 2 is grey.
        if (size_t(k) < LightKeys.size() && LightKeys[size_t(k)]) LightKeys[size_t(k)]->SetActive(k < count);
        if (size_t(k) < GrayKeys.size() && GrayKeys[size_t(k)]) GrayKeys[size_t(k)]->SetActive(k >= count);
    }
}

}  // namespace pawtrove
