/*
 * Keeps a fixed set of items under the node and sends them in two stages to a target: Play bursts
 * them out, StartFlight lays each one's curve, and Land hides it and checks whether it was the
 * last. Callbacks carry the number of the flight they were made for and do nothing once flight_
 * has moved on. Every ending goes through Finish, which hands the completion out once. Awake has
 * to run before Play, or there are no items and the flight ends at once.
 */
#include "game/ui/CoinAnimation.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pawtrove {

namespace {

// The node itself counts, so a node that carries the canvas is on it.
bool HasCanvasAbove(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->Parent())
        if (n->GetComponent<engine::Canvas>()) return true;
    return false;
}

// The matrix is stored column by column, so column 2 starts at element 8. The length of a basis
// column is the scale along that axis.
float ColumnLength(const engine::Mat4& m, int column) {
    const float* c = m.m + column * 4;
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

}  // namespace

// Coin and any value outside the enum end at the coin template.
std::string CoinAnimation::ItemTemplate(CostType type) {
    switch (type) {
        case CostType::Diamond:
            return "3DPrefab\\DiamondObj";
        case CostType::Silver:
            return "3DPrefab\\SilverObj";
        case CostType::Coin:
            break;
    }
    return "3DPrefab\\CoinObj";
}

engine::Vec3 CoinAnimation::FlightPosition(const engine::Node* node) {
    if (!node) return {};
    const engine::Vec3 world = node->WorldPosition();
    if (!HasCanvasAbove(node)) return world;
    const engine::Vec2 pivot = engine::RectTransform::FrameOf(node).pivot;
    return {pivot.x, pivot.y, world.z};
}

bool CoinAnimation::OnCanvas() const {
    return HasCanvasAbove(GetNode());
}

void CoinAnimation::Awake() {
    CostObj = ItemTemplate(AniCostType);
    engine::Node* node = GetNode();
    for (int32_t i = 0; i < ObjCount; ++i) {
        std::unique_ptr<engine::Node> item = engine::Template::Instantiate(CostObj);
        if (!item) break;  // the template loader has said why; flights then end at once
        item->SetActive(false);
        // The node takes ownership of the item; TargetObjs just refers to it, which is why later
        // loops check each reference.
        TargetObjs.emplace_back(node->AddChild(std::move(item)));
    }
}

void CoinAnimation::OnDestroy() {
    if (!flying_) return;
    // Moved on before Finish, so a tween callback that still arrives no longer matches.
    ++flight_;
    Finish();
}

// State is cleared and the callback moved out before it is called, because the callback may call
// Play again and must find no flight running. Clearing afterwards would wipe out the new flight.
void CoinAnimation::Finish() {
    flying_ = false;
    runningUpdate_ = nullptr;
    std::function<void()> done = std::move(runningCompleted_);
    runningCompleted_ = nullptr;
    if (done) done();
}

void CoinAnimation::Play() {
    engine::Node* node = GetNode();
    if (flying_) {
        // A new flight over a running one: the old one ends here, with its own
        // completion, so whatever its caller holds (the touch mask) is let go.
        ++flight_;
        for (auto& ref : TargetObjs)
            if (engine::Node* item = ref.Get()) {
                engine::KillTweensOf(item);
                item->SetActive(false);
            }
        Finish();
    }
    const uint32_t flight = ++flight_;
    // Copied for this flight, so a caller that sets new callbacks for the next one does not change
    // what the running one will call.
    runningUpdate_ = updateAct;
    runningCompleted_ = completedAct;
    flying_ = true;

    const engine::Vec3 start = FlightPosition(node);
    const engine::Vec3 end = vTransform.position;
    // From x = 0 to x = 100 the way-points are 45 and 100. Both are shared by all items; each
    // joins the curve from where its own burst ended.
    FPath = {engine::Lerp(start, end, kWayPointShare), end};

    int launched = 0;
    for (size_t i = 0; i < TargetObjs.size(); ++i) {
        engine::Node* item = TargetObjs[i].Get();
        if (!item) continue;
        // A random direction in the node's plane: its right side turned by a
        // random angle about z.
        const engine::Vec3 savedEuler = node->localEuler;
        // The node's own rotation is borrowed to work out the direction and restored right after,
        // before the items are placed. The item moves in the node's space, so the result is used
        // as a local offset.
        node->localEuler = {0, 0, engine::Random::Range(0.0f, 360.0f)};
        const engine::Vec3 dir = engine::Normalized(node->LocalMatrix().TransformVector({1, 0, 0}));
        node->localEuler = savedEuler;

        item->SetActive(true);
        item->localScale = {kItemScale, kItemScale, kItemScale};
        item->localPosition = {0, 0, float(engine::Random::Range(-50, -10))};
        item->localEuler = {0, float(engine::Random::Range(25, 75)), 0};
        const float spread = engine::Random::Range(25.0f, 65.0f);
        // This lengthens the item's flight and does not postpone its start: item 4 flies 4 x 0.075
        // = 0.3 s longer than item 0 over the same distance.
        const float delayTerm = float(i) * kItemDelay;
        engine::Ref<CoinAnimation> self(this);
        engine::Ref<engine::Node> itemRef(item);
        engine::DOLocalMove(item, item->localPosition + dir * spread, kBurstTime)
            .OnComplete([self, itemRef, delayTerm, flight] {
                if (CoinAnimation* me = self.Get(); me && itemRef)
                    me->StartFlight(itemRef.Get(), delayTerm, flight);
            });
        ++launched;
    }
    // Without a launched item no Land would ever come, and the caller would wait for its
    // completion forever.
    if (launched == 0) Finish();
}

