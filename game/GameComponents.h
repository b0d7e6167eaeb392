#pragma once
// Registers every component type of the game (and of the engine's canvas)
// with the template registry, so scene and screen templates can name them.
namespace pawtrove {
void RegisterGameComponents();
}
