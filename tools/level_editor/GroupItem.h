#pragma once
// One cell button of the editor's board. It shows the cell's group: the
// group's colour and its id, and a letter on the two start groups. A press
// starts a stroke of painting (or erasing) at the cell, the pointer moving
// on over other cells carries it on (a move off the board breaks the line,
// so coming back elsewhere paints nothing in between), the release ends it
// (GroupMgr).
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class GroupItem : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
  public:
    const char* TypeName() const override { return "GroupItem"; }

    // Set in the template.
    engine::Ref<engine::Text> GroupIdText;
    engine::Ref<engine::Text> StartText;
    engine::Ref<engine::Image> Fill;  // painted in the group's colour
    // The walls on the cell's sides, in the order of Neighbours(): shown
    // where the cell next to it is in another group.
    engine::Ref<engine::Node> Walls[4];

    GameLevel::CellPos Pos2D;
    int32_t GroupId = -1;
    int32_t Serial = -1;  // the order the editor made its cell nodes in

    // Below this size the start letter would run into the id.
    static constexpr float kLetterCellSize = 56;

    // Places the cell at (x, y) of a new board, `size` units square: no
    // group, label hidden.
    void Init(int32_t x, int32_t y, float size);
    // Shows the group (-1: none); `start` is "A", "P" or "". A start group's
    // id is drawn in its side's colour, with the letter too on a cell large
    // enough to hold both apart.
    void Show(int32_t groupId, const char* start);
    // Which sides border another group: bit i for Neighbours()[i].
    void ShowWalls(unsigned sides);
    // The four cells beside `c`: up, down, left, right.
    static std::array<GameLevel::CellPos, 4> Neighbours(GameLevel::CellPos c) {
        return {{{c.x, c.y - 1}, {c.x, c.y + 1}, {c.x - 1, c.y}, {c.x + 1, c.y}}};
    }

    // The colour a group's cells are painted in: neighbouring ids get hues
    // far apart, so two groups side by side never look alike.
    static engine::Color GroupColor(int32_t groupId);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

  private:
    bool roomy_ = true;
};

}  // namespace pawtrove
