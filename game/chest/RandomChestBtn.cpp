#include "game/chest/RandomChestBtn.h"

#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

void ShowRow(engine::Node* row, int32_t keys, bool full) {
    if (!row) return;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (engine::Node* slot = row->Child(i)) slot->SetActive(full ? i < keys : i >= keys);
}

}  // namespace

void RandomChestBtn::OnEnable() {
    Show(PlayerPrefsManager::GoldKeyCount());
}

void RandomChestBtn::Update() {
    Show(PlayerPrefsManager::GoldKeyCount());
}

void RandomChestBtn::Show(int32_t keys) {
    ShowRow(GrayKeyContent.Get(), keys, false);
    ShowRow(LightKeyContent.Get(), keys, true);
}

}  // namespace pawtrove
