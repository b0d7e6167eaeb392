// Focused checks of values, handles, builders and misuse; the order of
// events in tricky situations is covered by TweenTrickyCasesTest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TweenHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tweentest {
namespace {

// Kept by hand: the exact end value is only checked for the curves listed here.
const Ease kAllEases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                          Ease::InBack,   Ease::OutBack,    Ease::OutBounce, Ease::OutElastic};

void RunFor(TweenManager& tw, float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) tw.Update(dt, dt);
}

// Start and end values that a blend at t = 1 does not reproduce bit for bit
// (0.7f + (0.1f - 0.7f) * 1 != 0.1f), run with a frame time that never adds
// up to the duration exactly.
TEST(TweenValues, EveryEaseAndLoopKindEndsExactlyOnItsFinalValue) {
    // If this pair blended exactly, the final comparisons would pass even for a tween that never
    // snaps to its end value, and the test would prove nothing.
    ASSERT_NE(0.7f + (0.1f - 0.7f) * 1.0f, 0.1f) << "pick other numbers: this pair blends exactly";
    struct Loops {
        int count;
        LoopType type;
        bool endsOnStart;
    };
    // A yoyo turns round after each run, so an even count ends back on the start value and an odd
    // count on the target.
    const Loops loopKinds[] = {{1, LoopType::Restart, false},
                               {3, LoopType::Restart, false},
                               {2, LoopType::Yoyo, true},
                               {3, LoopType::Yoyo, false}};
    for (Ease ease : kAllEases) {
        for (const Loops& loops : loopKinds) {
            SCOPED_TRACE(std::string(EaseName(ease)) + " loops " + std::to_string(loops.count) +
                         (loops.type == LoopType::Yoyo ? " yoyo" : " restart"));
            TweenManager tw;
            float v = 0.7f;
            Node node;
            node.localPosition = {0.7f, 0.3f, 1.1f};
            // Every update adds the number of completions so far. The sum stays 0 only if no
            // update callback comes after OnComplete.
            int starts = 0, completes = 0, updatesAfterComplete = 0;
            tw.To(
                  nullptr, [&] { return v; }, [&](float x) { v = x; }, 0.1f, 0.3f)
                .SetEase(ease)
                .SetLoops(loops.count, loops.type)
                .OnStart([&] { ++starts; })
                .OnUpdate([&] { updatesAfterComplete += completes; })
                .OnComplete([&] { ++completes; });
            tw.DOLocalMove(&node, {0.1f, 0.001f, 0.2f}, 0.3f).SetEase(ease).SetLoops(loops.count, loops.type);
            // One run of 0.3 s falls between four frames (0.28) and five (0.35), so the last frame
            // overshoots. The extra 0.1 s lets every loop count finish and leaves room for a wrong
            // second completion to show.
            RunFor(tw, 0.3f * float(loops.count) + 0.1f, 0.07f);
            EXPECT_EQ(v, loops.endsOnStart ? 0.7f : 0.1f);
            EXPECT_EQ(node.localPosition,
                      loops.endsOnStart ? Vec3(0.7f, 0.3f, 1.1f) : Vec3(0.1f, 0.001f, 0.2f));
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(completes, 1);
            EXPECT_EQ(updatesAfterComplete, 0);
            EXPECT_EQ(tw.ActiveCount(), 0);
        }
    }
}

TEST(TweenValues, NodeShortcutsWriteOnlyTheirOwnChannel) {
    TweenManager tw;
    Node node;
    node.localPosition = {1, 2, 3};
    node.localEuler = {10, 20, 30};
    tw.DOLocalMoveX(&node, 5, 1).SetEase(Ease::Linear);
    // Half as long as the x tween, so after 0.25 s it is half-way from 3 to -3, at 0, while x has
    // gone a quarter from 1 to 5, to 2.
    tw.DOLocalMoveZ(&node, -3, 0.5f).SetEase(Ease::Linear);
    tw.DOScale(&node, 2.0f, 1);
    tw.DOLocalRotate(&node, {0, 270, 30}, 1).SetEase(Ease::Linear);
    tw.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(node.localPosition.x, 2);
    EXPECT_EQ(node.localPosition.y, 2) << "an x and a z tween leave y alone";
    EXPECT_FLOAT_EQ(node.localPosition.z, 0);
    // From 20 to 270 is 250 degrees up, giving 82.5 after a quarter. Turning the shorter way would
    // go down by 110 instead.
    EXPECT_FLOAT_EQ(node.localEuler.y, 20 + 250 * 0.25f) << "Euler angles blend per axis, no wrapping";
    RunFor(tw, 1.0f);
    EXPECT_EQ(node.localPosition, Vec3(5, 2, -3));
    EXPECT_EQ(node.localScale, Vec3(2, 2, 2));
    EXPECT_EQ(node.localEuler, Vec3(0, 270, 30));
}

