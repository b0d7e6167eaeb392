#pragma once
// The window backend as one piece: the SDL window with its OpenGL renderer,
// and the sound card when there is one (without one, as under Xvfb or on CI,
// the game plays silently).
#include <optional>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

// A BackendFactory: opens the window the request sizes. Nullopt with the
// reason when there is no display or its OpenGL cannot draw the game.
std::optional<Backend> OpenSdlBackend(const BackendRequest& request, std::string& error);

}  // namespace engine
