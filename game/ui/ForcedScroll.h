#pragma once
// A horizontal pager: the strip `content` holds pages WIDTH apart, page k
// showing when the strip's local x is -k x WIDTH. Drags move the strip
// (at most 20 units per pointer event, with a rubber band past either end)
// and a released drag snaps to a page: forwards to the next page once the
// drag went more than a quarter of the way or was a quick flick (under
// 0.2 s); backwards to the previous page unless the strip is within a
// quarter page of the next one and the drag was slow. A strip dragged past
// either end springs back to the first or last page.
//
// updateAct(page) runs whenever the page in focus changes; startAct and
// stopAct frame every snap or spring-back tween.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

namespace pawtrove {

class ForcedScroll : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    static constexpr float kMaxDragStep = 20;
    static constexpr float kRubberLength = 200;
    static constexpr float kSnapShare = 0.25f;
    static constexpr float kFlickTime = 0.2f;
    static constexpr float kPageTime = 0.45f;
    static constexpr float kBoundTime = 0.25f;

    const char* TypeName() const override { return "ForcedScroll"; }

    engine::Ref<engine::Node> content;
    // The screen's root canvas node, found before the first frame; pointer
    // positions are measured in its units.
    engine::Ref<engine::Node> canvas;
    float WIDTH = 370;
    int32_t curFocusItem = -1;
    float pointPreX = 0;
    float s_xPos = 0;
    float e_xPos = 0;
    float delayTime = 0;
    std::function<void(int32_t)> updateAct;
    std::function<void()> startAct;
    std::function<void()> stopAct;

    // Page 0 at once; updateAct(0) when withUpdate.
    void FocusFirstPage(bool withUpdate);
    // That page at once, and updateAct(pageIndex).
    void FocusTargetPage(int32_t pageIndex);
    // A 0.45 s move to the next / previous page (held to the strip's pages):
    // updateAct(new page) and startAct when it starts, stopAct then
    // completedAct when it ends.
    void AutoMoveToNext(std::function<void()> completedAct = {});
    void AutoMoveToPre(std::function<void()> completedAct = {});

    int32_t PageCount() const;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  private:
    float PointerX(const engine::PointerEventData& data) const;
    float LastPageX() const;
    void SetFocus(int32_t page);
    void MoveTo(float x, float duration, std::function<void()> done = {});
    void AutoMove(int32_t page, std::function<void()> completedAct);
};

}  // namespace pawtrove
