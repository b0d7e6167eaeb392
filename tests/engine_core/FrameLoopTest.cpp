/*
 * Steps an engine by hand with chosen frame times and checks what its components see: the order of
 * their hooks, changes to the tree during a frame, fixed steps, and coroutine waits under a time
 * scale. Recorder components append to one shared log, which the fixture clears before each test
 * and which tests clear again to look at a single frame. The remaining tests cover the random
 * source and the wall clock, both of which hold process-wide state that a test must seed or put
 * back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Records every hook it receives as "name:Hook".
struct Recorder : Component {
    std::string id;
    // Runs inside `Update`, after the hook is logged, so a test can change the tree while the
    // engine is walking it.
    std::function<void(Recorder&)> onUpdate;
    explicit Recorder(std::string n) : id(std::move(n)) {}
    const char* TypeName() const override { return "Recorder"; }
    void Say(const char* what) { g_log.push_back(id + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override {
        Say("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class FrameLoop : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
    // Declared after `engine` because it refers to that engine's scene, and members are
    // initialised in the order of declaration.
    Scene& scene = engine.GetScene();
};

TEST_F(FrameLoop, HooksRunInOrderAcrossAFrameAndADestroy) {
    Node* n = scene.CreateNode("a");
    auto* r = n->AddComponent<Recorder>("a");
    // Long enough for exactly one fixed step, as 50 of them fit in a second.
    engine.Frame(0.02f);
    // Only marks the node: the next frame still gives it `Update` and `LateUpdate` before
    // `OnDisable` and `OnDestroy`. That frame lasts 0 s, so no second `FixedUpdate` appears.
    engine.Destroy(n);
    engine.Frame(0.0f);
    std::vector<std::string> want = {"a:Awake",     "a:OnEnable",   "a:Start",  "a:FixedUpdate",
                                     "a:Update",    "a:LateUpdate", "a:Update", "a:LateUpdate",
                                     "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(g_log, want);
    (void)r;
}

TEST_F(FrameLoop, InactiveNodeWakesOnlyWhenActivated) {
    Node* parent = scene.CreateNode("p");
    // Only the parent is switched off. The child must stay asleep through its parent's state,
    // without even `Awake`.
    parent->SetActive(false);
    Node* child = parent->CreateChild("c");
    child->AddComponent<Recorder>("c");
    // Two frames of 0.001 s stay far below a fixed step of 0.02 s, which keeps `FixedUpdate` out
    // of the expected list.
    engine.Frame(0.001f);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    engine.Frame(0.001f);
    std::vector<std::string> want = {"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"};
    EXPECT_EQ(g_log, want);
}

TEST_F(FrameLoop, TreeMayChangeDuringTheWalk) {
    // a destroys b's node and deactivates c during its Update; d adds a new
    // node. b still runs this frame (destroy is deferred), c does not, and the
    // new component starts next frame, without any component running twice.
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b");
    Node* c = scene.CreateNode("c");
    Node* d = scene.CreateNode("d");
    a->AddComponent<Recorder>("a")->onUpdate = [&](Recorder&) {
        // Frame 1 is left alone so that every component has started before the tree changes.
        if (engine.FrameCount() == 2) {
            b->Destroy();
            c->SetActive(false);
            // Moving c to the front shifts a from index 0 to 1. A walk that used live indices
            // would then run a a second time.
            c->SetSiblingIndex(0);
        }
    };
    b->AddComponent<Recorder>("b");
    c->AddComponent<Recorder>("c");
    d->AddComponent<Recorder>("d")->onUpdate = [&](Recorder&) {
        // `Awake` and `OnEnable` run at once, inside d's `Update`, while `Start` and the updates
        // wait for the next frame.
        if (engine.FrameCount() == 2) scene.CreateNode("e")->AddComponent<Recorder>("e");
    };
    engine.Frame(0.001f);
    g_log.clear();
    engine.Frame(0.001f);
    std::vector<std::string> want = {"a:Update",     "c:OnDisable", "b:Update",     "d:Update",
                                     "e:Awake",      "e:OnEnable",  "a:LateUpdate", "b:LateUpdate",
                                     "d:LateUpdate", "b:OnDisable", "b:OnDestroy"};
    EXPECT_EQ(g_log, want);
    g_log.clear();
    engine.Frame(0.001f);
    // The newcomer's `Start` comes before all updates of the frame, not just before its own.
    std::vector<std::string> next = {"e:Start",      "a:Update",     "d:Update",    "e:Update",
                                     "a:LateUpdate", "d:LateUpdate", "e:LateUpdate"};
    EXPECT_EQ(g_log, next);
}

TEST_F(FrameLoop, RefsEmptyAfterDeferredDestroy) {
    Node* n = scene.CreateNode("n");
    auto* r = n->AddComponent<Recorder>("n");
    Ref<Node> rn(n);
    Ref<Recorder> rr(r);
    engine.Destroy(n);
    EXPECT_TRUE(rn);  // still there until the end of the frame
    engine.Frame(0.001f);
    EXPECT_FALSE(rn);
    EXPECT_FALSE(rr);
    EXPECT_EQ(scene.Find("n"), nullptr);
}

TEST_F(FrameLoop, FixedStepsFollowScaledTime) {
    Node* n = scene.CreateNode("n");
    n->AddComponent<Recorder>("n");
    auto fixedCount = [&] { return std::count(g_log.begin(), g_log.end(), "n:FixedUpdate"); };
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // one second
    // 60 frames of 1/60 s make one second, or 50 steps of 0.02 s. The count must be exact although
    // 1/60 has no exact float value.
    EXPECT_EQ(fixedCount(), 50);
    g_log.clear();
    engine.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_NEAR(engine.GameTime(), 1.0, 1e-4);
    EXPECT_NEAR(engine.UnscaledTime(), 2.0, 1e-4);
}

struct Stepper : Component {
    // Must be set before `Run` is started, since the routine writes through it at once, and the
    // vector must outlive the routine.
    std::vector<std::string>* out;
    const char* TypeName() const override { return "Stepper"; }
    Routine Run() {
        out->push_back("begin");
        co_await NextFrame();
        out->push_back("frame");
        co_await WaitSeconds(0.5f);
        out->push_back("scaled");
        co_await WaitSecondsRealtime(0.5f);
        out->push_back("real");
    }
};

TEST_F(FrameLoop, RoutinesWaitAndDieWithTheirComponent) {
    std::vector<std::string> steps;
    Node* n = scene.CreateNode("n");
    auto* s = n->AddComponent<Stepper>();
    s->out = &steps;
    // The routine runs up to its first `co_await` inside this call, so "begin" is there before any
    // frame.
    s->StartRoutine(s->Run());
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    engine.Frame(0.1f);
    EXPECT_EQ(steps.back(), "frame");
    engine.SetTimeScale(0.5f);
    // At half speed nine frames give 9 * 0.1 * 0.5 = 0.45 s, just short of the 0.5 s wait; the
    // tenth completes it.
    for (int i = 0; i < 9; ++i) engine.Frame(0.1f);  // 0.45 s scaled
    EXPECT_EQ(steps.back(), "frame");
    engine.Frame(0.1f);
    EXPECT_EQ(steps.back(), "scaled");
    // Five frames are 0.5 s of real time but only 0.25 s scaled, so this wait must ignore the time
    // scale.
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_EQ(steps.back(), "real");
    EXPECT_EQ(engine.RoutineCount(), 0);

    steps.clear();
    s->StartRoutine(s->Run());
    // Deactivating the node is enough to end its routine: "frame" never arrives and the count
    // falls to 0.
    n->SetActive(false);
    engine.Frame(0.1f);
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(-50, -10));
    Random::Seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-50, -10), first[i]);
    // The integer range leaves out its upper end, except that equal ends return that value. The
    // float range below may reach its upper end.
    for (int v : first) EXPECT_TRUE(v >= -50 && v < -10) << v;
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(25.f, 65.f);
        EXPECT_TRUE(f >= 25.f && f <= 65.f);
    }
}

// Seconds may be left out, but not the time of day, and a zone suffix is refused. A day such as 30
// February is rejected instead of rolling over into March. Wednesday counts as 3.
TEST(WallClockParse, AcceptsTheOptionFormOnly) {
    struct Case {
        const char* text;
        bool ok;
        int dow;
    } cases[] = {
        {"2026-12-23T10:00:00", true, 3},   {"2026-12-31T23:59:00", true, 4},
        {"2027-01-01T00:00", true, 5},      {"2026-02-30T10:00:00", false, 0},
        {"2026-12-23", false, 0},           {"2026-13-01T00:00:00", false, 0},
        {"2026-12-23T10:00:00Z", false, 0}, {"", false, 0},
    };
    for (const auto& c : cases) {
        auto r = WallClock::Parse(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        if (r && c.ok) {
            EXPECT_EQ(r->dayOfWeek, c.dow) << c.text;
        }
    }
}

TEST(WallClockParse, ClockAdvancesWithUnscaledTime) {
    Engine engine;
    WallClock::SetStart(*WallClock::Parse("2026-12-31T23:59:58"));
    engine.SetTimeScale(0);
    // 180 frames are 3 s, taking 23:59:58 across midnight and the year's end to 00:00:01, although
    // game time stands still.
    for (int i = 0; i < 180; ++i) engine.Frame(1.0f / 60);
    auto now = WallClock::Now();
    EXPECT_EQ(now.ToIso(), "2027-01-01T00:00:01");
    // The start time is process-wide and would otherwise stay set for later tests.
    WallClock::ResetToSystem();
}

}  // namespace