TEST(TweenValues, WorldMoveReachesItsTargetUnderAMovedAndScaledParent) {
    TweenManager tw;
    Node parent;
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 2};
    Node* child = parent.CreateChild("child");
    child->localPosition = {1, 1, 0};  // world (12, 2, 0)
    // The parent maps local to world as 10 + 2x and 2y. The target (14, 6) is therefore local (2,
    // 3), and half-way from (12, 2) is (13, 4).
    tw.DOMove(child, {14, 6, 0}, 1).SetEase(Ease::Linear);
    tw.Update(0.5f, 0.5f);
    Vec3 mid = child->WorldPosition();
    EXPECT_NEAR(mid.x, 13, 1e-4f);
    EXPECT_NEAR(mid.y, 4, 1e-4f);
    tw.Update(0.5f, 0.5f);
    EXPECT_NEAR(child->WorldPosition().x, 14, 1e-4f);
    EXPECT_NEAR(child->WorldPosition().y, 6, 1e-4f);
    EXPECT_NEAR(child->localPosition.x, 2, 1e-5f);
    EXPECT_NEAR(child->localPosition.y, 3, 1e-5f);
}

TEST(TweenValues, RelativeTweensGoByTheirValue) {
    TweenManager tw;
    Node node;
    node.localPosition = {5, 5, 5};
    int score = 40;
    tw.DOLocalMove(&node, {1, 0, -1}, 1).SetRelative();
    tw.To(
          nullptr, [&] { return score; }, [&](int s) { score = s; }, 2, 1)
        .SetRelative();
    // The delay lets the move above finish first. The path then starts from (6, 5, 4), not from
    // the (5, 5, 5) the node had when the tween was built. Its way-points are offsets from that
    // start and do not add up, so it ends at y = 5 + 2 = 7.
    tw.DOLocalPath(&node, {{0, 1, 0}, {0, 2, 0}}, 1).SetRelative().SetDelay(1.5f);
    RunFor(tw, 1.01f);
    EXPECT_EQ(node.localPosition, Vec3(6, 5, 4));
    EXPECT_EQ(score, 42);
    RunFor(tw, 1.6f);
    EXPECT_NEAR(node.localPosition.x, 6, 1e-5f);
    EXPECT_NEAR(node.localPosition.y, 7, 1e-5f);
    EXPECT_NEAR(node.localPosition.z, 4, 1e-5f);
}

