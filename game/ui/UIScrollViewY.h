#pragma once
// A vertical list that recycles its rows. It sits beside a ScrollRect and
// creates only as many rows (of the registered row class ClassName, see
// UIScrollComponent) as fill the viewport plus one, LoadedCount in all,
// stepped s = ItemSpace + ItemHegiht apart from the top of the content.
//
// FixToFirstItem(n) shows data rows 0 .. n-1 from the top. When there are
// more data rows than pooled ones, scrolling moves the row that left the
// view to the other end and asks it to show the next index
// (SetItemsPosition), and the content grows or shrinks one step at a time,
// always just long enough for the rows in use, so a list of hundreds of
// entries costs a handful of row nodes. The list never reads the data: each
// row decides in RefleshItem what an index shows.
//
// The content is expected anchored at the viewport's top with its pivot at
// its top edge (as a scroll list's content is laid out); its height is its
// sizeDelta.y, and how far it is scrolled down is its y position.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/ui/UIScrollComponent.h"

namespace pawtrove {

class UIScrollViewY : public engine::Component {
  public:
    const char* TypeName() const override { return "UIScrollViewY"; }

    // Set in the template.
    float ItemSpace = 10;
    int32_t ItemHegiht = 100;
    int32_t LoadCount = 1;  // least number of rows to create
    std::string ClassName;

    // Runtime.
    std::vector<std::unique_ptr<UIScrollComponent>> Items;  // the row pool, in creation order
    engine::Ref<engine::Node> Content;
    int32_t CurItemID = 0;  // data index shown by the first row slot
    int32_t LoadedCount = 0;
    int32_t ShowCount = 0;

    float Step() const { return ItemSpace + float(ItemHegiht); }

    // Shows the list from its top with showCount data rows.
    void FixToFirstItem(int32_t showCount);
    // The recycling step for the content's current position.
    void SetItemsPosition(bool refleshItem);

    void Awake() override;
    void Update() override;
    // Reacts to the content having moved since the last frame (drags, code).
    void LateUpdate() override;

  private:
    float ContentY() const;
    void AddContentHeight(float delta);
    void SetContentHeight(float height);
    float lastContentY_ = 0;
};

}  // namespace pawtrove
