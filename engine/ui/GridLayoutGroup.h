#pragma once
// Places the node's active children in a grid of equal cells, row by row
// from the top-left corner: each child gets the cell's size and is anchored
// to the top-left of the grid's rect (its pivot is kept). Children that are
// inactive take no cell. The layout is applied when the group is enabled and
// after every Update (LateUpdate), so children added or shown by scripts
// are in place before the frame is drawn; SetLayout applies it at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GridLayoutGroup : public Component {
  public:
    enum class Constraint {
        Flexible,          // as many columns as fit the grid's width (at least one)
        FixedColumnCount,  // constraintCount columns
    };

    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Border padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout();
    int ColumnCount() const;
    // The size the active children need (for sizing a scroll view's content).
    Vec2 PreferredSize() const;

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

  private:
    int ActiveChildCount() const;
};

}  // namespace engine
