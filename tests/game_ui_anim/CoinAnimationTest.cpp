// The coin flight into a counter: refusals, timing of every item, the order
// and count of the callbacks, and that a flight always ends with its
// completion (re-played, destroyed, nothing to fly).
#include <algorithm>
#include <vector>

#include "game/ui/AnimationExtend.h"
#include "game/ui/CoinAnimation.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

class CoinFlightTest : public AnimTestBed {
  protected:
    // The coin source in the middle of the canvas and the counter icon near
    // its top-left corner, as a result screen has them.
    void SetUp() override {
        AnimTestBed::SetUp();
        icon = CanvasNode("CoinIcon", {100, 1200}, {60, 60});
        target.position = CoinAnimation::FlightPosition(icon);
    }

    // A source whose fields are set before it wakes up.
    CoinAnimation* MakeSource(engine::Node* parent, int32_t count, CostType type = CostType::Coin) {
        engine::Node* node =
            parent == canvas ? CanvasNode("CoinSource", {360, 500}) : parent->CreateChild("CoinSource");
        node->SetActive(false);
        auto* ani = node->AddComponent<CoinAnimation>();
        ani->ObjCount = count;
        ani->AniCostType = type;
        node->SetActive(true);
        return ani;
    }

    AnimationBase* Play(CoinAnimation* ani) {
        return AnimationExtend::PlayAni(
            ani->GetNode(), {}, target, [this] { calls.push_back("done"); },
            [this] { calls.push_back("coin"); });
    }

    int Count(const char* what) const { return int(std::count(calls.begin(), calls.end(), what)); }

    engine::Node* icon = nullptr;
    VTransform target;
    std::vector<std::string> calls;
};

TEST_F(CoinFlightTest, PlayAniRefusesWhatCannotFlyAndRunsNoCallback) {
    engine::Node* bare = CanvasNode("Bare", {0, 0});
    CoinAnimation* hidden = MakeSource(canvas, 3);
    hidden->GetNode()->SetActive(false);
    CoinAnimation* underHiddenParent = MakeSource(CanvasNode("Panel", {0, 0}), 3);
    underHiddenParent->GetNode()->Parent()->SetActive(false);

    struct Case {
        const char* what;
        engine::Node* node;
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"no animation component", bare}, Case{"inactive", hidden->GetNode()},
          Case{"inactive parent", underHiddenParent->GetNode()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            AnimationExtend::PlayAni(
                c.node, {}, target, [this] { calls.push_back("done"); }, [this] { calls.push_back("coin"); }),
            nullptr);
    }
    RunFor(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(hidden->IsFlying());
}

TEST_F(CoinFlightTest, ItemsAreMadeOnceFromTheTemplateOfTheirKindAndWaitHidden) {
    for (CostType type : {CostType::Coin, CostType::Diamond, CostType::Silver}) {
        CoinAnimation* ani = MakeSource(canvas, 4, type);
        SCOPED_TRACE(ani->CostObj);
        EXPECT_EQ(ani->CostObj, CoinAnimation::ItemTemplate(type));
        ASSERT_EQ(ani->TargetObjs.size(), 4u);
        for (auto& item : ani->TargetObjs) {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->Parent(), ani->GetNode());
            EXPECT_FALSE(item->ActiveSelf());
        }
    }
    EXPECT_EQ(CoinAnimation::ItemTemplate(CostType::Coin), "3DPrefab\\CoinObj");
    EXPECT_EQ(CoinAnimation::ItemTemplate(CostType::Diamond), "3DPrefab\\DiamondObj");
    EXPECT_EQ(CoinAnimation::ItemTemplate(CostType::Silver), "3DPrefab\\SilverObj");
}

// Fifteen coins: one coin callback per landing, the completion once, after
// the last coin, and nothing more afterwards.
TEST_F(CoinFlightTest, FifteenCoinsCountFifteenTimesThenCompleteOnce) {
    CoinAnimation* ani = MakeSource(canvas, 15);
    ASSERT_EQ(Play(ani), ani);
    EXPECT_TRUE(ani->IsFlying());

    // The curve bends through the point 45 % of the way to the counter.
    const engine::Vec3 start = CoinAnimation::FlightPosition(ani->GetNode());
    ASSERT_EQ(ani->FPath.size(), 2u);
    EXPECT_LT((ani->FPath[0] - engine::Lerp(start, target.position, 0.45f)).Length(), 1e-3f);
    EXPECT_EQ(ani->FPath[1], target.position);

    // Every item pops out at once, 23.5 times its size, in front of the source.
    for (auto& item : ani->TargetObjs) {
        EXPECT_TRUE(item->ActiveSelf());
        EXPECT_EQ(item->localScale, engine::Vec3(23.5f, 23.5f, 23.5f));
        EXPECT_GE(item->localPosition.z, -50);
        EXPECT_LE(item->localPosition.z, -10);
        EXPECT_GE(item->localEuler.y, 25);
        EXPECT_LE(item->localEuler.y, 75);
    }

    int completedAfter = -1;
    for (int f = 0; f < FramesFor(6) && completedAfter < 0; ++f) {
        Frame();
        if (Count("done") > 0) completedAfter = Count("coin");
    }
    EXPECT_EQ(completedAfter, 15);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "done");
    for (auto& item : ani->TargetObjs) EXPECT_FALSE(item->ActiveSelf());
    EXPECT_FALSE(ani->IsFlying());

    RunFor(3);
    EXPECT_EQ(Count("coin"), 15);
    EXPECT_EQ(Count("done"), 1);
}

