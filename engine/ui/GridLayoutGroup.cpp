/*
 * Works out a grid's column count and writes each active child's anchors, size and position from
 * it. PreferredSize uses the same count, so its rows and columns agree with the placement.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    if (GetNode())
        for (auto& ch : GetNode()->Children()) n += ch->ActiveSelf() ? 1 : 0;
    return n;
}

int GridLayoutGroup::ColumnCount() const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    const RectTransform* rt = RectTransform::Of(GetNode());
    float width = rt ? rt->Size().x : 0;
    float step = cellSize.x + spacing.x;
    // n columns need n cells but only n - 1 gaps, so one spacing is added back: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns.
    float room = width - padding.left - padding.right + spacing.x;
    // The small term keeps a quotient just under a whole number from losing a column; a step of 0
    // or less falls back to one column.
    int fit = step > 0 ? int(std::floor(room / step + 1e-4f)) : 1;
    return std::max(1, fit);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = ActiveChildCount();
    int cols = ColumnCount();
    int usedCols = std::min(n, cols);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    int rows = n > 0 ? (n + cols - 1) / cols : 0;
    float w = padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

void GridLayoutGroup::SetLayout() {
    Node* node = GetNode();
    if (!node) return;
    int cols = ColumnCount();
    int i = 0;
    for (auto& ch : node->Children()) {
        if (!ch->ActiveSelf()) continue;
        RectTransform& rt = RectTransform::Ensure(*ch);
        int col = i % cols, row = i / cols;
        ++i;
        // Anchored to the grid's top-left corner: x grows right, y grows
        // down into the grid (negative in canvas units).
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = cellSize;
        rt.anchoredPosition = {
            padding.left + col * (cellSize.x + spacing.x) + rt.pivot.x * cellSize.x,
            -(padding.top + row * (cellSize.y + spacing.y) + (1 - rt.pivot.y) * cellSize.y)};
    }
}

}  // namespace engine
