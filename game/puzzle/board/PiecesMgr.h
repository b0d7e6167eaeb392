#pragma once
// What the two sides' piece managers share: the start pieces, a claim
// growing wave by wave from its border cell, taking claims back into a pool
// of nodes, and the gathering into one big piece at the end.
//
// Sizes depend on the model a side shows (the animal model or the plant
// model), not on the side. A claim tells its caller of each cell whose piece
// has settled; its completion action runs when its last piece has settled,
// just before that cell is told.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/puzzle/board/PAUndo.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class PiecesMgr : public engine::Component {
  public:
    using Layers = std::vector<std::vector<GameLevel::CellPos>>;

    std::vector<PAUndo> Pieces;                          // in placing order
    std::vector<engine::Ref<engine::Node>> UndoContent;  // pool, last in first out
    engine::Ref<engine::Node> Content;
    int32_t UndoIndex = 0;
    int32_t MusicFixFrame = 1000;

    void Init(const GameLevel::PosGroup* startGroup, int w, int h);
    void Show(const Layers& layers, std::function<void()> completion, std::function<void()> cellShown);
    // Keeps the pieces of the start group and of the side's first `claims`
    // claims, and takes back the others into the pool, newest first: they
    // shrink away (the computer's side also hides them when the shrink
    // ends), or, without `animate`, vanish at once.
    void KeepClaims(int32_t claims, bool animate);
    VsObjInfo ShowBig(int w, int h);
    engine::Vec3 GetBigPosition() const;
    float GetBigScale(int w, int h) const;

    // Whether this side shows the animal model now.
    bool ShowsAnimalModel() const;
    virtual bool IsPlayerSide() const = 0;

    void FixedUpdate() override;

  protected:
    std::string ModelTemplate() const;
    engine::Node* TakeNode();
    engine::Node* NewPiece();
};

}  // namespace pawtrove