// Each item flies for (its distance to the counter) x 0.15 + index x 0.075
// seconds after its 0.3 s burst, and lands on the counter. On a canvas the
// distance counts 100 canvas units as one; off a canvas it is world units.
TEST_F(CoinFlightTest, EachItemFliesForItsDistanceAndIndexDelay) {
    struct Case {
        const char* where;
        bool onCanvas;
        engine::Vec3 goal;
        float unitsPerWorldUnit;
    };
    engine::Node* world = eng.GetScene().CreateNode("World");
    for (const Case& c : {Case{"canvas", true, {}, 100}, Case{"world", false, {3, 40, 0}, 1}}) {
        SCOPED_TRACE(c.where);
        calls.clear();
        CoinAnimation* ani = MakeSource(c.onCanvas ? canvas : world, 6);
        if (!c.onCanvas) target.position = c.goal;
        const engine::Vec3 goal = target.position;
        ASSERT_TRUE(Play(ani));

        const int burstFrames = FramesFor(CoinAnimation::kBurstTime);
        Frames(burstFrames);
        const size_t n = ani->TargetObjs.size();
        std::vector<float> expected(n);
        for (size_t i = 0; i < n; ++i) {
            const float distance = (goal - CoinAnimation::FlightPosition(ani->TargetObjs[i].Get())).Length();
            expected[i] = distance / c.unitsPerWorldUnit * 0.15f + 0.075f * float(i);
        }
        std::vector<int> landed(n, -1);
        std::vector<engine::Vec3> lastSeen(n);
        for (int f = 1; f <= FramesFor(30) && std::count(landed.begin(), landed.end(), -1) > 0; ++f) {
            for (size_t i = 0; i < n; ++i)
                if (landed[i] < 0) lastSeen[i] = CoinAnimation::FlightPosition(ani->TargetObjs[i].Get());
            Frame();
            for (size_t i = 0; i < n; ++i)
                if (landed[i] < 0 && !ani->TargetObjs[i]->ActiveSelf()) landed[i] = f;
        }
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            ASSERT_GT(landed[i], 0);
            EXPECT_NEAR(float(landed[i]) * kDt, expected[i], 2.5f * kDt);
            // Its last frame in the air is next to the counter (the lift
            // moves it sideways a little, never up or down).
            EXPECT_NEAR(lastSeen[i].y, goal.y, 3);
            EXPECT_NEAR(lastSeen[i].x, goal.x, 21);
        }
        EXPECT_EQ(Count("coin"), int(n));
        EXPECT_EQ(Count("done"), 1);
    }
}

TEST_F(CoinFlightTest, AFlightAlwaysEndsWithItsCompletion) {
    // Nothing to fly: the completion comes at once, from PlayAni itself.
    {
        CoinAnimation* empty = MakeSource(canvas, 0);
        EXPECT_TRUE(empty->TargetObjs.empty());
        ASSERT_TRUE(Play(empty));
        EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
        EXPECT_FALSE(empty->IsFlying());
    }
    // Played again mid-flight: the first flight ends there with its own
    // completion and the second one runs in full.
    {
        calls.clear();
        CoinAnimation* ani = MakeSource(canvas, 5);
        int first = 0, second = 0;
        AnimationExtend::PlayAni(
            ani->GetNode(), {}, target, [&] { ++first; }, [] {});
        RunFor(0.5f);
        EXPECT_EQ(first, 0);
        int coins = 0;
        AnimationExtend::PlayAni(
            ani->GetNode(), {}, target, [&] { ++second; }, [&] { ++coins; });
        EXPECT_EQ(first, 1);
        RunFor(8);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(coins, 5);
    }
    // Destroyed mid-flight: the completion runs once, the coins stop.
    {
        calls.clear();
        CoinAnimation* ani = MakeSource(canvas, 5);
        ASSERT_TRUE(Play(ani));
        RunFor(0.5f);
        ani->GetNode()->Destroy();
        Frame();
        EXPECT_EQ(Count("done"), 1);
        const int coins = Count("coin");
        RunFor(5);
        EXPECT_EQ(Count("coin"), coins);
        EXPECT_EQ(Count("done"), 1);
    }
}

// A coin callback that starts the next flight (a second reward) does not
// let the first flight's remaining coins land into the second one.
TEST_F(CoinFlightTest, ACoinCallbackMayStartTheNextFlight) {
    CoinAnimation* ani = MakeSource(canvas, 4);
    int firstDone = 0, secondDone = 0, secondCoins = 0, firstCoins = 0;
    AnimationExtend::PlayAni(
        ani->GetNode(), {}, target, [&] { ++firstDone; },
        [&] {
            if (++firstCoins == 1)
                AnimationExtend::PlayAni(
                    ani->GetNode(), {}, target, [&] { ++secondDone; }, [&] { ++secondCoins; });
        });
    RunFor(8);
    EXPECT_EQ(firstCoins, 1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondCoins, 4);
    EXPECT_EQ(secondDone, 1);
}

}  // namespace
}  // namespace pawtrove::test