TEST(TweenValues, GenericValuesBlendInTheirOwnType) {
    TweenManager tw;
    int coins = 0;
    Color color{1, 0, 0, 0};
    Vec2 anchor{0, 0};
    Vec3 offset{1, 1, 1};
    float last = -1;
    bool counted = true;
    // A float near this target can only hold multiples of 64, so blending in float would miss
    // 1'000'000'007. The large number shows that an int is blended with enough precision.
    tw.To(
          nullptr, [&] { return coins; },
          [&](int c) {
              coins = c;
              // Rounding to float keeps the order of two ints, so it cannot report a step back
              // that did not happen.
              if (float(c) < last) counted = false;
              last = float(c);
          },
          1'000'000'007, 1)
        .SetEase(Ease::Linear);
    tw.To(
          nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 1, 0, 1}, 1)
        .SetEase(Ease::Linear);
    tw.To(
          nullptr, [&] { return anchor; }, [&](Vec2 a) { anchor = a; }, Vec2{4, -8}, 1)
        .SetEase(Ease::Linear);
    // No ease is set here, so that the check below sees the default one: OutQuad gives 0.75 at
    // half time, which makes x 2.5.
    tw.To(
        nullptr, [&] { return offset; }, [&](const Vec3& o) { offset = o; }, Vec3{3, 3, 3}, 1);
    tw.Update(0.5f, 0.5f);
    // The exact middle ends in .5, so the tolerance accepts an int rounded either way.
    EXPECT_NEAR(double(coins), 500'000'003.5, 1.0);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(anchor.y, -4);
    EXPECT_FLOAT_EQ(offset.x, 1 + 2 * 0.75f) << "default ease is OutQuad";
    RunFor(tw, 0.6f);
    EXPECT_EQ(coins, 1'000'000'007);
    EXPECT_TRUE(counted) << "an int tween counts up without going back";
    EXPECT_EQ(color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(anchor, Vec2(4, -8));
    EXPECT_EQ(offset, Vec3(3, 3, 3));
}

// The coin flight: start where the coin is, through a point 45 % of the way,
// to the counter, in-out eased.
TEST(TweenValues, PathTweenStartsAtTheNodeAndEndsOnTheLastWayPoint) {
    TweenManager tw;
    Node parent;
    parent.localPosition = {0, 100, 0};
    Node* coin = parent.CreateChild("coin");
    coin->localPosition = {-50, 0, 0};  // world (-50, 100, 0)
    const Vec3 end{150, 300, 10};
    const Vec3 start{-50, 100, 0};
    // Works out to (40, 190, 4.5). All positions here are world ones, while the coin itself stores
    // them relative to a parent 100 units up.
    const Vec3 via = start + (end - start) * 0.45f;
    int updates = 0;
    bool onLine = true;
    tw.DOPath(coin, {via, end}, 2, 10, PathMode::Full3D).SetEase(Ease::InOutQuad).OnUpdate([&] {
        ++updates;
        Vec3 w = coin->WorldPosition();
        Vec3 along = w - start;
        // Projects the coin onto the straight line from start to end; what is left over is its
        // distance from that line.
        float t = Dot(along, end - start) / Dot(end - start, end - start);
        if ((start + (end - start) * t - w).Length() > 0.05f) onLine = false;
    });
    tw.Update(1, 1);
    Vec3 half = coin->WorldPosition();
    EXPECT_NEAR(half.x, 50, 0.5f) << "InOutQuad is half-way at half time, and the path moves evenly";
    EXPECT_NEAR(half.y, 200, 0.5f);
    tw.Update(1, 1);
    EXPECT_EQ(coin->WorldPosition(), end);
    // One update for each frame, the finishing frame included.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(onLine) << "way-points on one line give a straight flight";
}

TEST(TweenHandles, StaySafeAfterTheTweenEndedAndItsSlotWasReused) {
    TweenManager tw;
    float v = 0;
    TweenHandle old = tw.To(
        nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0);
    // A tween of zero length does not finish while it is being built, so callbacks can still be
    // attached. The next update ends it, even one with no time in it.
    EXPECT_TRUE(old.IsActive());
    tw.Update(0, 0);
    EXPECT_FALSE(old.IsActive());
    // The freed slot goes to the next tween; the old handle must not reach it.
    float w = 0;
    int completes = 0;
    TweenHandle next = tw.To(
        nullptr, [&] { return w; }, [&](float x) { w = x; }, 1.0f, 1);
    next.OnComplete([&] { ++completes; });
    // Each call through the old handle must do nothing: a kill, completion or pause that got
    // through would stop the new tween from playing, and the endless loop or the delay would keep
    // it from completing in time.
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetLoops(-1).SetDelay(5).OnComplete([] { FAIL() << "reached through a stale handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Duration(), 0);
    EXPECT_TRUE(next.IsPlaying());
    RunFor(tw, 1.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(w, 1);

    // A handle that never had a tween behaves like a stale one, and its setters can still be
    // chained.
    TweenHandle none;
    none.Kill(true);
    none.SetEase(Ease::Linear).OnUpdate([] {});
    EXPECT_FALSE(none.IsActive());
}

TEST(TweenHandles, CompleteJumpsToTheEndFromAnywhere) {
    TweenManager tw;
    Node node;
    std::string log;
    TweenHandle waiting = tw.DOScale(&node, 3.0f, 1)
                              .SetDelay(10)
                              .OnStart([&] { log += "start "; })
                              .OnUpdate([&] { log += "update "; })
                              .OnComplete([&] { log += "complete "; });
    // Completing during the 10 s delay must still deliver the whole life of the tween in order, so
    // code that relies on OnStart or OnUpdate is not skipped.
    waiting.Complete();
    EXPECT_EQ(log, "start update complete ");
    EXPECT_EQ(node.localScale, Vec3(3, 3, 3));

    int runs = 0;
    TweenHandle endless =
        tw.DOLocalMoveX(&node, 8, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++runs; });
    RunFor(tw, 1.5f, 0.1f);  // in its second, backward run
    // The first run ended after 1 s and counted one step. Completing ends only the current run of
    // an endless tween, which counts the second.
    endless.Complete();
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(node.localPosition.x, 0) << "the backward run it was in ends on the start value";
}

TEST(TweenHandles, KillTargetEndsEveryTweenOfTheObjectAndSilencesSequenceChildren) {
    TweenManager tw;
    Node node, other;
    float v = 0;
    int completes = 0;
    tw.DOScale(&node, 2.0f, 1);
    tw.To(
          &node, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1)
        .OnComplete([&] { ++completes; });
    // A delayed call has no object of its own, so it has to be given a target before KillTarget
    // can find it.
    tw.DelayedCall(0.5f, [&] { ++completes; }).SetTarget(&node);
    SequenceHandle others = tw.Sequence();
    // The two children animate different nodes. Killing one child by its target must leave the
    // sequence and the other child running.
    others.Append(tw.DOLocalMoveX(&node, 5, 1)).Join(tw.DOLocalMoveY(&other, 5, 1)).OnComplete([&] {
        ++completes;
    });
    TweenHandle byId = tw.DOLocalMoveZ(&other, 3, 1).SetId(7);
    EXPECT_TRUE(tw.IsTweening(&node));
    // The four are the scale, the generic tween, the delayed call and the x move inside the
    // sequence, so children of sequences are searched too.
    EXPECT_EQ(tw.KillTarget(&node), 4);
    EXPECT_FALSE(tw.IsTweening(&node));
    EXPECT_EQ(tw.ActiveCount(), 2) << "the sequence and the id tween run on";
    EXPECT_EQ(tw.KillById(7), 1);
    EXPECT_FALSE(byId.IsActive());
    RunFor(tw, 1.1f);
    EXPECT_EQ(completes, 1) << "only the sequence completes";
    EXPECT_EQ(node.localPosition.x, 0) << "its silenced child never moved the node";
    EXPECT_EQ(other.localPosition.y, 5);
    EXPECT_EQ(tw.KillTarget(nullptr), 0);
}

TEST(TweenHandles, KillAllWithCompleteFinishesEverythingOnce) {
    TweenManager tw;
    int completes = 0;
    for (int i = 0; i < 5; ++i) tw.DelayedCall(float(i), [&] { ++completes; });
    SequenceHandle s = tw.Sequence();
    // The second callback lies behind a 3 s interval. Completing has to run every callback on the
    // timeline, so the total is five delayed calls plus these two.
    s.AppendCallback([&] { ++completes; }).AppendInterval(3).AppendCallback([&] { ++completes; });
    tw.KillAll(true);
    EXPECT_EQ(completes, 7);
    EXPECT_EQ(tw.ActiveCount(), 0);
    // Long enough for each of the delays above to run out, so a call left behind would raise the
    // count.
    tw.Update(10, 10);
    EXPECT_EQ(completes, 7);
}

// Destroy is deferred to the end of the frame: until the object is really
// deleted it is animated as usual.
TEST(TweenHandles, NodeAskedToBeDestroyedAnimatesUntilItIsDeleted) {
    Engine engine;
    TweenManager tw;
    Node* node = engine.GetScene().CreateNode("piece");
    bool completed = false;
    TweenHandle h = tw.DOLocalMoveX(node, 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    tw.Update(0.25f, 0.25f);
    engine.Destroy(node);
    ASSERT_TRUE(node->IsDestroyRequested());
    tw.Update(0.25f, 0.25f);
    // Two quarters of the way from 0 to 10: the request alone did not stop the tween.
    EXPECT_FLOAT_EQ(node->localPosition.x, 5);
    EXPECT_TRUE(h.IsActive());
    // Deletes the node, so from here on the test reads only the handle and the flag, not the node
    // pointer.
    engine.FlushDestroys();
    tw.Update(0.25f, 0.25f);
    // Brings the total to 1.75 s, past the tween's 1 s. If it had survived the deletion, it would
    // complete here and set the flag.
    tw.Update(1, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
}

TEST(TweenSequences, TimelinePlacesChildrenByAppendJoinInsertAndInterval) {
    TweenManager tw;
    float v = 0;
    // The children may share one value because the sequence is never updated; only their lengths
    // matter.
    auto tween = [&](float d) {
        return tw.To(
            nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, d);
    };
    SequenceHandle s = tw.Sequence();
    s.Append(tween(1));                                // 0 .. 1
    s.Join(tween(0.5f));                               // 0 .. 0.5
    // Goes after the end of the longest child so far, at 1, not after the joined one that ends at
    // 0.5.
    s.AppendInterval(0.25f);                           // 1 .. 1.25
    s.Append(tween(0.5f).SetDelay(0.5f).SetLoops(2));  // 1.25 .. 2.75
    // Insert takes an absolute time, which leaves a gap from 2.75 to 3. The sequence grows to the
    // end of this child, 3.5.
    s.Insert(3, tween(0.5f));                          // 3 .. 3.5
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    SequenceHandle outer = tw.Sequence();
    // Appending a whole sequence makes it a single child of 3.5 s, and from then on only the outer
    // one counts as active.
    outer.Append(s).Append(tween(1));
    EXPECT_FLOAT_EQ(outer.Duration(), 4.5f);
    EXPECT_TRUE(s.IsNested());
    EXPECT_EQ(tw.ActiveCount(), 1) << "children are not counted on their own";
}

TEST(TweenSequences, RestartLoopsPutEveryChildBackToItsStart) {
    TweenManager tw;
    Node node;
    SequenceHandle s = tw.Sequence();
    s.Append(tw.DOLocalMoveX(&node, 5, 1)).Append(tw.DOLocalMoveY(&node, 5, 1)).SetLoops(2);
    // Ends exactly on the border between the two runs. The node shows the end values until the
    // next update begins the second run.
    tw.Update(2, 2);
    EXPECT_EQ(node.localPosition, Vec3(5, 5, 0));
    tw.Update(0.5f, 0.5f);
    EXPECT_GT(node.localPosition.x, 0);
    EXPECT_EQ(node.localPosition.y, 0) << "the second child was put back when the run began";
    // The second run has 1.5 s left, so this goes past its end and must stop on the same end
    // values.
    tw.Update(2, 2);
    EXPECT_EQ(node.localPosition, Vec3(5, 5, 0));
    EXPECT_FALSE(s.IsActive());
}

// Each misuse is refused with one plain line and leaves things working.
TEST(TweenMisuse, IsRefusedWithOneLine) {
    struct Misuse {
        const char* name;
        std::function<void(Harness&)> act;
    };
    const Misuse cases[] = {
        {"append to a running sequence",
         [](Harness& x) {
             SequenceHandle s = x.tw.Sequence();
             s.AppendInterval(1);
             // The update is what starts the sequence; before it, the append below would be
             // accepted.
             x.tw.Update(0.1f, 0.1f);
             s.Append(x.Track("A", x.a, 1, 1));
         }},
        {"tween in two sequences",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Sequence().Append(t);
             // The tween already belongs to the first sequence, and a child can have only one
             // parent to drive it.
             x.tw.Sequence().Append(t);
         }},
        {"started tween into a sequence",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             // Starts the tween on its own, so its time can no longer be handed to a sequence.
             x.tw.Update(0.1f, 0.1f);
             x.tw.Sequence().Append(t);
         }},
        {"sequence into itself",
         [](Harness& x) {
             SequenceHandle s = x.tw.Sequence();
             s.Append(s);
         }},
        {"endless loop into a sequence",
         [](Harness& x) { x.tw.Sequence().Append(x.Track("A", x.a, 1, 1).SetLoops(-1)); }},
        {"complete a sequence child",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Sequence().Append(t);
             // A child's time is set by its sequence, so it cannot be finished, delayed or paused
             // on its own, as this case and the next three check.
             t.Complete();
         }},
        {"kill-complete a sequence child",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Sequence().Append(t);
             t.Kill(true);
         }},
        {"delay a sequence child",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Sequence().Append(t);
             t.SetDelay(1);
         }},
        {"pause a sequence child",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Sequence().Append(t);
             t.Pause();
         }},
        {"ease a sequence", [](Harness& x) { x.tw.Sequence().SetEase(Ease::OutBack); }},
        {"retarget a node tween", [](Harness& x) { x.tw.DOScale(x.node.get(), 2.0f, 1).SetTarget(nullptr); }},
        {"relative after start",
         [](Harness& x) {
             TweenHandle t = x.Track("A", x.a, 1, 1);
             x.tw.Update(0.1f, 0.1f);
             t.SetRelative();
         }},
        {"update from a callback", [](Harness& x) { x.tw.DelayedCall(0, [&x] { x.tw.Update(1, 1); }); }},
    };
    for (const Misuse& m : cases) {
        SCOPED_TRACE(m.name);
        Harness x;
        // Has to exist before the misuse runs, as most cases report at once.
        LogCapture capture;
        m.act(x);
        // Needed for the last case, whose callback calls Update while this one is running. For the
        // others it shows that the manager still works and does not repeat its report.
        x.tw.Update(0.1f, 0.1f);
        EXPECT_EQ(capture.Count("Tween:"), 1);
        // Clears what the misuse left running; a refused tween must not linger in the count.
        x.tw.KillAll();
        EXPECT_EQ(x.tw.ActiveCount(), 0);
    }
}

