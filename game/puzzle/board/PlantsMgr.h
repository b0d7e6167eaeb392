/*
 * Binds the shared piece code to the computer's side: the false from IsPlayerSide makes pieces
 * taken back switch off after shrinking, and makes half the board too little for the big size.
 */
#pragma once
// The pieces of the computer's side.
#include "game/puzzle/board/PiecesMgr.h"

namespace pawtrove {

class PlantsMgr : public PiecesMgr {
  public:
    const char* TypeName() const override { return "PlantsMgr"; }
    bool IsPlayerSide() const override { return false; }

    const std::vector<PAUndo>& Plants() const { return Pieces; }
    VsObjInfo ShowBigPlant(int w, int h) { return ShowBig(w, h); }
    engine::Vec3 GetBigPlantsPosition() const { return GetBigPosition(); }
    float GetBigPlantScale(int w, int h) const { return GetBigScale(w, h); }
};

}  // namespace pawtrove
