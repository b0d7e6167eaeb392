#pragma once
// A grid with one cell per entry of a collection list (the level unlocks or
// the coin unlocks). At creation it counts the entries of its UnlockType and
// creates that many copies of ItemPrefab under its node, each told its
// index, then sizes its rect to hold them, so the scroll view around it
// scrolls exactly over the cells.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/collection/UnlockUnit.h"

namespace pawtrove {

class GridContent : public engine::Component {
  public:
    const char* TypeName() const override { return "GridContent"; }

    // Set in the template: the cell template (a resource path) and the list.
    std::string ItemPrefab;
    pawtrove::UnlockType UnlockType = pawtrove::UnlockType::Level;

    std::vector<engine::Ref<engine::Node>> Items;
    engine::Ref<engine::GridLayoutGroup> GridGroup;

    // The ItemCount property: replaces the cells with `count` new ones
    // (InitItem(0 .. count-1), in order) and sizes the grid for them.
    void SetItemCount(int32_t count);
    // The size the grid needs for `count` cells: columns x rows of the cell
    // size with the spacing between them and the padding around; (0, 0) for
    // a flexible grid, whose size is left to the template.
    engine::Vec2 ContentSize(int32_t count) const;

    void Awake() override;
};

}  // namespace pawtrove