// Bad values from code or tables are reported once; the tween still runs its
// course so that game flow waiting for OnComplete does not stall.
TEST(TweenMisuse, BadInputIsReportedAndStillCompletes) {
    struct Bad {
        const char* name;
        float seconds;  // when OnComplete is due
        float scaleAfter;
        std::function<TweenHandle(Harness&)> make;
    };
    // Bad times fall back to zero: a negative or NaN duration is due at once, and an infinite
    // delay leaves only the 1 s duration. A missing node or setter keeps its duration but changes
    // nothing, so the scale stays at 1.
    const Bad cases[] = {
        {"negative duration", 0, 2, [](Harness& x) { return x.tw.DOScale(x.node.get(), 2.0f, -1); }},
        {"NaN duration", 0, 2, [](Harness& x) { return x.tw.DOScale(x.node.get(), 2.0f, std::nanf("")); }},
        {"infinite delay", 1, 2,
         [](Harness& x) { return x.tw.DOScale(x.node.get(), 2.0f, 1).SetDelay(INFINITY); }},
        {"null node", 1, 1,
         [](Harness& x) {
             return x.tw.DOLocalMove(nullptr, {1, 1, 1}, 1);
         }},
        {"null path node", 1, 1,
         [](Harness& x) {
             return x.tw.DOPath(nullptr, {{1, 1, 1}}, 1);
         }},
        {"path without way-points", 1, 1, [](Harness& x) { return x.tw.DOPath(x.node.get(), {}, 1); }},
        {"path resolution 0", 1, 1,
         [](Harness& x) {
             return x.tw.DOPath(x.node.get(), {{1, 0, 0}}, 1, 0);
         }},
        {"empty setter", 1, 1,
         [](Harness& x) {
             return x.tw.To(
                 nullptr, [] { return 1.0f; }, std::function<void(float)>(), 2.0f, 1);
         }},
        {"negative sequence interval", 0, 1,
         [](Harness& x) { return TweenHandle(x.tw.Sequence().AppendInterval(-2)); }},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        Harness x;
        LogCapture capture;
        int completes = 0;
        b.make(x).OnComplete([&] { ++completes; });
        // Counted before any update, so the report must come while the tween is being built.
        EXPECT_EQ(capture.Count("Tween:"), 1);
        if (b.seconds > 0) {
            // Half the time must not be enough: a tween with a bad target still takes its full
            // duration instead of completing early.
            x.tw.Update(b.seconds * 0.5f, b.seconds * 0.5f);
            EXPECT_EQ(completes, 0);
        }
        // For the cases due at 0 this update carries no time, and they must complete all the same.
        x.tw.Update(b.seconds, b.seconds);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(x.node->localScale.x, b.scaleAfter);
    }
}

