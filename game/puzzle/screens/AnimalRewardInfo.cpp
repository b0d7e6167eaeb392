/*
 * Shows progress toward an animal unlock as a bar, a whole percentage and a shadow picture. Init
 * sets the bar to the share reached before the level held by PlayMgr, then tweens it to the share
 * that includes that level; a full bar opens the unlock tip and sends the unit's id. A later
 * "Claimed" message moves the bar on to the next unit, using the level Init stored.
 */
#include "game/puzzle/screens/AnimalRewardInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/puzzle/PlayMgr.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

int32_t AnimalRewardInfo::FloorPercent(double share) {
    // The small addend keeps rounding error from costing a percent: 0.29 * 100 is
    // 28.999999999999996 in doubles, yet gives 29.
    return int32_t(std::floor(share * 100.0 + 1e-6));
}

std::string AnimalRewardInfo::PercentText(double share) {
    return std::to_string(FloorPercent(share)) + "%";
}

void AnimalRewardInfo::Awake() {
    // The bus keeps its handlers for the process; hold this bar weakly.
    engine::Ref<AnimalRewardInfo> self(this);
    MessageMgr::AddMsgListener("UnlockTip", [self](const MessageKeyValue& kv) {
        if (self && kv.key == "Claimed") self->OnClaimed();
    });
}

void AnimalRewardInfo::ShowValue(double share) {
    value_ = share;
    if (AnimalBarRate) AnimalBarRate->fillAmount = float(std::clamp(share, 0.0, 1.0));
    if (AnimalBarText) AnimalBarText->text = PercentText(share);
}

void AnimalRewardInfo::ShowShadow(const std::string& id) {
    if (AnimalShadow) AnimalShadow->sprite = UnlockManager::Instance().GetShadowSpriteById(id).sprite;
}

void AnimalRewardInfo::Init(const UnlockUnit& unit) {
    level_ = PlayMgr::Instance().PlayingLevel;
    const int32_t v = unit.Value;
    ShowShadow(unit.Id);
    // A tween left from an earlier Init would keep overwriting the bar, so it ends before either
    // path below sets a value.
    grow_.Kill();
    if (v <= 0) {
        // No level to count toward; show the bar full rather than divide by zero.
        engine::Log::Warning("AnimalRewardInfo: unit " + unit.Id + " has unlock level " + std::to_string(v));
        ShowValue(1.0);
        return;
    }
    // Level 3 toward unlock level 5 grows from 2/5 to 3/5, shown as 40% to 60%.
    const double from = double(level_ - 1) / v, to = double(level_) / v;
    ShowValue(from);
    const std::string id = unit.Id;
    engine::Ref<AnimalRewardInfo> self(this);
    grow_ = engine::To(
                this, [self] { return self ? float(self->value_) : 0.0f; },
                [self](float x) {
                    if (self) self->ShowValue(x);
                },
                float(to), kGrowTime)
                .OnComplete([self, to, id] {
                    if (!self) return;
                    self->ShowValue(to);  // the exact end, not the float the tween wrote
                    if (to >= 1.0) {
                        UIManager::ShowUI("UIUnlockTip");
                        MessageMgr::SendMessage("UnlockMessage", MessageKeyValue{"UnlockId", id});
                    }
                });
}

void AnimalRewardInfo::OnClaimed() {
    // The listener stays registered while the bar is hidden, so a claim made then is ignored here.
    if (!GetNode()->ActiveInHierarchy()) return;
    const UnlockUnit* next = UnlockManager::Instance().GetNearestAnimalUnlockUnitByLevel(level_ + 1);
    if (!next || next->Value <= 0) return;
    ShowShadow(next->Id);
    ShowValue(double(level_) / next->Value);
}

}  // namespace pawtrove
