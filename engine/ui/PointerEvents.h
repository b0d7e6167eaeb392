#pragma once
// Pointer event handlers. A component that wants an event also derives from
// the handler interface:
//     class Knob : public Component, public IPointerDownHandler, public IDragHandler { ... };
// The EventSystem finds handlers on the node that was hit and, when it has
// none of that kind, on its parents (the first node up the hierarchy with a
// live handler of that kind gets the event; every such handler on that node
// is called). Enter and exit go to every node the pointer came into or left.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Canvas;

// The state of one pointer (a finger or the mouse), handed to every handler.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // canvas units of `canvas`
    Vec2 screenPosition;  // screen pixels (top-left origin, y down)
    Vec2 delta;           // canvas units moved since the previous event
    Vec2 screenDelta;
    Vec2 pressPosition;  // canvas units, where the press began
    Vec2 pressScreenPosition;
    Ref<Canvas> canvas;  // the root canvas the positions are measured in

    Ref<Node> raycastNode;       // front-most raycast target under the pointer
    Ref<Node> pointerEnter;      // the node the pointer is over (entered)
    Ref<Node> pressNode;         // the node that took the press
    Ref<Node> pressRaycastNode;  // what was hit when the press began
    Ref<Node> pointerDrag;       // the node that takes the drag, if any

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;  // the pointer has not moved beyond the drag threshold
    int clickCount = 0;             // 2 for a double tap
    double clickTime = -1;          // unscaled time of the last click
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
