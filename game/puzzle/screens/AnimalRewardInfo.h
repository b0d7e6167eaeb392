#pragma once
// The completion screen's bar toward the next animal that levels unlock:
// the animal's silhouette and the share of the way there, (L - 1) / V
// growing to L / V over 0.45 s for level L won and unlock level V. When
// the bar reaches the end the unlock notice opens with the animal's id;
// when the notice says the animal was claimed, the bar turns to the next
// animal in line.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pawtrove {

struct UnlockUnit;

class AnimalRewardInfo : public engine::Component {
  public:
    const char* TypeName() const override { return "AnimalRewardInfo"; }

    static constexpr float kGrowTime = 0.45f;

    // Set in the template.
    engine::Ref<engine::Image> AnimalBarRate;
    engine::Ref<engine::Text> AnimalBarText;
    engine::Ref<engine::Image> AnimalShadow;

    // The bar text of a share: whole percent, rounded down. Shares that are
    // whole percentages in decimal (0.29) must not lose a point to binary
    // rounding, so the product is nudged before it is floored.
    static std::string PercentText(double share);
    static int32_t FloorPercent(double share);

    // Animates the bar toward the unit, for the level being played.
    void Init(const UnlockUnit& unit);

    void Awake() override;

  private:
    void ShowValue(double share);
    void ShowShadow(const std::string& id);
    void OnClaimed();

    int32_t level_ = 0;  // the level the bar was started for
    engine::TweenHandle grow_;
    double value_ = 0;
};

}  // namespace pawtrove
