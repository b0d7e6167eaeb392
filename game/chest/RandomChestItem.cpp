/*
 * Takes one chest from closed box to revealed prize. OnEnable resets the look, a tap goes through
 * OnChestClick to RandomChestMgr, and ShowPrize plays the result. Awake must run before OnEnable,
 * since ResetLook puts the coin and role looks back at the rest positions Awake recorded. The item
 * keeps no opened flag of its own: OpenChest decides whether a tap counts.
 */
#include "game/chest/RandomChestItem.h"

#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UIEventManager.h"

namespace pawtrove {

namespace {

// The lid bursts open, then the prize jumps out of the chest and settles
// above it.
constexpr float kBurstTime = 0.12f;
constexpr float kSettleTime = 0.18f;
constexpr float kPrizeRiseTime = 0.4f;
constexpr float kPrizeRise = 40;

void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

// Starts the prize 40 units below rest at a fifth of its size, then scales and moves it at the
// same time. The old tween is killed first, as two would fight over the same scale and position.
void PopOut(engine::Node* prize, engine::Vec3 rest) {
    if (!prize) return;
    engine::TweenManager::Main().KillTarget(prize);
    prize->localScale = engine::Vec3(0.2f, 0.2f, 1);
    prize->localPosition = rest - engine::Vec3(0, kPrizeRise, 0);
    engine::Sequence()
        .Append(engine::DOScale(prize, 1.0f, kPrizeRiseTime).SetEase(engine::Ease::OutBack))
        .Join(engine::DOLocalMove(prize, rest, kPrizeRiseTime).SetEase(engine::Ease::OutQuad))
        .SetTarget(prize)
        .SetUpdate(true);
}

void Burst(engine::Node* box) {
    if (!box) return;
    engine::TweenManager::Main().KillTarget(box);
    box->localScale = engine::Vec3(1.15f, 0.8f, 1);
    engine::Sequence()
        .Append(engine::DOScale(box, engine::Vec3(0.92f, 1.12f, 1), kBurstTime))
        .Append(engine::DOScale(box, engine::Vec3(1, 1, 1), kSettleTime).SetEase(engine::Ease::OutBack))
        .SetTarget(box)
        .SetUpdate(true);
}

}  // namespace

void RandomChestItem::ResetLook() {
    SetActive(ChestBox.Get(), true);
    SetActive(OpenedBox.Get(), false);
    // A pop still running from the last reveal is killed before the positions are restored, or it
    // would keep moving the node. The scale needs no reset, because PopOut sets it at each reveal.
    for (engine::Node* look : {GemReward.Get(), CoinReward.Get(), RoleReward.Get()}) {
        if (!look) continue;
        engine::TweenManager::Main().KillTarget(look);
        SetActive(look, false);
    }
    if (CoinReward) CoinReward->localPosition = coinRest_;
    if (RoleReward) RoleReward->localPosition = roleRest_;
    RefreshHandTip();
}

void RandomChestItem::Awake() {
    if (CoinReward) coinRest_ = CoinReward->localPosition;
    if (RoleReward) roleRest_ = RoleReward->localPosition;
}

void RandomChestItem::OnEnable() {
    ResetLook();
}

void RandomChestItem::Start() {
    if (!ChestBox) return;
    // The handler lives on after Start, so it captures a Ref and tests it before use instead of
    // relying on a raw this.
    engine::Ref<RandomChestItem> self(this);
    UIEventManager::Get(ChestBox.Get())->OnClick = [self](engine::Node*) {
        if (self) self->OnChestClick();
    };
}

void RandomChestItem::Update() {
    RefreshHandTip();
}

void RandomChestItem::RefreshHandTip() {
    SetActive(HandTip.Get(), RandomChestMgr::Instance().ShowHandTip());
}

void RandomChestItem::OnChestClick() {
    const RandomChestMgr::ChestPrize prize = RandomChestMgr::Instance().OpenChest(ChestItemId);
    if (!prize.opened) {
        MusicManager::Instance().PlayShotMusic("BoxRefuse");
        return;
    }
    ShowPrize(prize);
    MusicManager::Instance().PlayShotMusic("OpenBox");
}

void RandomChestItem::ShowPrize(const RandomChestMgr::ChestPrize& prize) {
    SetActive(ChestBox.Get(), false);
    SetActive(OpenedBox.Get(), true);
    Burst(OpenedBox.Get());
    engine::Node* look = nullptr;
    engine::Vec3 rest;
    // Only an animal that was really unlocked carries a roleId; a grand prize paid in coins
    // arrives with an empty one and uses the coin look.
    if (!prize.roleId.empty()) {
        look = RoleReward.Get();
        rest = roleRest_;
        if (engine::Node* icon = RoleIconImg.Get())
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = RandomChestMgr::Instance().GetPassengerIcon(prize.roleId).sprite;
    } else {
        look = CoinReward.Get();
        rest = coinRest_;
        if (engine::Node* label = CoinCountText.Get())
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = "×" + std::to_string(prize.coins);
    }
    SetActive(look, true);
    PopOut(look, rest);
    // OpenChest has already counted this open, so the hand vanishes now rather than at the next
    // Update.
    RefreshHandTip();
}

}  // namespace pawtrove
