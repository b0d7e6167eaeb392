#pragma once
// The treasure chest of the chest room: a wooden chest with gold bands, a
// lock plate and a rounded lid on a hinge at its back, a heap of coins
// inside that shows once the lid is up.
//
// It stands on y = 0 with its front facing +z, 0.9 wide, 0.6 deep and 0.7
// tall when closed. Nodes: "Chest" (the whole chest, pivot on the ground
// at its middle, for hops and squashes), "Lid" (pivot on the hinge line),
// "Coins" (the heap). Clips:
//   closed   a loop: the chest rests, then gives a little rattle and hop
//            that invites a tap;
//   opening  played once: the chest squashes, pops up and the lid swings
//            open; its last frame is the first frame of "open";
//   open     a loop: the lid stands open and the coins glint up and down.
#include "engine/render/Model.h"
#include "tools/models/Animals.h"

namespace models {

// The lid's angle about the hinge when open, in degrees (negative: the
// front edge goes up and back).
constexpr float kChestLidOpenDeg = -110.0f;

// `clips` gives the clip lengths (from the chest's template); a clip it
// does not name gets its own default length.
engine::Model::Parts BuildChest(const ClipLengths& clips);

// The chest room shows each animal grand prize as one and the same
// silhouette until it is won, under the name "04003" (no unit has that id):
// a round cub with ears and a tail that could be any animal of the
// collection. Drawn only as a silhouette.
inline constexpr const char* kChestPrizeShadowId = "04003";
engine::Model::Parts BuildMysteryAnimal();

}  // namespace models
