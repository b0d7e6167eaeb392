/*
 * Binds the shared piece code to the player's side: the true from IsPlayerSide selects its
 * template, sounds, size threshold and hiding rules, and the other methods forward to PiecesMgr.
 */
#pragma once
// The pieces of the player's side.
#include "game/puzzle/board/PiecesMgr.h"

namespace pawtrove {

class OccAnimalsMgr : public PiecesMgr {
  public:
    const char* TypeName() const override { return "OccAnimalsMgr"; }
    bool IsPlayerSide() const override { return true; }

    const std::vector<PAUndo>& Animals() const { return Pieces; }
    VsObjInfo ShowBigAnimal(int w, int h) { return ShowBig(w, h); }
    engine::Vec3 GetBigAnimalsPosition() const { return GetBigPosition(); }
    float GetBigAnimalScale(int w, int h) const { return GetBigScale(w, h); }
};

}  // namespace pawtrove
