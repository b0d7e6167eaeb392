/*
 * Runs the win screen from payout to the start of the next level. OnFocused credits the base
 * reward and opens the multiplier claim; ClaimWithRate adds the rest and raises RewardedCoin,
 * which Update turns into the coin flight, while GiveUp starts the flight directly. FlyCoins sets
 * leaving_, which settles the reward, and FinishFlight then starts the next level and swaps
 * screens. The saved balance is ahead of the counter until the coins land, so GetedCoin must
 * always hold what this win has paid so far.
 */
#include "game/puzzle/screens/UICompleted.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsShowManager.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/screens/AnimalRewardInfo.h"
#include "game/puzzle/screens/ClaimByRate.h"
#include "game/screens/RateMgr.h"
#include "game/ui/AnimationExtend.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

// Compares by cross-multiplying whole numbers, so no rounding can move a share across a limit; 64
// bits keep the products from overflowing. With 24 animals and 6 plants, 240 >= 240 gives band 3;
// with 17 and 13, 170 is below 180 and gives band 0.
int UICompleted::ShareBand(int32_t animals, int32_t plants) {
    const int64_t a = animals, total = int64_t(animals) + plants;
    if (total <= 0) return 0;
    if (a * 10 >= total * 8) return 3;
    if (a * 10 >= total * 7) return 2;
    if (a * 10 >= total * 6) return 1;
    return 0;
}

const char* UICompleted::CompletedWord(int band) {
    static const char* const kWords[] = {"Good", "Awesome", "Perfect", "Amazing"};
    // The clamp keeps a band outside 0 to 3 from reading past the table.
    return kWords[std::clamp(band, 0, 3)];
}

int UICompleted::FaceIndex(int band, bool secondOfTwo) {
    if (band <= 0) return 0;
    if (band == 1) return 1;
    return secondOfTwo ? 3 : 2;
}

// Divides the screen's height to width ratio by 5 / 3 and caps the result at 1. A 1536 x 2048
// display gives 1.333 / 1.667 = 0.8, while 1080 x 1920 gives 1.07 and stays at 1. A size that is
// not positive leaves the scale alone.
float UICompleted::RootScale(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    return std::min((float(screenHeight) / float(screenWidth)) / 1.6666666f, 1.0f);
}

void UICompleted::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::PrePlaced)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    // The claim can arrive from a video after this screen is gone, so the handler holds it weakly
    // and does nothing once it has expired.
    std::weak_ptr<UIBase> weak = weak_from_this();
    if (claimByRate_)
        claimByRate_->Init([weak](int32_t rate) {
            if (auto s = std::static_pointer_cast<UICompleted>(weak.lock())) s->ClaimWithRate(rate);
        });
    GAEvent::LevelEndRewardShow(PlayMgr::Instance().PlayingLevel);
    if (root_) {
        const float s = RootScale(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
        // Multiplies the scale the template set. This belongs in creation and not in focus, where
        // each repeat would shrink the screen further.
        root_->localScale = root_->localScale * s;
    }
}

void UICompleted::BindUIObjects() {
    GetUIObject("GCoin");
    successImage_ = GetUIObject("SuccessImage");
    GetUIObject("GetCoinByVideo");
    completedText_ = GetUIObject("CompletedText");
    norCoinText_ = GetUIObject("NorCoinText");
    giveUp_ = BindClick("GiveUp");
    gameCoinText_ = GetUIObject("GameCoinText");
    gameCoinBG_ = GetUIObject("GameCoinBG");
    coinAni_ = GetUIObject("CoinAni");
    effect_ = GetUIObject("Effect");
    claimByVideoText_ = GetUIObject("ClaimByVideoText");
    coinRewardWithAnimal_ = GetUIObject("CoinRewardWithAnimal");
    coinRewardContent_ = GetUIObject("CoinRewardContent");
    animalRewardTip_ = GetUIObject("AnimalRewardTip");
    coinRewardWithoutAnimal_ = GetUIObject("CoinRewardWithoutAnimal");
    if (engine::Node* n = GetUIObject("AnimalRewardInfo"))
        animalRewardInfo_ = n->GetComponent<AnimalRewardInfo>();
    if (engine::Node* n = GetUIObject("ClaimByRate")) claimByRate_ = n->GetComponent<ClaimByRate>();
    root_ = GetUIObject("Root");
    // The resting height is taken before the loop first moves the box; StartFaceLoop lifts from
    // this value and comes back to it.
    if (successImage_) EmojY = successImage_->localPosition.y;
}

