#pragma once
// The board's pieces and the small items: floor tile, wall, frame bar, gold
// key, claim-tip marker, stun stars, and the coin-flight items.
//
// Sizes follow how the board places them: the tile is 1 x 1 in its x-y
// plane with its top face at z = 0 facing -z and its thickness behind it
// (the floor container is turned so that plane is the ground); the wall and
// the frame bar are unit boxes centred on the origin that their templates
// scale; the tip marker is a unit square at y = 0 facing up.
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace models {

struct NamedModel {
    std::string path;  // resource path without extension, "Meshes/Board/Tile"
    engine::Model::Parts parts;
};

// Every prop; `keyIdle` is the length of the key's idle clip.
std::vector<NamedModel> BuildProps(float keyIdle);

}  // namespace models
