#pragma once
// One cell of a GridContent. The grid calls InitItem(index) on each cell it
// creates, in index order; cell classes (the collection's cells) derive
// from this and show the entry at that index.
#include <cstdint>

#include "engine/core/Component.h"

namespace pawtrove {

class GridItemBase : public engine::Component {
  public:
    const char* TypeName() const override { return "GridItemBase"; }

    int32_t ItemId = 0;

    virtual void InitItem(int32_t id) { ItemId = id; }
};

}  // namespace pawtrove
