// The collection grid: one cell per catalogue entry, told its index, and a
// rect sized to hold them.
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/collection/UnlockManager.h"
#include "game/ui/GridContent.h"
#include "game/ui/GridItemBase.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

// Ids passed to TestCell::InitItem, in call order. It lives at file scope because the cells are
// built by the grid from a template, and it has to be emptied before each grid whose order is
// checked.
std::vector<int> g_inits;

class TestCell : public GridItemBase {
  public:
    void InitItem(int32_t id) override {
        // This override sets no ItemId itself, so the base call has to stay for the base to handle
        // the id.
        GridItemBase::InitItem(id);
        g_inits.push_back(id);
    }
};

class GridContentTest : public AnimTestBed {
  protected:
    void SetUp() override {
        AnimTestBed::SetUp();
        // Registered by name, so that a cell template can ask for it; this has to happen before a
        // test builds its first grid.
        engine::ComponentRegistry::Register<TestCell>("TestCell");
        UnlockManager::Instance()
            .Init();  // the fixture catalogue: 4 level units past the starter, 7 coin units
        g_inits.clear();
    }

    // Builds the grid on an inactive node and switches it on last, so the layout and the grid's
    // fields are in place when it fills itself. Tests read Items straight after this returns, with
    // no frame in between.
    GridContent* MakeGrid(UnlockType type, engine::GridLayoutGroup::Constraint constraint, int columns,
                          engine::Vec2 cell = {100, 100}, engine::Vec2 spacing = {10, 10},
                          const std::string& prefab = "Lists/Cell") {
        engine::Node* node = CanvasNode("Grid", {360, 640}, {50, 50});
        node->SetActive(false);
        auto* layout = node->AddComponent<engine::GridLayoutGroup>();
        layout->constraint = constraint;
        layout->constraintCount = columns;
        layout->cellSize = cell;
        layout->spacing = spacing;
        auto* grid = node->AddComponent<GridContent>();
        grid->ItemPrefab = prefab;
        grid->UnlockType = type;
        node->SetActive(true);
        return grid;
    }
    static engine::Vec2 Size(const GridContent* grid) {
        return engine::RectTransform::Of(grid->GetNode())->sizeDelta;
    }
};

TEST_F(GridContentTest, MakesOneCellPerEntryOfItsListInIndexOrder) {
    using C = engine::GridLayoutGroup::Constraint;
    // The case table below relies on these two counts, so a changed fixture stops the test here.
    ASSERT_EQ(UnlockManager::Instance().AnimalsCountUnlockByLevel(), 4);
    ASSERT_EQ(UnlockManager::Instance().AnimalsCountUnlockByRandom(), 7);
    struct Case {
        UnlockType type;
        int cells;
    };
    for (const Case& c : {Case{UnlockType::Level, 4}, Case{UnlockType::Coin, 7}}) {
        SCOPED_TRACE(int(c.type));
        // Without this the second case would find the 4 ids of the first in front of its own 7.
        g_inits.clear();
        GridContent* grid = MakeGrid(c.type, C::FixedColumnCount, 3);
        ASSERT_EQ(int(grid->Items.size()), c.cells);
        std::vector<int> order;
        for (int i = 0; i < c.cells; ++i) {
            order.push_back(i);
            EXPECT_EQ(grid->Items[size_t(i)]->Parent(), grid->GetNode());
            EXPECT_EQ(grid->Items[size_t(i)]->GetComponent<GridItemBase>()->ItemId, i);
        }
        // Comparing the whole sequence catches a skipped, repeated or out-of-order call, which the
        // checks on each cell could miss.
        EXPECT_EQ(g_inits, order);
        grid->GetNode()->Destroy();
        Frame();
    }
}