void UICompleted::SetText(engine::Node* node, const std::string& text) {
    if (auto* t = node ? node->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// Shows one face and remembers it for StartFaceLoop. An index without a child hides every face and
// leaves EmojImageTrf unset, and the loop then does not start.
void UICompleted::ShowFace(int index) {
    EmojImageTrf.Reset();
    engine::Node* faces = successImage_.Get();
    if (!faces) return;
    for (int i = 0; i < faces->ChildCount(); ++i) {
        engine::Node* face = faces->Child(i);
        face->SetActive(i == index);
        if (i == index) {
            // A loop killed halfway can leave the face squashed or tilted, so its pose is put back
            // before it is shown.
            face->localScale = {1, 1, 1};
            face->localEuler = {0, 0, 0};
            EmojImageTrf = face;
        }
    }
}

void UICompleted::StartFaceLoop() {
    faceLoop_.Kill();
    engine::Node* box = successImage_.Get();
    engine::Node* face = EmojImageTrf.Get();
    if (!box || !face) return;
    // The killed loop may have stopped in mid-air; the box starts again from its resting height.
    box->localPosition.y = EmojY;
    using engine::Vec3;
    // One pass lifts the box by 35, rocks the face from side to side, lowers the box and squashes
    // the face, in 1.18 s altogether. It repeats without end, so OnHide has to kill it.
    faceLoop_ = engine::Sequence();
    faceLoop_.Append(engine::DOLocalMoveY(box, EmojY + 35, 0.25f))
        .Join(engine::DOScale(face, 1.0f, 0.12f))
        .Append(engine::DOLocalRotate(face, Vec3{0, 0, 16}, 0.07f))
        .Append(engine::DOLocalRotate(face, Vec3{0, 0, -16}, 0.14f))
        .Append(engine::DOLocalRotate(face, Vec3{0, 0, 16}, 0.14f))
        .Append(engine::DOLocalRotate(face, Vec3{0, 0, -16}, 0.14f))
        .Append(engine::DOLocalRotate(face, Vec3{0, 0, 0}, 0.07f))
        .Append(engine::DOLocalMoveY(box, EmojY, 0.25f))
        .Append(engine::DOScale(face, Vec3{1.12f, 0.88f, 1}, 0.12f))
        .SetLoops(-1)
        .SetTarget(box);
}

// Pays the base reward and sets the whole screen up for one win. It must run once per win, since
// each run credits 35 coins and counts a finished level; coming back from a pop-up goes through
// OnRefocused, which pays nothing.
void UICompleted::OnFocused() {
    PlayMgr& play = PlayMgr::Instance();
    leaving_ = false;
    PlayerPrefsManager::SetPlayerFinishedTimes(PlayerPrefsManager::PlayerFinishedTimes() + 1);

    MusicManager::Instance().PlayShotMusic("SuccessMusic");
    MusicManager::Instance().PlayShotMusic("Win");
    if (effect_) {
        effect_->SetActive(true);
        if (auto* particles = effect_->GetComponent<engine::ParticleSystem>()) particles->Play();
    }

    const int band = ShareBand(play.GetAnimalsCount(), play.GetPlantsCount());
    SetText(completedText_.Get(), LanguageMgr::Instance().GetLanguageStrByEnglishStr(CompletedWord(band)));
    // The random draw is made only from band 2 on, where there are two faces to choose from.
    ShowFace(FaceIndex(band, band >= 2 && engine::Random::Range(0, 2) == 1));
    StartFaceLoop();

    if (giveUp_) {
        // A pop-in from an earlier visit may still be waiting out its delay. It is removed before
        // the button is hidden, and the button then reaches full size 2.35 s after focus.
        engine::KillTweensOf(giveUp_.Get());
        giveUp_->localScale = {0, 0, 0};
        engine::DOScale(giveUp_.Get(), 1.0f, kPopTime).SetDelay(kGiveUpDelay);
    }

    // Read before the reward is credited, so the counter starts at the old balance and the flying
    // coins make up the difference. With 200 coins saved, the counter shows 200 while the balance
    // becomes 235.
    CurShowedCoin = PlayerPrefsManager::PlayerCoin();
    SetText(gameCoinText_.Get(), std::to_string(CurShowedCoin));
    SetText(norCoinText_.Get(), "+" + std::to_string(kBaseReward));
    SetText(claimByVideoText_.Get(), "+" + std::to_string(kVideoRewardShown));
    RewardedCoin = false;
    GetedCoin = kBaseReward;
    PlayerPrefsManager::AddPlayerCoin(kBaseReward);

    engine::Node* content = coinRewardContent_.Get();
    // The same reward content serves both layouts and is moved under the holder of the one in use.
    if (const UnlockUnit* unit =
            UnlockManager::Instance().GetNearestAnimalUnlockUnitByLevel(play.PlayingLevel)) {
        if (animalRewardTip_) animalRewardTip_->SetActive(true);
        if (coinRewardWithoutAnimal_) coinRewardWithoutAnimal_->SetActive(false);
        if (content && coinRewardWithAnimal_) content->SetParent(coinRewardWithAnimal_.Get());
        if (animalRewardInfo_) animalRewardInfo_->Init(*unit);
    } else {
        if (animalRewardTip_) animalRewardTip_->SetActive(false);
        if (coinRewardWithoutAnimal_) coinRewardWithoutAnimal_->SetActive(true);
        if (content && coinRewardWithoutAnimal_) content->SetParent(coinRewardWithoutAnimal_.Get());
    }
    // The content's offset is cleared so that it sits at the origin of whichever holder it was
    // moved to.
    if (content) content->localPosition = {0, 0, 0};

    UIMaskManager::ForceCancelMask();
    if (claimByRate_) claimByRate_->StartQte();
    if (RateMgr* rate = RateMgr::Current()) rate->Rate();
    GAEvent::LevelEventPass(play.PlayingLevel);

    if (AdsShowManager* ads = AdsShowManager::Current()) {
        // The flag starts out true, so the first focus takes the direct call; it is cleared below,
        // and later ones take the other call unless it is set again.
        if (ShowAdsDirectory)
            ads->ShowInterstitialDirectly();
        else
            ads->ShowInterstitial();
    }
    ShowAdsDirectory = false;
    OnComponentsFocused();
}

void UICompleted::OnRefocused() {
    // Until the flight the counter shows the balance without this reward,
    // which then flies in; once flying, the flight keeps it.
    if (!leaving_) {
        // With 235 saved and 35 of it from this win the counter shows 200; 50 coins gained in a
        // pop-up make it 285 - 35 = 250.
        CurShowedCoin = std::max(0, PlayerPrefsManager::PlayerCoin() - GetedCoin);
        SetText(gameCoinText_.Get(), std::to_string(CurShowedCoin));
    }
    OnComponentsRefocused();
}

// Adds only what the base payment did not cover. A rate of 3 makes GetedCoin 105 and credits 70,
// since 35 were paid on focus; a rate of 1 credits nothing but still starts the flight. A claim
// that arrives after the coins have left is dropped.
void UICompleted::ClaimWithRate(int32_t rate) {
    if (leaving_) return;
    GetedCoin = kBaseReward * rate;
    PlayerPrefsManager::AddPlayerCoin(GetedCoin - kBaseReward);
    SetText(norCoinText_.Get(), "+" + std::to_string(GetedCoin));
    RewardedCoin = true;
    GAEvent::LevelEndRewardFinished(PlayMgr::Instance().PlayingLevel);
}

void UICompleted::Update() {
    if (RewardedCoin) {
        // Cleared first, so one claim starts one flight.
        RewardedCoin = false;
        FlyCoins();
    }
}

void UICompleted::OnClick(engine::Node* node) {
    if (!node || node->Name() != "GiveUp" || leaving_) return;
    FlurryMgr::TapContinue(PlayMgr::Instance().PlayingLevel);
    FlyCoins();
}

void UICompleted::FlyCoins() {
    if (leaving_) return;
    leaving_ = true;
    // No claim after the coins have started flying: the reward is settled.
    if (claimByRate_ && claimByRate_->ClaimOpen() && claimByRate_->VideoQte)
        claimByRate_->VideoQte->StopQTEAni();
    // Held until the delayed call in FinishFlight releases it, so every way out of the flight must
    // reach that call.
    UIMaskManager::RequestMask();
    std::weak_ptr<UIBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<UICompleted>(weak.lock()); };
    VTransform target;
    if (gameCoinBG_) target.position = CoinAnimation::FlightPosition(gameCoinBG_.Get());
    auto onCoin = [self] {
        auto s = self();
        if (!s) return;
        if (engine::Node* bg = s->gameCoinBG_.Get()) {
            engine::KillTweensOf(bg);
            engine::Sequence()
                .Append(engine::DOScale(bg, 1.1f, 0.05f))
                .Append(engine::DOScale(bg, 1.0f, 0.05f))
                .SetTarget(bg);
        }
        // Each coin adds a rounded step, and the steps may add up to more than the reward; the cap
        // keeps the counter from passing the saved balance.
        s->CurShowedCoin =
            std::min(s->CurShowedCoin + CoinStep(s->GetedCoin), PlayerPrefsManager::PlayerCoin());
        s->SetText(s->gameCoinText_.Get(), std::to_string(s->CurShowedCoin));
        MusicManager::Instance().PlayShotMusic("GetCoin");
    };
    auto onDone = [self] {
        if (auto s = self()) s->FinishFlight();
    };
    // When the flight cannot be played, the finish runs at once; otherwise the mask would stay up
    // and the next level would never start.
    if (!AnimationExtend::PlayAni(coinAni_.Get(), {}, target, onDone, onCoin)) onDone();
}

void UICompleted::FinishFlight() {
    // The steps need not add up to the reward, so the counter is set to the exact balance at the
    // end.
    CurShowedCoin = PlayerPrefsManager::PlayerCoin();
    SetText(gameCoinText_.Get(), std::to_string(CurShowedCoin));
    std::weak_ptr<UIBase> weak = weak_from_this();
    engine::DelayedCall(0.2f, [weak] {
        auto s = std::static_pointer_cast<UICompleted>(weak.lock());
        // Released before the check below, so the mask goes away even if the screen no longer
        // exists.
        UIMaskManager::CancelMask();
        if (!s) return;
        // PlayingLevel is still the level just won, because PlayNext has not run yet.
        if (PlayMgr::Instance().PlayingLevel == 2)
            if (AdsShowManager* ads = AdsShowManager::Current()) ads->StartBanner();
        // The level is started before UIPlay is shown, since that screen takes its counts, bar and
        // preview from PlayMgr when it gains focus.
        s->PlayNext();
        UIManager::ShowUI(UITagType::UIPlay);
        UIManager::HideUI(UITagType::UICompleted);
    });
}

void UICompleted::PlayNext() {
    // The level comes from the saved progress and not from PlayingLevel, so that progress must
    // already have moved on by now.
    PlayMgr::Instance().Play(PlayerPrefsManager::CurrentLevel());
}

void UICompleted::OnHide() {
    faceLoop_.Kill();
    if (animalRewardTip_) animalRewardTip_->SetActive(false);
    if (coinRewardWithoutAnimal_) coinRewardWithoutAnimal_->SetActive(false);
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->StartBanner();
    if (ThisPanel) ThisPanel->SetActive(false);
}

}  // namespace pawtrove
