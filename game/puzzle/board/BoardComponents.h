#pragma once
// Registers the board's components with the template registry (SceneMgr and
// its parts, the piece managers, tips, keys, duel, the key display and the
// first-level guide), and the 3D components they build on. Call once at
// start-up; again is harmless.

namespace pawtrove {

void RegisterBoardComponents();

}  // namespace pawtrove
