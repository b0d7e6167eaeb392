#pragma once
// Coins (or diamonds, or silver) bursting out of a node and flying into a
// counter. At creation the component makes ObjCount items from the item
// template of its AniCostType, as inactive children of its node. Play():
//   1. every item pops out in a random direction (0.3 s), then
//   2. flies along a Catmull-Rom curve through the point 45 % of the way to
//      the target and the target itself, easing in and out, for
//      distance x 0.15 + i x 0.075 seconds (i = the item's index), so the
//      items land one after another instead of in one clump;
//   3. each landing item is hidden and updateAct runs (the screen counts one
//      coin into its total); when the last one is down completedAct runs,
//      once.
//
// Positions. On a canvas the flight works in canvas units: the start is the
// node's pivot point and vTransform.position must be the counter's
// FlightPosition (x, y in canvas units). Distances are converted to world
// units at kCanvasUnitsPerWorldUnit, as a canvas drawn by a camera measures
// them, so a flight across the screen takes about a second. Off a canvas
// everything is world space.
//
// A flight always ends with completedAct, so the touch mask the caller took
// is given back: also when Play is called again before the coins are down
// (the earlier flight ends at once, with its own completedAct), when there
// are no items to fly (the template is missing or ObjCount is 0: at once),
// and when the component is destroyed mid-flight.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/ui/AnimationBase.h"

namespace pawtrove {

enum class CostType : int32_t { Coin = 0, Diamond = 1, Silver = 2 };

class CoinAnimation : public AnimationBase {
  public:
    static constexpr float kItemScale = 23.5f;
    static constexpr float kBurstTime = 0.3f;
    static constexpr float kItemDelay = 0.075f;
    static constexpr float kSecondsPerUnit = 0.15f;
    static constexpr float kWayPointShare = 0.45f;
    static constexpr float kLiftPerStep = 20.0f;
    static constexpr float kTurnPerStep = 1.0f;
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

    const char* TypeName() const override { return "CoinAnimation"; }

    CostType AniCostType = CostType::Coin;
    // The item template loaded at creation ("3DPrefab\CoinObj", ...).
    std::string CostObj;
    int32_t ObjCount = 15;
    std::vector<engine::Ref<engine::Node>> TargetObjs;
    // The two way-points of the flight, in flight space (see above).
    std::vector<engine::Vec3> FPath;

    // "3DPrefab\CoinObj", "3DPrefab\DiamondObj" or "3DPrefab\SilverObj".
    static std::string ItemTemplate(CostType type);
    // Where a node is for a flight: its pivot point in canvas units (z from
    // its world position) when it is on a canvas, else its world position.
    // Screens give their counter icon's FlightPosition as the target.
    static engine::Vec3 FlightPosition(const engine::Node* node);

    // True from Play until completedAct has run.
    bool IsFlying() const { return flying_; }

    void Awake() override;
    void OnDestroy() override;

    void Play() override;
    // The flight is not paused or stopped from outside: it always ends with
    // completedAct (see above).
    void Pause() override {}
    void Kill() override {}

  private:
    void StartFlight(engine::Node* item, float delayTerm, uint32_t flight);
    void Land(engine::Node* item, uint32_t flight);
    void Finish();
    bool OnCanvas() const;

    bool flying_ = false;
    uint32_t flight_ = 0;  // bumped by every Play: callbacks of an older flight stay silent
    std::function<void()> runningUpdate_;
    std::function<void()> runningCompleted_;
};

}  // namespace pawtrove
