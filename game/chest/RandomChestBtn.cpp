/*
 * Draws the key count as two complementary rows by switching child nodes on and off, rereading the
 * saved count on each refresh instead of keeping a copy.
 */
#include "game/chest/RandomChestBtn.h"

#include <cstdint>

#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

void ShowRow(engine::Node* row, int32_t keys, int32_t slots, bool full) {
    if (!row) return;
    // With keys = 2 and three slots, the gray row shows child 2 and the light row children 0 and
    // 1. Children from index slots on keep their state.
    for (int i = 0; i < row->ChildCount() && i < slots; ++i)
        if (engine::Node* slot = row->Child(i); slot && slot->ActiveSelf() != (full ? i < keys : i >= keys))
            slot->SetActive(full ? i < keys : i >= keys);
}

}  // namespace

void RandomChestBtn::OnEnable() {
    Show(PlayerPrefsManager::GoldKeyCount());
}

void RandomChestBtn::Update() {
    Show(PlayerPrefsManager::GoldKeyCount());
}

void RandomChestBtn::Show(int32_t keys) {
    ShowRows(GrayKeyContent.Get(), LightKeyContent.Get(), keys, INT32_MAX);
}

void RandomChestBtn::ShowRows(engine::Node* gray, engine::Node* light, int32_t keys, int32_t slots) {
    ShowRow(gray, keys, slots, false);
    ShowRow(light, keys, slots, true);
}

}  // namespace pawtrove
