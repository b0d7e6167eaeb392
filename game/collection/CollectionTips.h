#pragma once
// The collection's pop-ups and the key counter: the new-animal card
// (UIUnlockTip), the lack-of-key tip (UILackKey), the full-keys tip
// (UIMaxKeyTip), and the key indicator component (RandomChestBtn) that the
// play screen's template carries.
namespace pawtrove {

// Registers the three screens with UIScreenRegistry and RandomChestBtn with
// the template registry ("Root", "GrayKeyContent", "LightKeyContent": node
// paths). Call once at start-up, before the first template is instantiated.
void RegisterCollectionTips();

}  // namespace pawtrove
