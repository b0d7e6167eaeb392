/*
 * Runs the rating pop-up as two states: waiting for a star, then showing one of two follow-ups.
 * OnFocused resets everything to the first state, so an opening does not inherit stars, buttons or
 * scales from the one before. ChooseStars makes the one-way step to the second state, and OnClick
 * routes taps and hides the pop-up. Both states use a delayed call to bring back the close button.
 * The calls are tied to that node as their target, which is how a later step cancels an earlier
 * one.
 */
#include "game/screens/UIRate.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/platform/MusicManager.h"
#include "game/screens/GoogleRate.h"
#include "game/screens/PopUpEffect.h"
#include "game/ui/ScaleLoopAni.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void UIRate::RegisterScreen() {
    UIScreenRegistry::Register<UIRate>(UITagType::UIRate);
}

void UIRate::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
}

void UIRate::BindUIObjects() {
    Root = GetUIObject("Root");
    ClickRoot = GetUIObject("ClickRoot");
    Close = BindClick("Close");
    // Indices count from 0 and node names from 1, so Stars[0] is "Star_1" and Stars[4] is
    // "Star_5".
    for (int i = 0; i < kStarCount; ++i) Stars[size_t(i)] = BindClick("Star_" + std::to_string(i + 1));
    RateRoot = GetUIObject("RateRoot");
    RateUs = BindClick("RateUs");
    MaybeLater = BindClick("MaybeLater");
    ContinueRoot = GetUIObject("ContinueRoot");
    ContinuePlay = BindClick("ContinuePlay");
    // The pulse belongs on the fifth star; a template without it still pulses.
    if (engine::Node* fifth = Stars.back().Get(); fifth && !fifth->GetComponent<ScaleLoopAni>()) {
        engine::Log::Info("UIRate: \"Star_5\" has no ScaleLoopAni; one is added");
        fifth->AddComponent<ScaleLoopAni>();
    }
}

// Stopping also resets the scale to one, so the star does not keep the size it had in mid-pulse.
void UIRate::SetPulse(bool on) {
    engine::Node* fifth = Stars.back().Get();
    if (!fifth) return;
    if (auto* pulse = fifth->GetComponent<ScaleLoopAni>()) pulse->SetAniState(on);
    if (!on) fifth->localScale = engine::Vec3::One();
}

// With filled = 3, indices 0 to 2 are lit (2 + 1 <= 3) and indices 3 and 4 go dark; 0 clears all
// five.
void UIRate::FillStars(int filled) {
    for (int i = 0; i < kStarCount; ++i)
        if (engine::Node* star = Stars[size_t(i)].Get())
            if (engine::Node* look = star->Child(0)) look->SetActive(i + 1 <= filled);
}

void UIRate::OnFocused() {
    PopUpEffect::ScaleIn(Root.Get());
    FillStars(0);
    SetPulse(true);
    EnableClick = true;
    SetActive(ClickRoot.Get(), true);
    SetActive(RateRoot.Get(), false);
    SetActive(ContinueRoot.Get(), false);
    if (engine::Node* close = Close.Get()) {
        // A delay left from an earlier opening must not show it early.
        engine::TweenManager::Main().KillTarget(close);
        // ChooseStars shrinks this node to zero. If the pop-up was hidden before it grew back, it
        // would be active but invisible on the next opening without this reset.
        close->localScale = engine::Vec3::One();
        close->SetActive(false);
        engine::Ref<engine::Node> ref(close);
        engine::DelayedCall(kCloseDelay, [ref] {
            if (engine::Node* c = ref.Get(); c && !c->ActiveSelf()) c->SetActive(true);
        }).SetTarget(close);
    }
    MusicManager::Instance().PlayShotMusic("show", 1);
    OnComponentsFocused();
}

void UIRate::ChooseStars(int n) {
    FillStars(n);
    // Locked from the first choice until the next OnFocused, so a second tap cannot switch the
    // follow-up already shown.
    EnableClick = false;
    // Four stars give 4 >= 4 and lead to the review buttons; three give the plain continue button.
    const bool review = n >= kFewestForReview;
    SetActive(RateRoot.Get(), review);
    SetActive(ContinueRoot.Get(), !review);
    SetActive(ClickRoot.Get(), false);
    if (engine::Node* close = Close.Get()) {
        engine::TweenManager::Main().KillTarget(close);  // the opening's delay, if still waiting
        // The button may already be active if the player waited over three seconds, so it is
        // hidden by scale, which also gives the later growth its starting value.
        close->localScale = engine::Vec3(0, 0, 0);
        engine::Ref<engine::Node> ref(close);
        engine::DelayedCall(kCloseDelay, [ref] {
            engine::Node* c = ref.Get();
            if (!c) return;
            c->SetActive(true);
            engine::DOScale(c, 1.0f, kCloseGrowTime).SetUpdate(true);
        }).SetTarget(close);
    }
    SetPulse(false);
    MusicManager::Instance().PlayShotMusic("showstar", 1);
}

// Star taps return early and keep the pop-up open, even when locked. The other known buttons fall
// through to the shared hide and click sound; an unknown node does nothing.
void UIRate::OnClick(engine::Node* node) {
    if (!node) return;
    for (int i = 0; i < kStarCount; ++i) {
        if (node != Stars[size_t(i)].Get()) continue;
        if (EnableClick) ChooseStars(i + 1);
        return;
    }
    if (node == RateUs.Get()) {
        if (GoogleRate* review = GoogleRate::Current())
            review->OpenReview();
        else
            engine::Log::Warning("UIRate: no GoogleRate in the scene; the review is not requested");
    } else if (node != Close.Get() && node != MaybeLater.Get() && node != ContinuePlay.Get()) {
        return;
    }
    UIManager::HideUI(UITagType::UIRate);
    MusicManager::Instance().PlayShotMusic("click", 1);
}

}  // namespace pawtrove
