// The order of events in the situations game flow relies on or that have
// broken tween libraries before: zero lengths, callbacks that kill, complete
// or start tweens mid-update, large steps through sequences, frozen time,
// targets deleted under a running tween, loops.
#include <gtest/gtest.h>

#include "TweenHarness.h"

namespace tweentest {
namespace {

// One scenario in the table: setup builds tweens on a fresh harness, the frames are played, and
// the resulting event log has to equal expected exactly.
struct TrickyCase {
    const char* name;
    std::function<void(Harness&)> setup;
    // A frame holds the scaled delta first and the unscaled delta second. {0.0f, 0.3f} is a frame
    // in frozen time: a scaled tween advances by 0, an unscaled one by 0.3.
    std::vector<Frame> frames;
    // Events stand in firing order, a bar closes a frame, and the count of live tweens comes last.
    // Two frames therefore give two bars, with nothing between them when the second frame was
    // silent.
    std::string expected;
    // Gets the zero-based index of the frame about to run, so a change made at index 1 falls
    // between the first and second frames. Cases that change nothing between frames leave it
    // empty.
    std::function<void(Harness&, int)> beforeFrame = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TrickyCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const TrickyCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<TrickyCase>& Cases() {
    static const std::vector<TrickyCase> cases = {
        {"ZeroDurationFiresStartUpdateCompleteOnce", [](Harness& x) { x.Track("A", x.a, 5, 0); },
         Frames(2, 0.0f), "A.start A=5 A.complete | | active=0"},
        {"ZeroDurationAfterDelay", [](Harness& x) { x.Track("A", x.a, 5, 0).SetDelay(0.5f); },
         Frames(3, 0.3f), "| A.start A=5 A.complete | | active=0"},
        {"DelayOvershootCountsAsProgress",
         [](Harness& x) { x.Track("A", x.a, 10, 1).SetDelay(0.5f); },
         {{1.0f, 1.0f}, {0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.25f}},
         "A.start A=5 | A=7.5 | A=10 A.complete | | active=0"},
        {"LargeLastStepLandsOnEndThenCompletes", [](Harness& x) { x.Track("A", x.a, 1, 1); }, Frames(3, 0.6f),
         "A.start A=0.6 | A=1 A.complete | | active=0"},
        {"CompleteFromOwnUpdate",
         [](Harness& x) {
             // The handle is kept in the harness because the callback runs after setup has
             // returned; a local captured by reference would be dangling by then.
             x.h[0] = x.Track("A", x.a, 10, 1);
             // This replaces the recorder installed by Track, so the lambda has to log the value
             // itself.
             x.h[0].OnUpdate([&x] {
                 x.Say("A=" + Fmt(x.a));
                 // Completing moves the value from 2.5 to 10 and runs this callback again, which
                 // calls Complete a second time. That second call must add nothing, so A.complete
                 // appears once.
                 x.h[0].Complete();
             });
         },
         Frames(2, 0.25f), "A.start A=2.5 A=10 A.complete | | active=0"},
        {"KillFromOwnUpdate",
         [](Harness& x) {
             x.h[0] = x.Track("A", x.a, 10, 1);
             x.h[0].OnUpdate([&x] {
                 x.Say("A=" + Fmt(x.a));
                 // A plain kill leaves the value at 2.5, with no jump to 10 and no A.complete.
                 x.h[0].Kill();
             });
         },
         Frames(2, 0.25f), "A.start A=2.5 | | active=0"},
        {"KillCompletingFromOwnUpdate",
         [](Harness& x) {
             x.h[0] = x.Track("A", x.a, 10, 1);
             x.h[0].OnUpdate([&x] {
                 x.Say("A=" + Fmt(x.a));
                 // With true the tween is finished before it dies, so the log matches that of
                 // Complete: A=10, then a single A.complete, although this callback is entered
                 // again on the way.
                 x.h[0].Kill(true);
             });
         },
         Frames(2, 0.25f), "A.start A=2.5 A=10 A.complete | | active=0"},
        {"CompleteAndKillFromOwnComplete",
         [](Harness& x) {
             x.h[0] = x.Track("A", x.a, 10, 1);
             x.h[0].OnComplete([&x] {
                 x.Say("A.complete");
                 // The tween is already completing here. Neither call may fire A.complete again,
                 // or the callback would recurse.
                 x.h[0].Complete();
                 x.h[0].Kill(true);
             });
         },
         Frames(2, 1.0f), "A.start A=10 A.complete | | active=0"},
        {"CallbackKillsLaterTweenBeforeItsTurn",
         [](Harness& x) {
             // The lambda reads the handle when it runs, not when it is created, so the handle may
             // be filled on the next line. A.start is missing from the log because this OnStart
             // replaces the recorder.
             x.Track("A", x.a, 10, 1).OnStart([&x] { x.h[1].Kill(); });
             x.h[1] = x.Track("B", x.b, 10, 1);
         },
         Frames(2, 0.5f), "A=5 | A=10 A.complete | active=0"},
        {"CallbackKillsEarlierTweenAfterItsTurn",
         [](Harness& x) {
             // B is created first and so updates first: B.start and B=5 are already logged when A
             // kills it, and only the second frame shows the effect.
             x.h[1] = x.Track("B", x.b, 10, 1);
             x.Track("A", x.a, 10, 1).OnStart([&x] {
                 x.Say("A.start");
                 x.h[1].Kill();
             });
         },
         Frames(2, 0.5f), "B.start B=5 A.start A=5 | A=10 A.complete | active=0"},
        {"TweenStartedByCallbackWaitsForNextUpdate",
         [](Harness& x) {
             x.Track("A", x.a, 10, 1).OnComplete([&x] {
                 x.Say("A.complete");
                 // Even with zero duration, C waits for the next update; it must not run inside
                 // the pass that created it.
                 x.Track("C", x.c, 3, 0);
             });
         },
         Frames(3, 1.0f), "A.start A=10 A.complete | C.start C=3 C.complete | | active=0"},
        {"DelayedCallOfZeroRunsAtNextUpdate",
         [](Harness& x) {
             x.Track("A", x.a, 10, 1).OnStart([&x] {
                 x.Say("A.start");
                 // The call is added behind A, so in the second frame it fires after A.complete.
                 x.tw.DelayedCall(0, x.Rec("D"));
             });
         },
         Frames(2, 0.5f), "A.start A=5 | A=10 A.complete D | active=0"},
        {"OneLargeStepThroughWholeSequence",
         [](Harness& x) {
             // The children span 1 + 1 + 0.5 + 0 = 2.5, and one step of 10 crosses them all. Each
             // child still finishes before the next starts, while the sequence reports a single
             // update at the end.
             x.TrackSequence("S")
                 .Append(x.Track("A", x.a, 1, 1))
                 .Append(x.Track("B", x.b, 2, 1))
                 .AppendCallback(x.Rec("cb"))
                 .AppendInterval(0.5f)
                 .Append(x.Track("C", x.c, 3, 0));
         },
         {{10.0f, 10.0f}, {1.0f, 1.0f}},
         "S.start A.start A=1 A.complete B.start B=2 B.complete cb C.start C=3 C.complete "
         "S.update S.step S.complete | | active=0"},
        {"SequenceStepsJoinedChildrenTogether",
         [](Harness& x) {
             // Join gives B the start time of A. After 0.5 B is done and A is halfway; the
             // sequence lasts as long as the longer child, so it completes at 1.
             x.TrackSequence("S").Append(x.Track("A", x.a, 1, 1)).Join(x.Track("B", x.b, 1, 0.5f));
         },
         Frames(3, 0.5f),
         "S.start A.start A=0.5 B.start B=1 B.complete S.update | A=1 A.complete S.update S.step S.complete "
         "| | "
         "active=0"},
        {"InsertedChildrenRunInTimeOrder",
         [](Harness& x) {
             // The insertions are deliberately out of time order: 1.0, 0.0, 0.5. Playback has to
             // follow the times, giving early, mid, late.
             x.TrackSequence("S")
                 .Insert(1.0f, x.Track("late", x.b, 1, 0))
                 .Insert(0.0f, x.Track("early", x.a, 1, 0))
                 .InsertCallback(0.5f, x.Rec("mid"));
         },
         {{2.0f, 2.0f}},
         "S.start early.start early=1 early.complete mid late.start late=1 late.complete S.update S.step "
         "S.complete | active=0"},
        {"CompleteSequenceFromChildCallback",
         [](Harness& x) {
             x.seq = x.TrackSequence("S");
             x.seq
                 .Append(x.Track("A", x.a, 1, 1).OnStart([&x] {
                     x.Say("A.start");
                     // Called while the sequence is updating its first child. A jumps to its end
                     // without logging 0.25, and B still plays through with its own start and
                     // complete before the sequence finishes.
                     x.seq.Complete();
                 }))
                 .Append(x.Track("B", x.b, 1, 1));
         },
         Frames(2, 0.25f),
         "S.start A.start A=1 A.complete B.start B=1 B.complete S.update S.step S.complete | | active=0"},
        {"KillSequenceFromChildCallback",
         [](Harness& x) {
             x.seq = x.TrackSequence("S");
             x.seq
                 .Append(x.Track("A", x.a, 1, 1).OnComplete([&x] {
                     x.Say("A.complete");
                     // The step of 1.5 has 0.5 left when A completes. The kill has to discard that
                     // remainder, so B does not start and the sequence logs no update, step or
                     // complete.
                     x.seq.Kill();
                 }))
                 .Append(x.Track("B", x.b, 1, 1));
         },
         Frames(2, 1.5f), "S.start A.start A=1 A.complete | | active=0"},
        {"TimeScaleZeroFreezesOnlyScaledTweens",
         [](Harness& x) {
             x.Track("A", x.a, 10, 1);
             // B follows the unscaled delta and reaches 3 and then 6, while A keeps logging 0.
             x.Track("B", x.b, 10, 1).SetUpdate(true);
             // A delayed call ignores time scale by default: D fires in the second frame, at 0.6.
             // Passing false ties the next one to scaled time, so it stays pending and is the
             // third active entry beside A and B.
             x.tw.DelayedCall(0.5f, x.Rec("D"));
             x.tw.DelayedCall(0.5f, x.Rec("scaledD"), false);
         },
         {{0.0f, 0.3f}, {0.0f, 0.3f}},
         "A.start A=0 B.start B=3 | A=0 B=6 D | active=3"},
        {"DeletedNodeEndsTweenQuietly", [](Harness& x) { x.TrackNode("N", x.node.get(), 10, 1); },
         Frames(3, 0.25f), "N.start N=2.5 | | | active=0",
         [](Harness& x, int frame) {
             if (frame == 1) x.node.reset();
         }},
        {"NodeDeletedDuringDelayNeverStarts",
         [](Harness& x) { x.TrackNode("N", x.node.get(), 10, 1).SetDelay(1); }, Frames(6, 0.25f),
         "| | | | | | active=0",
         [](Harness& x, int frame) {
             // Only 0.5 of the delay has passed at this point. The six frames run to 1.5, beyond
             // the delay, to show that no late start follows.
             if (frame == 2) x.node.reset();
         }},
        {"NodeDeletedByEarlierCallbackInSameUpdate",
         [](Harness& x) {
             x.Track("A", x.a, 10, 1).OnStart([&x] {
                 x.Say("A.start");
                 // The node dies in the middle of the update, before its own tween has had its
                 // turn, so the target has to be checked per tween and not just once per frame.
                 x.node.reset();
             });
             x.TrackNode("N", x.node.get(), 10, 1);
         },
         Frames(1, 0.5f), "A.start A=5 | active=1"},
        {"ValueTweenDiesWithItsTargetObject",
         [](Harness& x) {
             // The first argument ties the tween to the node's lifetime. Getter and setter both
             // dereference x.node, so after the reset neither may be called again.
             x.tw.To(
                     x.node.get(), [&x] { return x.node->localScale.x; },
                     [&x](float v) { x.node->localScale.x = v; }, 3.0f, 1.0f)
                 .OnUpdate(x.Rec("V.update"))
                 .OnComplete(x.Rec("V.complete"));
         },
         Frames(3, 0.4f), "V.update | | | active=0",
         [](Harness& x, int frame) {
             if (frame == 1) x.node.reset();
         }},
        {"SequenceChildWithDeletedTargetGoesSilentSequenceGoesOn",
         [](Harness& x) {
             // The dead child keeps its slot of 1 in the timeline. The second frame ends exactly
             // at time 1, so A starts there with A=0 rather than moving up to fill the gap.
             x.TrackSequence("S")
                 .Append(x.TrackNode("N", x.node.get(), 10, 1))
                 .Append(x.Track("A", x.a, 1, 1));
         },
         Frames(4, 0.5f),
         "S.start N.start N=5 S.update | A.start A=0 S.update | A=0.5 S.update | A=1 A.complete S.update "
         "S.step "
         "S.complete | active=0",
         [](Harness& x, int frame) {
             if (frame == 1) x.node.reset();
         }},
        {"RestartLoopsLandOnEndEachRun",
         [](Harness& x) { x.Track("A", x.a, 10, 1).SetLoops(2).OnStepComplete(x.Rec("A.step")); },
         Frames(4, 0.5f), "A.start A=5 | A=10 A.step | A=5 | A=10 A.step A.complete | active=0"},
        {"YoyoLoopsComeBackToStart",
         [](Harness& x) {
             // Steps of 0.75 make the second frame cross the turn at 1: the value lands on 10, the
             // step fires, and the remaining 0.5 runs back to 5.
             x.Track("A", x.a, 10, 1).SetLoops(2, LoopType::Yoyo).OnStepComplete(x.Rec("A.step"));
         },
         Frames(3, 0.75f), "A.start A=7.5 | A=10 A.step A=5 | A=0 A.step A.complete | active=0"},
        {"EndlessLoopKeepsGoing",
         [](Harness& x) { x.Track("A", x.a, 10, 1).SetLoops(-1).OnStepComplete(x.Rec("A.step")); },
         Frames(5, 0.5f), "A.start A=5 | A=10 A.step | A=5 | A=10 A.step | A=5 | active=1"},
        {"KillTargetFromCallbackStopsTweensBeforeAndAfter",
         [](Harness& x) {
             x.TrackNode("N1", x.node.get(), 10, 1);
             x.Track("A", x.a, 10, 1).OnUpdate([&x] {
                 x.Say("A=" + Fmt(x.a));
                 // First true in the second frame, at A=5. N1 has already logged 5 by then, and N2
                 // is stopped before its turn.
                 if (x.a > 4) x.tw.KillTarget(x.node.get());
             });
             // The start value is read when the tween starts, after N1 has moved the node to 2.5:
             // 2.5 + (20 - 2.5) * 0.25 = 6.875.
             x.TrackNode("N2", x.node.get(), 20, 1);
         },
         Frames(3, 0.25f), "N1.start N1=2.5 A.start A=2.5 N2.start N2=6.875 | N1=5 A=5 | A=7.5 | active=1"},
        {"KillingSequenceKillsItsChildren",
         [](Harness& x) {
             x.seq = x.TrackSequence("S");
             x.seq.Append(x.Track("A", x.a, 1, 1)).Append(x.Track("B", x.b, 1, 1));
         },
         Frames(3, 0.5f), "S.start A.start A=0.5 S.update | | | active=0",
         [](Harness& x, int frame) {
             // A stops at 0.5, and neither child logs anything more.
             if (frame == 1) x.seq.Kill();
         }},
        {"KillingChildOnlySilencesIt",
         [](Harness& x) {
             x.h[1] = x.Track("B", x.b, 1, 1);
             x.TrackSequence("S").Append(x.Track("A", x.a, 1, 1)).Join(x.h[1]);
         },
         Frames(3, 0.5f),
         "S.start A.start A=0.5 B.start B=0.5 S.update | A=1 A.complete S.update S.step S.complete | | "
         "active=0",
         [](Harness& x, int frame) {
             // The sequence keeps its length and completes on time; only B's events disappear.
             if (frame == 1) x.h[1].Kill();
         }},
        {"RestartSequenceReplaysChildrenWithCallbacks",
         [](Harness& x) { x.TrackSequence("S").Append(x.Track("A", x.a, 1, 1)).SetLoops(2); },
         Frames(4, 0.5f),
         "S.start A.start A=0.5 S.update | A=1 A.complete S.update S.step | A.start A=0.5 S.update | "
         "A=1 A.complete S.update S.step S.complete | active=0"},
        {"YoyoSequenceRunsBackSilently",
         [](Harness& x) {
             // Children fire no callbacks on the way back, so the sequence's own update logs the
             // value to prove that it really returns to 0.
             x.TrackSequence("S").Append(x.Track("A", x.a, 1, 1)).SetLoops(2, LoopType::Yoyo).OnUpdate([&x] {
                 x.Say("S@" + Fmt(x.a));
             });
         },
         Frames(4, 0.5f),
         "S.start A.start A=0.5 S@0.5 | A=1 A.complete S@1 S.step | S@0.5 | S@0 S.step S.complete | "
         "active=0"},
        {"NestedSequenceRunsInsideOuterTimeline",
         [](Harness& x) {
             SequenceHandle inner = x.TrackSequence("I");
             inner.Append(x.Track("A", x.a, 1, 1)).Append(x.Track("B", x.b, 1, 1));
             // The inner sequence begins at 0.5, so the first step of 1 leaves it 0.5 to play and
             // A reaches 0.5.
             x.TrackSequence("S").AppendInterval(0.5f).Append(inner).Append(x.Track("C", x.c, 1, 0));
         },
         {{1.0f, 1.0f}, {5.0f, 5.0f}},
         "S.start I.start A.start A=0.5 I.update S.update | A=1 A.complete B.start B=1 B.complete I.update "
         "I.step "
         "I.complete C.start C=1 C.complete S.update S.step S.complete | active=0"},
        {"CallbackReplacingItselfTakesEffectNextTime",
         [](Harness& x) {
             x.h[0] = x.Track("A", x.a, 10, 1);
             x.h[0].OnUpdate([&x] {
                 x.Say("first");
                 // The callback is replaced while it is still running. The first frame must log
                 // only "first", and the new one takes over from the second.
                 x.h[0].OnUpdate(x.Rec("second"));
             });
         },
         Frames(3, 0.25f), "A.start first | second | second | active=1"},
        {"PausedTweenHoldsItsPlace", [](Harness& x) { x.h[0] = x.Track("A", x.a, 10, 1); }, Frames(4, 0.5f),
         "A.start A=5 | | A=10 A.complete | | active=0",
         [](Harness& x, int frame) {
             // Paused before the second frame and resumed before the third: the skipped 0.5 is not
             // caught up, so A goes from 5 straight to 10.
             if (frame == 1) x.h[0].Pause();
             if (frame == 2) x.h[0].Play();
         }},
    };
    return cases;
}

class TweenTrickyCases : public testing::TestWithParam<TrickyCase> {};

TEST_P(TweenTrickyCases, EventsHappenInOrderAndOnce) {
    const TrickyCase& tc = GetParam();
    Harness x;
    tc.setup(x);
    // Comparing one string checks order, count and frame of the events together, so a duplicate or
    // late event fails the case.
    EXPECT_EQ(x.Run(tc.frames, tc.beforeFrame), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(Timing, TweenTrickyCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TrickyCase>& info) {
                             // GoogleTest requires unique names made of letters, digits and
                             // underscores, which binds the names in the table.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tweentest