// The free functions drive the main manager, which the engine updates.
TEST(TweenMain, FreeFunctionsUseTheMainManager) {
    TweenManager& main = TweenManager::Main();
    // The main manager is shared by the whole process, so tweens left by earlier tests would upset
    // the counts below.
    main.KillAll();
    Node node;
    bool called = false;
    // SetUpdate(true) makes the tween follow the second argument of Update, the unscaled time.
    DOScale(&node, 0.5f, 0.35f).SetUpdate(true);
    Sequence().AppendInterval(0.1f).AppendCallback([&] { called = true; });
    EXPECT_EQ(main.ActiveCount(), 2);
    // No scaled time but 0.5 s unscaled: the 0.35 s scale finishes while the sequence does not
    // move.
    main.Update(0, 0.5f);
    EXPECT_EQ(node.localScale, Vec3(0.5f, 0.5f, 0.5f)) << "unscaled while the game is paused";
    EXPECT_FALSE(called) << "a sequence follows scaled time";
    main.Update(0.2f, 0.2f);
    EXPECT_TRUE(called);
    DelayedCall(1, [] {});
    // The scale has already finished and the delayed call has no target, so nothing belongs to the
    // node. The call itself is left for KillAll.
    EXPECT_EQ(KillTweensOf(&node), 0);
    main.KillAll();
    EXPECT_EQ(main.ActiveCount(), 0);
}

}  // namespace
}  // namespace tweentest
