#pragma once
// pawtrove --editor [FILE[:LEVEL]]: the level group editor as the program's
// start scene (the template Scenes/Editor), in place of the game's.
namespace engine {
class Application;
}

namespace pawtrove {

// Builds the editor's scene and its part of the state dump ("editor"), and
// routes the script's taps to the editor's nodes by name (`tap-cell X Y` to
// the board's cell).
bool BuildEditorScene(engine::Application& app);

}  // namespace pawtrove
