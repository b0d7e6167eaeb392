#pragma once
// The chest room's screen (UISixRandomChest) and the script of its chests
// (RandomChestItem).

namespace pawtrove {

// Registers UISixRandomChest with UIScreenRegistry and RandomChestItem with
// the template registry ("ChestItemId" int; node paths "ChestBox",
// "GemReward", "GemCountText", "CoinReward", "CoinCountText", "RoleReward",
// "RoleIconImg", and the optional "HandTip" and "OpenedBox"). Call once at
// start-up, before the first template is instantiated.
void RegisterChestScreens();

}  // namespace pawtrove
