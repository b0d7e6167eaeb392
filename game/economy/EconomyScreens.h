#pragma once
// The coin screens: the more-coins pop-up (UIMoreCoins), the coin shop
// (UICoinShop), the coin-shortage tip (UILackCoinTip), and the coin counter
// component that opens the pop-up (CoinItem).
#include <cstdint>

namespace pawtrove {

// Registers the three screens with UIScreenRegistry and CoinItem with the
// template registry ("CoinItem": "CoinText" node path with a Text,
// "CoinBG" node path, "EnableClick" bool). Call once at start-up, before
// the first template is instantiated.
void RegisterEconomyScreens();

// Adds coins to the saved balance and returns the new balance, which stays
// within the balance's bounds (PlayerPrefsManager::AddPlayerCoin).
int32_t AddPlayerCoin(int32_t amount);

}  // namespace pawtrove
