#pragma once
// Registers the settings, rating and notice scripts and screens.
namespace pawtrove {
void RegisterScreensComponents();
}
