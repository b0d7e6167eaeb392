/*
 * Runs the UI tween shortcuts on a tween manager that the test steps by hand, so time passes only
 * when Run is called. The tests cover a tween that finishes, one whose component is destroyed
 * midway, and one started on a null component.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace uitest {
namespace {

class UiTweens : public UiFixture {
  protected:
    // Run(0.5f) makes five steps of 0.1 s. The tests run a little past a tween's length so that
    // rounding can't leave it unfinished.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) tweens.Update(0.1f, 0.1f);
    }
    // Destroyed before the engine and its nodes, which belong to the base fixture.
    TweenManager tweens;
};

TEST_F(UiTweens, ShortcutsReachTheirEndValues) {
    Image* image = BoxImage(canvasNode, "img", 0, 0, 10, 10);
    Image* bar = BoxImage(canvasNode, "bar", 0, 0, 10, 10);
    Text* text = Box(canvasNode, "txt", 0, 0, 10, 10)->AddComponent<Text>();
    auto* group = canvasNode->AddComponent<CanvasGroup>();
    RectTransform* rt = RectTransform::Of(image->GetNode());
    // A bar is full by default, so without this the end value would hold before the tween did
    // anything.
    bar->fillAmount = 0;

    DOFade(image, 0.25f, 1, tweens);
    DOFade(text, 0, 1, tweens);
    DOFade(group, 0.5f, 1, tweens);
    DOFillAmount(bar, 3, 1, tweens);  // clamped to a full bar
    DOColor(bar, Color{0, 1, 0, 1}, 1, tweens);
    DOAnchorPos(rt, {40, -20}, 1, tweens);
    DOSizeDelta(rt, {64, 32}, 1, tweens);
    Run(0.5f);
    // Halfway through, the alpha must lie strictly between start and end, which rules out a jump.
    EXPECT_GT(image->color.a, 0.25f);
    EXPECT_LT(image->color.a, 1);
    Run(0.6f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_EQ(bar->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{40, -20}));
    EXPECT_EQ(rt->sizeDelta, (Vec2{64, 32}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(UiTweens, TweenDiesQuietlyWithItsComponent) {
    Image* image = BoxImage(canvasNode, "img", 0, 0, 10, 10);
    bool completed = false;
    TweenHandle h = DOFade(image, 0, 1, tweens).OnComplete([&] { completed = true; });
    Run(0.3f);
    image->GetNode()->Destroy();
    Frame();  // deleted at the end of the frame
    // Goes past the tween's original end, 1.3 s in all. The image pointer dangles from here on.
    Run(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(UiTweens, NullComponentRunsAsATimerSoFlowContinues) {
    LogCapture capture;
    bool completed = false;
    // The cast gives the null a component type. Unlike a destroyed target, a null one still
    // completes after its 0.5 s.
    DOFillAmount(static_cast<Image*>(nullptr), 1, 0.5f, tweens).OnComplete([&] { completed = true; });
    EXPECT_EQ(capture.Count("DOFillAmount on a null component"), 1);
    Run(0.6f);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace uitest