TEST_F(GridContentTest, SizesItselfForItsColumnsAndRows) {
    using C = engine::GridLayoutGroup::Constraint;
    struct Case {
        const char* what;
        int columns, count;
        engine::Vec2 cell, spacing, size;
    };
    // Each axis is n cells plus n - 1 gaps, with the rows rounded up. For the tall cells, 5
    // entries in 2 columns make 3 rows: 2 * 100 + 10 = 210 wide and 3 * 150 + 2 * 20 = 490 high.
    // With no entries the width still covers its 4 columns, 430, and the height is 0, not minus
    // one gap.
    const Case cases[] = {
        {"7 entries in 3 columns: 3 x 3", 3, 7, {100, 100}, {10, 10}, {320, 320}},
        {"a full row", 3, 3, {100, 100}, {10, 10}, {320, 100}},
        {"nothing to show", 4, 0, {100, 100}, {10, 10}, {430, 0}},
        // Cells taller than wide, more space between rows: each axis its own.
        {"tall cells", 2, 5, {100, 150}, {10, 20}, {210, 490}},
    };
    GridContent* grid = MakeGrid(UnlockType::Level, C::FixedColumnCount, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout values go in before SetItemCount, which works out the size from them. Items
        // and the size are right at once; the child count has to wait for the frame's end.
        grid->GridGroup->constraintCount = c.columns;
        grid->GridGroup->cellSize = c.cell;
        grid->GridGroup->spacing = c.spacing;
        grid->SetItemCount(c.count);
        EXPECT_EQ(int(grid->Items.size()), c.count);
        EXPECT_EQ(Size(grid), c.size);
        Frame();  // the replaced cells go at the end of the frame
        EXPECT_EQ(grid->GetNode()->ChildCount(), c.count);
    }
    // The cells fill the rect exactly: the last one ends on its far corner.
    grid->GridGroup->constraintCount = 3;
    grid->GridGroup->cellSize = {100, 100};
    grid->GridGroup->spacing = {10, 10};
    // Nine cells fill 3 x 3, which puts the last one in the last column; with 7 it would sit in
    // the first.
    grid->SetItemCount(9);
    const engine::Rect whole = engine::RectTransform::FrameOf(grid->GetNode()).world;
    const engine::Rect last = engine::RectTransform::FrameOf(grid->Items.back().Get()).world;
    EXPECT_FLOAT_EQ(last.XMax(), whole.XMax());
    EXPECT_FLOAT_EQ(last.y, whole.y);
}

TEST_F(GridContentTest, FlexibleGridKeepsItsTemplateSize) {
    GridContent* grid = MakeGrid(UnlockType::Coin, engine::GridLayoutGroup::Constraint::Flexible, 0);
    EXPECT_EQ(grid->Items.size(), 7u);
    // A flexible grid has no fixed column count to size from, so the 50 x 50 given in MakeGrid
    // stays, though its 7 cells are made.
    EXPECT_EQ(Size(grid), engine::Vec2(50, 50));
}

TEST_F(GridContentTest, PlainCellsAndMissingTemplates) {
    using C = engine::GridLayoutGroup::Constraint;
    GridContent* plain =
        MakeGrid(UnlockType::Level, C::FixedColumnCount, 5, {100, 100}, {0, 0}, "Lists/PlainCell");
    ASSERT_EQ(plain->Items.size(), 4u);
    EXPECT_EQ(plain->Items[3]->GetComponent<GridItemBase>()->ItemId, 3);

    // The capture has to exist before MakeGrid, because the message comes while the grid is being
    // switched on.
    engine::LogCapture log;
    GridContent* missing =
        MakeGrid(UnlockType::Level, C::FixedColumnCount, 5, {100, 100}, {0, 0}, "Lists/NoSuchCell");
    EXPECT_TRUE(missing->Items.empty());
    EXPECT_TRUE(log.Contains("NoSuchCell"));
    // The height follows the cells really made: the 4 entries would need one row of 100, but no
    // cell came out. The width is still 5 columns of 100 without gaps.
    EXPECT_EQ(Size(missing), engine::Vec2(500, 0));
}

}  // namespace
}  // namespace pawtrove::test
