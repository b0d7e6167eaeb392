#include "game/leaderboard/RankLoading.h"

#include "engine/core/Engine.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/ui/LanguageMgr.h"

namespace pawtrove {

void RankLoading::SetText(const std::string& text) {
    if (engine::Text* label = LoadingText.Get()) label->text = text;
}

void RankLoading::ResetLoading() {
    DotCount = 3;
    PassedTime = 0;
    if (engine::Node* tip = LoadFailedTip.Get()) tip->SetActive(false);
    // The first frame's text, before the countdown's localised one.
    SetText(std::string("Loading(") + "10" + "s)" + DotsStr[DotCount]);
    ReDoAct = nullptr;
}

void RankLoading::OnEnable() {
    ReDoAct = nullptr;
    PassedTime = 0;
}

// Leaving the screen stops the retries.
void RankLoading::OnDisable() {
    ReDoAct = nullptr;
}

void RankLoading::Update() {
    Tick(engine::Time::DeltaTime());
}

void RankLoading::Tick(float deltaTime) {
    PassedTime += deltaTime;
    if (PassedTime < kRetrySeconds) {
        const int left = int(kRetrySeconds) - int(PassedTime);
        SetText(LanguageMgr::Instance().GetLanguageStrByEnglishStr("Loading") + "(" + std::to_string(left) +
                "s)" + DotsStr[DotCount]);
        return;
    }
    const MySqlConnectMgr& link = MySqlConnectMgr::Instance();
    // A copy: the fetch may reset this panel (and so ReDoAct) while it runs.
    if (link.Closed() && !link.ExchangeRunning() && ReDoAct) {
        std::function<void()> again = ReDoAct;
        again();
    }
    PassedTime = 0;
}

}  // namespace pawtrove
