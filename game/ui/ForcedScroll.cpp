/*
 * Turns pointer drags and calls for the next or previous page into moves of one strip node, whose
 * local x is the state they all share. A drag runs through OnBeginDrag, OnDrag and OnEndDrag in
 * that order, each relying on the position or time stored before it. The release picks a page and
 * passes it to SetFocus and then MoveTo, so updateAct is heard before the tween is made. AutoMove
 * leaves the drag state alone and starts from curFocusItem instead.
 */
#include "game/ui/ForcedScroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace pawtrove {

int32_t ForcedScroll::PageCount() const {
    const engine::Node* strip = content.Get();
    return strip ? strip->ChildCount() : 0;
}

float ForcedScroll::LastPageX() const {
    // Three pages of 370 give -740; an empty strip and a single page both give 0.
    return -WIDTH * float(std::max(PageCount() - 1, 0));
}

void ForcedScroll::Start() {
    // A canvas that is already set is kept.
    if (canvas) return;
    engine::Canvas* c = GetNode()->GetComponentInParent<engine::Canvas>();
    if (c) c = c->RootCanvas();
    if (c) canvas = c->GetNode();
}

float ForcedScroll::PointerX(const engine::PointerEventData& data) const {
    const engine::Node* node = canvas.Get();
    const engine::Canvas* c = node ? node->GetComponent<engine::Canvas>() : nullptr;
    // Without a canvas the event's own position is used. Both drag handlers measure through here,
    // so the difference they work with is in one unit.
    return c ? c->ScreenToCanvas(data.screenPosition).x : data.position.x;
}

void ForcedScroll::OnBeginDrag(engine::PointerEventData& data) {
    pointPreX = PointerX(data);
    // Holds the start time until OnEndDrag turns it into the length of the drag.
    delayTime = float(engine::Time::UnscaledNow());
    if (const engine::Node* strip = content.Get()) s_xPos = strip->localPosition.x;
}

void ForcedScroll::OnDrag(engine::PointerEventData& data) {
    engine::Node* strip = content.Get();
    if (!strip) return;
    const float pointerX = PointerX(data);
    // Movement beyond the cap is dropped, not carried over, because pointPreX takes the full
    // pointer position below: a jump of 50 moves the strip 20.
    const float d = std::clamp(pointerX - pointPreX, -kMaxDragStep, kMaxDragStep);
    const float x = strip->localPosition.x;
    // Past either end the strip follows the finger less and less, and not at
    // all kRubberLength beyond.
    float rubber = 1;
    if (x > 0)
        rubber = 1 - x / kRubberLength;
    else if (-x > -LastPageX())
        rubber = 1 - (-x + LastPageX()) / kRubberLength;
    // At x = 50 the factor is 0.75, so a step of 20 moves the strip 15. The floor of 0 keeps a
    // strip beyond kRubberLength from moving against the finger.
    strip->localPosition.x += d * std::max(rubber, 0.0f);
    pointPreX = pointerX;
}

void ForcedScroll::OnEndDrag(engine::PointerEventData&) {
    engine::Node* strip = content.Get();
    if (!strip || WIDTH <= 0) return;
    const float x = strip->localPosition.x;
    e_xPos = x;
    delayTime = float(engine::Time::UnscaledNow()) - delayTime;
    const float last = LastPageX();
    // Strictly between the ends k is at most PageCount() - 2, so k + 1 is still a page of the
    // strip.
    if (x < 0 && x > last) {
        const float f = -x / WIDTH;
        const int32_t k = int32_t(std::floor(f));
        const float share = f - float(k);
        int32_t page = k;
        // At x = -500 with WIDTH 370, f is about 1.35. Going forwards, the share 0.35 passes
        // kSnapShare and page 2 is taken; going backwards, 0.65 of the way to page 2 is left, so
        // it is page 1.
        if (s_xPos > e_xPos) {
            if (share > kSnapShare || delayTime < kFlickTime) page = k + 1;
        } else if (1 - share <= kSnapShare && delayTime >= kFlickTime) {
            page = k + 1;
        }
        SetFocus(page);
        MoveTo(-float(page) * WIDTH, kPageTime);
        return;
    }
    // Past an end: back to the first or last page, which is then the page in
    // focus (a long drag may have crossed several pages to get there).
    if (x > 0) {
        SetFocus(0);
        MoveTo(0, kBoundTime);
    } else if (x < last) {
        SetFocus(std::max(PageCount() - 1, 0));
        MoveTo(last, kBoundTime);
    }
}

// A drag that snaps back to the page it began on does not call updateAct.
void ForcedScroll::SetFocus(int32_t page) {
    if (page == curFocusItem) return;
    curFocusItem = page;
    if (updateAct) updateAct(page);
}

void ForcedScroll::MoveTo(float x, float duration, std::function<void()> done) {
    engine::TweenHandle move = engine::DOLocalMoveX(content.Get(), x, duration);
    if (startAct) move.OnStart(startAct);
    // stopAct is copied here, so replacing it later does not affect this move, and the callback
    // needs nothing from the component.
    move.OnComplete([stop = stopAct, done = std::move(done)] {
        if (stop) stop();
        if (done) done();
    });
}

void ForcedScroll::FocusFirstPage(bool withUpdate) {
    if (engine::Node* strip = content.Get()) strip->localPosition.x = 0;
    curFocusItem = 0;
    if (withUpdate && updateAct) updateAct(0);
}

// The index is not clamped, so the caller must pass 0 to PageCount() - 1. updateAct runs even when
// that page already had the focus.
void ForcedScroll::FocusTargetPage(int32_t pageIndex) {
    if (engine::Node* strip = content.Get()) strip->localPosition.x = -float(pageIndex) * WIDTH;
    curFocusItem = pageIndex;
    if (updateAct) updateAct(pageIndex);
}

void ForcedScroll::AutoMoveToNext(std::function<void()> completedAct) {
    AutoMove(curFocusItem + 1, std::move(completedAct));
}

void ForcedScroll::AutoMoveToPre(std::function<void()> completedAct) {
    AutoMove(curFocusItem - 1, std::move(completedAct));
}

void ForcedScroll::AutoMove(int32_t page, std::function<void()> completedAct) {
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    // Taken at once, so a second press before the move starts goes one page further.
    curFocusItem = page;
    // The component may be gone when the tween calls back, so both callbacks test the Ref first;
    // completedAct runs either way.
    engine::Ref<ForcedScroll> self(this);
    engine::TweenHandle move = engine::DOLocalMoveX(content.Get(), -float(page) * WIDTH, kPageTime);
    move.OnStart([self, page] {
        ForcedScroll* me = self.Get();
        if (!me) return;
        // Called directly: curFocusItem already holds this page, so SetFocus would return without
        // telling anyone.
        if (me->updateAct) me->updateAct(page);
        if (me->startAct) me->startAct();
    });
    move.OnComplete([self, completedAct = std::move(completedAct)] {
        if (ForcedScroll* me = self.Get(); me && me->stopAct) me->stopAct();
        if (completedAct) completedAct();
    });
}

}  // namespace pawtrove
