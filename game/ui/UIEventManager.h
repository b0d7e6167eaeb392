#pragma once
// The touch dispatcher of one clickable node: turns the pointer events the
// event system delivers to the node into calls of plain handlers that take
// the node, so a screen routes every tap of its panel to one OnClick(node).
//
// It also keeps the board from reacting to the touch: a press on any 2D
// control raises BottomUnit::LockInClickUI, and the release lowers it again
// one tween update later, after the board has seen (and ignored) the
// release of the same touch.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

namespace pawtrove {

class UIEventManager : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler {
  public:
    using VoidDelegate = std::function<void(engine::Node*)>;
    using DragDelegate = std::function<void(engine::Node*, engine::PointerEventData&)>;

    const char* TypeName() const override { return "UIEventManager"; }

    VoidDelegate OnClick;
    VoidDelegate OnEnter;
    VoidDelegate OnUp;
    VoidDelegate OnDown;
    // Kept for screens that set it; no drag reaches it. The dispatcher takes
    // no drag events on purpose: a button inside a scroll list must let the
    // list scroll.
    DragDelegate OnDrags;

    // The node's dispatcher, added when it has none; nullptr for no node.
    static UIEventManager* Get(engine::Node* node);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
};

}  // namespace pawtrove
