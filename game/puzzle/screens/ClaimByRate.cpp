/*
 * Turns a stop of the quick-time needle into one payout. Init wires the video reward and the plain
 * button to the same Claim, StartQte opens a swing, and Claim closes it and passes the rate on.
 * Init must run before the first claim, or RewardAct is empty and nothing is paid.
 */
#include "game/puzzle/screens/ClaimByRate.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UIEventManager.h"

namespace pawtrove {

void ClaimByRate::Init(std::function<void(int32_t)> rewardAct, std::function<void()> showAct,
                       std::function<void()> clickAct) {
    RewardAct = std::move(rewardAct);
    engine::Ref<ClaimByRate> self(this);
    if (RewardAdBtnMgr* video = RewardAdBtn.Get()) {
        video->RewardDelegate = [self] {
            if (self) self->Claim();
        };
        video->ShowDelegate = std::move(showAct);
        video->ClickDelegate = std::move(clickAct);
    } else {
        engine::Log::Warning("ClaimByRate on \"" + GetNode()->Name() +
                             "\": no RewardAdBtn; video claim unavailable");
    }
    if (UIEventManager* click = UIEventManager::Get(ClaimBtn.Get()))
        click->OnClick = [self](engine::Node*) {
            if (self) self->Claim();
        };
}

void ClaimByRate::StartQte() {
    claimOpen_ = true;
    if (VideoQte) VideoQte->PlayQTEAni();
}

void ClaimByRate::Claim() {
    if (!claimOpen_) return;
    // Closed before the action runs, so a second claim made from inside it returns at once.
    claimOpen_ = false;
    int32_t rate = 1;
    if (VideoQte) {
        VideoQte->StopQTEAni();
        // Read after the needle is stopped; without a scale the rate stays 1.
        rate = VideoQte->CurrentVideoRate;
    }
    RefreshTexts();
    // Calls a copy, so the action may replace RewardAct while it runs.
    if (auto act = RewardAct) act(rate);
}

void ClaimByRate::RefreshTexts() {
    // A row with the rate as its placeholder: each language places the number itself.
    const std::string text =
        LanguageMgr::Format(LanguageMgr::Instance().GetLanguageStrByEnglishStr("Claim x{0}"),
                            {std::to_string(VideoQte ? VideoQte->CurrentVideoRate : 1)});
    if (VideoRateText) VideoRateText->text = text;
    if (ClaimRateText) ClaimRateText->text = text;
}

void ClaimByRate::OnEnable() {
    RefreshTexts();
    if (RewardAdBtn) RewardAdBtn->EnableResponse = true;
}

void ClaimByRate::Update() {
    RefreshTexts();
}

}  // namespace pawtrove
