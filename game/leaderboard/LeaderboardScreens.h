#pragma once
namespace pawtrove {
// Registers the rank screen, the nickname dialog, the rank row class and the
// components their templates use. Called once by the game's component
// registration; calling it again is harmless.
void RegisterLeaderboardScreens();
}  // namespace pawtrove
