#pragma once
// PAUndo ("piece and undo step": a piece with the claim of its side that
// placed it) and VsObjInfo (a gathered side), shared by the two sides' piece
// managers and the duel.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace pawtrove {

// One piece on the board and the claim step of its side that placed it
// (0 for the pieces of the start group), so that after an undo the side
// keeps exactly the pieces of the claims it still holds.
struct PAUndo {
    engine::Ref<engine::Node> Obj;
    int32_t UndoIndex = 0;
};

// A side gathered into one big piece at the end of a level.
struct VsObjInfo {
    engine::Ref<engine::Node> Obj;
    int32_t Count = 0;
    float Scale = 0;
    engine::Vec3 Position{};  // local, in the side's container space
};

}  // namespace pawtrove
