#pragma once
// A scene with one 720 x 1280 canvas on a 720 x 1280 screen (scale 1, so a
// canvas point (x, y) is the screen pixel (x, 1280 - y)), an event system,
// and a probe component that records the pointer events it receives.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace engine

namespace uitest {

using namespace engine;

// Records "name:Event" for every pointer event; `on` runs a hook on one.
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IPointerEnterHandler,
               IPointerExitHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    Probe(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    const char* TypeName() const override { return "Probe"; }

    std::function<void(const std::string& event, PointerEventData&)> on;

    void OnPointerDown(PointerEventData& d) override { Say("Down", d); }
    void OnPointerUp(PointerEventData& d) override { Say("Up", d); }
    void OnPointerClick(PointerEventData& d) override { Say("Click", d); }
    void OnPointerEnter(PointerEventData& d) override { Say("Enter", d); }
    void OnPointerExit(PointerEventData& d) override { Say("Exit", d); }
    void OnBeginDrag(PointerEventData& d) override { Say("BeginDrag", d); }
    void OnDrag(PointerEventData& d) override { Say("Drag", d); }
    void OnEndDrag(PointerEventData& d) override { Say("EndDrag", d); }

  private:
    void Say(const std::string& event, PointerEventData& d) {
        log_.push_back(id_ + ":" + event);
        if (on) on(event, d);
    }
    std::vector<std::string>& log_;
    std::string id_;
};

// Only clicks (a plain click target, like a button).
struct ClickProbe : Component, IPointerClickHandler {
    ClickProbe(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    const char* TypeName() const override { return "ClickProbe"; }
    void OnPointerClick(PointerEventData&) override { log_.push_back(id_ + ":Click"); }
    std::vector<std::string>& log_;
    std::string id_;
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        Canvas::SetScreenSize(720, 1280);
        canvasNode = engine.GetScene().CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
    }
    ~UiFixture() override { Canvas::SetScreenSize(720, 1280); }

    // A node whose rect's bottom-left corner sits at (x, y) from its
    // parent's bottom-left corner.
    static Node* Box(Node* parent, const std::string& name, float x, float y, float w, float h) {
        Node* n = parent->CreateChild(name);
        auto& rt = RectTransform::Ensure(*n);
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return n;
    }
    static Image* BoxImage(Node* parent, const std::string& name, float x, float y, float w, float h) {
        return Box(parent, name, x, y, w, h)->AddComponent<Image>();
    }
    Probe* AddProbe(Node* n) { return n->AddComponent<Probe>(log, n->Name()); }

    // Canvas point to screen pixel at scale 1.
    static Vec2 Screen(float x, float y) { return {x, 1280 - y}; }
    void Down(float x, float y, int id = 0) { events.PointerDown(Screen(x, y), id); }
    void Move(float x, float y, int id = 0) { events.PointerMove(Screen(x, y), id); }
    void Up(float x, float y, int id = 0) { events.PointerUp(Screen(x, y), id); }
    void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
        Frame();
    }
    void Frame() { engine.Frame(1.0f / 60); }

    Node* HitAt(float x, float y) const { return events.Raycast(Screen(x, y)).node; }

    std::vector<std::string> log;  // first in, last out: probes write to it until the engine goes
    Engine engine;
    EventSystem events{engine};
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
