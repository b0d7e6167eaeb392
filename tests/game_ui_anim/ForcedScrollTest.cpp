// The snapping pager: where a released drag settles, the rubber band past
// the ends, the page callbacks, and the page moves from code.
#include <vector>

#include "engine/ui/Image.h"
#include "game/ui/ForcedScroll.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

class ForcedScrollTest : public AnimTestBed {
  protected:
    void SetUp() override {
        AnimTestBed::SetUp();
        engine::Node* area = CanvasNode("Pager", {360, 640}, {370, 500});
        area->AddComponent<engine::Image>();
        strip = CanvasNode("Strip", {0, 0}, {370, 500}, area);
        for (int i = 0; i < 4; ++i)
            CanvasNode("Page" + std::to_string(i), {185 + 370.0f * float(i), 250}, {370, 500}, strip);
        pager = area->AddComponent<ForcedScroll>();
        pager->content = strip;
        pager->updateAct = [this](int32_t page) { log.push_back("page " + std::to_string(page)); };
        pager->startAct = [this] { log.push_back("start"); };
        pager->stopAct = [this] { log.push_back("stop"); };
        Frame();  // Start: the pager finds its canvas
    }

    // Fills in both the screen and the canvas position of one point, so the pager gets a
    // consistent event whichever it reads.
    engine::PointerEventData At(float x) {
        engine::PointerEventData data;
        data.screenPosition = canvas->GetComponent<engine::Canvas>()->CanvasToScreen({x, 640});
        data.position = {x, 640};
        return data;
    }
    // A drag of `distance` canvas units spread evenly over `frames` frames.
    void Drag(float distance, int frames) {
        float x = 360;
        engine::PointerEventData data = At(x);
        pager->OnBeginDrag(data);
        for (int i = 0; i < frames; ++i) {
            // A frame runs before every move, so the frame count sets the speed: 74 units over 6
            // frames is about 12.3 per frame, over 30 frames only about 2.5. The release follows
            // the last move with no idle frame between.
            Frame();
            x += distance / float(frames);
            data = At(x);
            pager->OnDrag(data);
        }
        pager->OnEndDrag(data);
    }

    // The strip at rest on `page` after a drag from page `from`, and what the
    // pager told: the page change (when there was one), the drag's start and stop.
    void ExpectSettledOn(int page, int from) {
        EXPECT_FLOAT_EQ(strip->localPosition.x, -370.0f * float(page));
        EXPECT_EQ(pager->curFocusItem, page);
        std::vector<std::string> want;
        if (page != from) want.push_back("page " + std::to_string(page));
        want.insert(want.end(), {"start", "stop"});
        EXPECT_EQ(log, want);
    }

    engine::Node* strip = nullptr;
    ForcedScroll* pager = nullptr;
    std::vector<std::string> log;
};

TEST_F(ForcedScrollTest, AReleasedDragSnapsToAPage) {
    struct Case {
        const char* what;
        int startPage;
        float distance;  // canvas units; negative drags towards later pages
        int frames;
        int page;
    };
    const Case cases[] = {
        {"30 % forwards", 0, -111, 30, 1},
        {"20 % forwards, slowly: back", 0, -74, 30, 0},
        {"20 % forwards, a flick", 0, -74, 6, 1},
        {"30 % backwards", 2, 111, 30, 1},
        {"20 % backwards, slowly: back", 2, 74, 30, 2},
        {"20 % backwards, a flick", 2, 74, 6, 1},
        {"80 % forwards from page 1", 1, -296, 40, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pager->FocusTargetPage(c.startPage);
        log.clear();
        Drag(c.distance, c.frames);
        EXPECT_NEAR(pager->e_xPos, -370.0f * float(c.startPage) + c.distance, 0.01f);
        RunFor(0.5f);
        ExpectSettledOn(c.page, c.startPage);
    }
}

TEST_F(ForcedScrollTest, PastEitherEndItGivesWayLessAndSpringsBack) {
    struct Case {
        const char* what;
        int startPage;
        float distance;
        int page;
    };
    for (const Case& c : {Case{"before the first page", 0, 60, 0}, Case{"after the last page", 3, -60, 3},
                          // A long drag crosses pages on the way: the page it
                          // springs back to is the page in focus.
                          Case{"from page 1 past the first", 1, 430, 0}}) {
        SCOPED_TRACE(c.what);
        pager->FocusTargetPage(c.startPage);
        log.clear();
        Drag(c.distance, 30);
        const float start = -370.0f * float(c.startPage);
        const float end = pager->e_xPos;
        EXPECT_LT(std::abs(end - start), std::abs(c.distance) - 1);  // the rubber band held it back
        EXPECT_GT(std::abs(end - start), 0);
        RunFor(0.3f);
        ExpectSettledOn(c.page, c.startPage);
    }
}

TEST_F(ForcedScrollTest, DragStepsAreLimitedAndTheBandStopsTwoHundredPast) {
    pager->FocusFirstPage(false);
    engine::PointerEventData data = At(100);
    pager->OnBeginDrag(data);
    data = At(400);  // one jump of 300 counts as 20
    pager->OnDrag(data);
    // The first step begins at offset 0, where the damping factor is 1, so all 20 units count.
    EXPECT_FLOAT_EQ(strip->localPosition.x, 20 * (1 - 0.0f / 200));
    for (int i = 0; i < 200; ++i) {
        data = At(400 + 20.0f * float(i + 1));
        pager->OnDrag(data);
    }
    EXPECT_LE(strip->localPosition.x, 200);
    EXPECT_GT(strip->localPosition.x, 150);
}

TEST_F(ForcedScrollTest, PagesChosenFromCode) {
    pager->FocusFirstPage(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pager->curFocusItem, 0);
    // With true, page 0 is reported even though it is already in focus.
    pager->FocusFirstPage(true);
    EXPECT_EQ(log, (std::vector<std::string>{"page 0"}));

    log.clear();
    pager->FocusTargetPage(2);
    EXPECT_FLOAT_EQ(strip->localPosition.x, -740);
    EXPECT_EQ(log, (std::vector<std::string>{"page 2"}));

    log.clear();
    int done = 0;
    pager->AutoMoveToNext([&] { ++done; });
    // The focus changes at once, before the strip has slid, so page 3 comes ahead of start in the
    // log.
    EXPECT_EQ(pager->curFocusItem, 3);
    RunFor(0.45f);
    Frame();
    EXPECT_FLOAT_EQ(strip->localPosition.x, -1110);
    EXPECT_EQ(log, (std::vector<std::string>{"page 3", "start", "stop"}));
    EXPECT_EQ(done, 1);

    // There is no page after the last one; the move stays put but still ends.
    log.clear();
    pager->AutoMoveToNext([&] { ++done; });
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(strip->localPosition.x, -1110);
    EXPECT_EQ(done, 2);

    log.clear();
    pager->AutoMoveToPre([&] { ++done; });
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(strip->localPosition.x, -740);
    EXPECT_EQ(log, (std::vector<std::string>{"page 2", "start", "stop"}));
    EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace pawtrove::test
