/*
 * Fills a scrolling list from a small ring of row objects. Awake sizes the ring from the viewport
 * and creates the rows, FixToFirstItem binds them to the first data indices, and LateUpdate
 * compares the content's position with lastContentY_ and calls SetItemsPosition when it moved.
 * With n rows in Items, data index d is held by Items[d % n], and the indices in use run from
 * CurItemID to CurItemID + n - 1. Positions, CurItemID and the content height must change
 * together, or rows and data drift apart.
 */
#include "game/ui/UIScrollViewY.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace pawtrove {

void UIScrollViewY::Awake() {
    engine::ScrollRect* scroll = GetNode()->GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->content) {
        engine::Log::Warning("UIScrollViewY on \"" + GetNode()->Name() +
                             "\": no scroll view content; no rows");
        return;
    }
    Content = scroll->content;
    const float s = Step();
    engine::Node* viewport = scroll->viewport ? scroll->viewport.Get() : GetNode();
    // With a step of 110, a viewport 660 high gives 6 steps and so 7 rows, and one 700 high gives
    // 6.36, rounded up to 7, and so 8 rows.
    const float viewHeight = engine::RectTransform::FrameOf(viewport).local.h;
    // A view that is a whole number of steps high must not get an extra row
    // from rounding noise in the division.
    const int32_t fit = s > 0 ? int32_t(std::ceil(viewHeight / s - 1e-4f)) + 1 : 1;
    LoadedCount = std::max(LoadCount, fit);

    if (!UIScrollComponentRegistry::Has(ClassName)) {
        engine::Log::Warning("UIScrollViewY on \"" + GetNode()->Name() + "\": no row class \"" + ClassName +
                             "\"; no rows");
        // With a count of 0 the loop below creates nothing and the content height becomes 0.
        LoadedCount = 0;
    }
    for (int32_t i = 0; i < LoadedCount; ++i) {
        std::unique_ptr<UIScrollComponent> row = UIScrollComponentRegistry::Create(ClassName);
        row->Load(Content.Get());
        row->InitPosition({0, -s * float(i)});
        Items.push_back(std::move(row));
    }
    SetContentHeight(s * float(LoadedCount));
    // Taking the position as already seen keeps the first LateUpdate from treating it as a move.
    lastContentY_ = ContentY();
}

void UIScrollViewY::Update() {
    for (auto& row : Items) row->Update();
}

void UIScrollViewY::LateUpdate() {
    const float y = ContentY();
    if (y == lastContentY_) return;
    lastContentY_ = y;
    // When the pool covers all data rows, each row keeps its index and scrolling needs no
    // recycling.
    if (LoadedCount < ShowCount) SetItemsPosition(true);
}

void UIScrollViewY::FixToFirstItem(int32_t showCount) {
    ShowCount = showCount;
    CurItemID = 0;
    // The scroll view has no motion of its own to stop: it moves only while dragged.
    const float s = Step();
    for (size_t i = 0; i < Items.size(); ++i) {
        UIScrollComponent& row = *Items[i];
        if (int32_t(i) < ShowCount) {
            row.Show();
            row.RefleshItem(int32_t(i), {0, -s * float(i)}, true);
        } else {
            row.Hide();
        }
    }
    // Starts at the pooled rows only; SetItemsPosition adds one step per index passed. With 7 rows
    // and 20 entries it grows from 7 steps to 7 + 13 = 20.
    SetContentHeight(s * float(std::min(LoadedCount, ShowCount)));
    // ContentY sums both positions, so both must be zeroed to be back at the top.
    if (engine::Node* content = Content.Get()) {
        engine::RectTransform::Ensure(*content).anchoredPosition = {0, 0};
        content->localPosition = {0, 0, 0};
    }
    lastContentY_ = ContentY();
}

void UIScrollViewY::SetItemsPosition(bool refleshItem) {
    const int32_t n = int32_t(Items.size());
    const float s = Step();
    if (n == 0 || s <= 0 || !Content) return;
    // A content y of 250 with a step of 110 gives 2: two rows have fully left at the top.
    int32_t first = int32_t(std::floor(ContentY() / s));
    // Dragging past the end must not ask for indices beyond ShowCount - 1, and dragging above the
    // top gives a negative index, raised to 0 below.
    first = std::min(first, std::max(0, ShowCount - n));
    first = std::max(first, 0);
    // Scrolled down: the top row has left the view and goes to the bottom.
    while (CurItemID < first) {
        AddContentHeight(s);
        // With 7 rows and CurItemID 0, Items[0] goes from index 0 to index 7, at y = -770 for a
        // step of 110.
        Items[size_t(CurItemID % n)]->RefleshItem(CurItemID + n, {0, -s * float(CurItemID + n)}, refleshItem);
        ++CurItemID;
    }
    // Scrolled up: the bottom row goes back to the top.
    while (CurItemID > first) {
        AddContentHeight(-s);
        // The bottom row holds index CurItemID + n - 1. Moving it up by n steps puts it just above
        // the current top row, at index CurItemID - 1.
        UIScrollComponent& row = *Items[size_t((CurItemID + n - 1) % n)];
        row.RefleshItem(CurItemID - 1, {0, row.YPosition() + s * float(n)}, refleshItem);
        --CurItemID;
    }
}

float UIScrollViewY::ContentY() const {
    const engine::Node* content = Content.Get();
    if (!content) return 0;
    const engine::RectTransform* rt = engine::RectTransform::Of(content);
    return (rt ? rt->anchoredPosition.y : 0) + content->localPosition.y;
}

void UIScrollViewY::AddContentHeight(float delta) {
    if (engine::Node* content = Content.Get()) engine::RectTransform::Ensure(*content).sizeDelta.y += delta;
}

void UIScrollViewY::SetContentHeight(float height) {
    if (engine::Node* content = Content.Get()) engine::RectTransform::Ensure(*content).sizeDelta.y = height;
}

}  // namespace pawtrove
