/*
 * Fills a grid node with copies of one cell template and sizes the node to fit them. Awake takes
 * the count from UnlockManager and passes it to SetItemCount, which can be called again later with
 * another count. The node owns the cells, while Items holds references used to remove them on the
 * next call. The size comes from ContentSize, which needs GridGroup to be found first.
 */
#include "game/ui/GridContent.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/UnlockManager.h"
#include "game/ui/GridItemBase.h"

namespace pawtrove {

void GridContent::Awake() {
    GridGroup = GetNode()->GetComponent<engine::GridLayoutGroup>();
    const UnlockManager& unlocks = UnlockManager::Instance();
    const int32_t count = UnlockType == pawtrove::UnlockType::Level ? unlocks.AnimalsCountUnlockByLevel()
                                                                    : unlocks.AnimalsCountUnlockByRandom();
    SetItemCount(count);
}

void GridContent::SetItemCount(int32_t count) {
    engine::Node* node = GetNode();
    // A second count replaces the cells rather than adding to them.
    for (auto& ref : Items)
        if (engine::Node* cell = ref.Get()) {
            cell->SetActive(false);  // out of the layout now, gone at the end of the frame
            cell->Destroy();
        }
    Items.clear();
    // Looked up here too, so the method also works when it is called before Awake.
    if (!GridGroup) GridGroup = node->GetComponent<engine::GridLayoutGroup>();
    count = std::max(count, 0);
    bool reported = false;
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<engine::Node> tree = engine::Template::Instantiate(ItemPrefab);
        // The cells made so far stay, and the size below follows Items rather than the count asked
        // for.
        if (!tree) break;  // the template loader has said why
        engine::Node* cell = node->AddChild(std::move(tree));
        Items.emplace_back(cell);
        // The cell is already in the tree when InitItem runs, so it can reach its parents.
        if (GridItemBase* item = cell->GetComponent<GridItemBase>())
            item->InitItem(i);
        else if (!reported) {
            engine::Log::Warning("GridContent on \"" + node->Name() + "\": cell template \"" + ItemPrefab +
                                 "\" has no grid item; its cells show nothing");
            reported = true;
        }
    }
    // A flexible grid keeps the size its template gave it.
    if (!GridGroup || GridGroup->constraint == engine::GridLayoutGroup::Constraint::Flexible) return;
    engine::RectTransform::Ensure(*node).sizeDelta = ContentSize(int32_t(Items.size()));
    GridGroup->SetLayout();
}

engine::Vec2 GridContent::ContentSize(int32_t count) const {
    const engine::GridLayoutGroup* grid = GridGroup.Get();
    if (!grid || grid->constraint == engine::GridLayoutGroup::Constraint::Flexible) return {};
    // At least 1, as the row count divides by it.
    const int32_t columns = std::max(1, grid->constraintCount);
    // Rounds up so that a part-filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int32_t rows = (std::max(count, 0) + columns - 1) / columns;
    // Each axis from its own cell size and spacing, so cells that are not
    // square are held too.
    auto span = [](int32_t n, float cell, float gap) {
        // There is one gap fewer than cells: 3 cells of 100 with a gap of 10 take 320. No cells
        // take 0, leaving just the padding.
        return n > 0 ? cell * float(n) + gap * float(n - 1) : 0.0f;
    };
    return {grid->padding.left + grid->padding.right + span(columns, grid->cellSize.x, grid->spacing.x),
            grid->padding.top + grid->padding.bottom + span(rows, grid->cellSize.y, grid->spacing.y)};
}

}  // namespace pawtrove