void CoinAnimation::StartFlight(engine::Node* item, float delayTerm, uint32_t flight) {
    if (flight != flight_ || FPath.size() != 2) return;
    const bool canvas = OnCanvas();
    const engine::Vec3 from = FlightPosition(item);
    // On a canvas, 600 units become 6, so the flight takes 6 x 0.15 = 0.9 s; item 2 adds 0.15 and
    // lands after 1.05 s.
    float distance = (FPath.back() - from).Length();
    if (canvas) distance /= kCanvasUnitsPerWorldUnit;
    const float duration = distance * kSecondsPerUnit + delayTerm;

    engine::TweenHandle path;
    if (canvas) {
        // The curve is laid in canvas units; the item moves in its parent's
        // units, which differ by the parent's scale.
        const engine::Node* parent = item->Parent();
        const engine::Vec2 s = engine::RectTransform::FrameOf(parent).scale;
        const float sz = ColumnLength(parent->WorldMatrix(), 2);
        // A zero scale is replaced by 1 to keep the divisions below defined. With a parent scale
        // of 2, a way-point 200 canvas units away becomes a local step of 100.
        const engine::Vec3 scale{s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1, sz != 0 ? sz : 1};
        std::vector<engine::Vec3> local;
        for (const engine::Vec3& p : FPath) {
            const engine::Vec3 d = p - from;
            local.push_back(item->localPosition + engine::Vec3{d.x / scale.x, d.y / scale.y, d.z / scale.z});
        }
        path = engine::DOLocalPath(item, std::move(local), duration, 10, engine::PathMode::Full3D);
    } else {
        path = engine::DOPath(item, FPath, duration, 10, engine::PathMode::Full3D);
    }
    engine::Ref<CoinAnimation> self(this);
    engine::Ref<engine::Node> itemRef(item);
    path.SetEase(engine::Ease::InOutQuad)
        .OnUpdate([itemRef] {
            // A little lift towards the viewer and a slow spin while it flies.
            engine::Node* n = itemRef.Get();
            if (!n) return;
            n->localPosition +=
                engine::Mat4::RotationEuler(n->localEuler).TransformVector({0, 0, -kLiftPerStep});
            n->localEuler.y += kTurnPerStep;
        })
        .OnComplete([self, itemRef, flight] {
            if (CoinAnimation* me = self.Get(); me && itemRef) me->Land(itemRef.Get(), flight);
        });
}

// The item is hidden before the callback runs, since an item's active state is what marks it as
// still on its way.
void CoinAnimation::Land(engine::Node* item, uint32_t flight) {
    if (flight != flight_) return;
    item->SetActive(false);
    if (runningUpdate_) {
        std::function<void()> update = runningUpdate_;  // the callback may start a new flight
        update();
        // If the callback started a new flight, the items now active belong to that one, and this
        // landing must not finish it.
        if (flight != flight_) return;
    }
    // Play activates the items as it launches them, so one still in its burst also keeps the
    // flight open.
    for (auto& ref : TargetObjs)
        if (engine::Node* n = ref.Get(); n && n->ActiveSelf()) return;
    Finish();
}

}  // namespace pawtrove
