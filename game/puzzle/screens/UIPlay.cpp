/*
 * Runs the in-game screen: the share bar, the balance, the paid helpers and the way to other
 * screens. OnFocused sets everything for a level at once, and Update then polls PlayMgr and the
 * saved balance and redraws what has changed. Clicks arrive in OnClick by node name; a new level
 * or a switched model goes through Refocus, which hides and shows the screen so that OnFocused
 * runs again. The CurShow and CurrentShowCoin values record what is on display and must be updated
 * together with it, or Update will redraw it.
 */
#include "game/puzzle/screens/UIPlay.h"

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/board/EffectMgr.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

void SetVisible(engine::Node* node, bool visible) {
    if (node) node->SetActive(visible);
}

// The label of a named node: its own Text, or the first Text below it (a
// label drawn on a background of its own).
engine::Text* TextOf(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* t = node->GetComponent<engine::Text>()) return t;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (auto* t = TextOf(node->Child(i))) return t;
    // Searches depth first and returns the first label in child order, so a second Text placed
    // ahead of the label in a template would be the one written to.
    return nullptr;
}

}  // namespace

// Rounds up by adding total - 1 before the division, so a share above zero shows at least 1. One
// animal and two plants give (100 + 2) / 3 = 34, and ShowPAInfo gives the plants the remaining 66.
// The product is taken in 64 bits to avoid overflow, and an empty board gives 0.
int32_t UIPlay::SharePercent(int32_t animals, int32_t plants) {
    const int64_t total = int64_t(animals) + plants;
    if (total <= 0 || animals <= 0) return 0;
    return int32_t((int64_t(animals) * 100 + total - 1) / total);
}

void UIPlay::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::PrePlaced)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    // Gives PlayMgr its link to this screen; it is set only after the panel has loaded and its
    // nodes are bound.
    PlayMgr::Instance().UIPlay = std::static_pointer_cast<UIPlay>(shared_from_this());
    MusicManager::Instance().PlayBgMusic("Game_Bgm");
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->StartBanner();
    FlurryMgr::OnFirstOpenAfterLoad();
}

// Nodes taken with BindClick are the ones OnClick tests for, so a name changed here must be
// changed there and in the template as well.
void UIPlay::BindUIObjects() {
    root_ = GetUIObject("Root");
    gCoin_ = BindClick("GCoin");
    coinText_ = GetUIObject("CoinText");
    BindClick("SetBtn");
    levelText_ = GetUIObject("LevelText");
    animalsSlider_ = GetUIObject("AnimalsSlider");
    animalsContent_ = GetUIObject("AnimalsContent");
    plantContent_ = GetUIObject("PlantContent");
    BindClick("HintBtn");
    undoBtn_ = BindClick("UndoBtn");
    skipBtn_ = BindClick("SkipBtn");
    exchangeBtn_ = BindClick("ExchangeBtn");
    animalsUnlockBtn_ = BindClick("AnimalsUnlockBtn");
    animalsUnlockText_ = GetUIObject("AnimalsUnlockText");
    animalsInfo_ = GetUIObject("AnimalsInfo");
    animalsRateText_ = GetUIObject("AnimalsRateText");
    animalsHG_ = GetUIObject("AnimalsHG");
    plantsInfo_ = GetUIObject("PlantsInfo");
    plantsRateText_ = GetUIObject("PlantsRateText");
    plantsHG_ = GetUIObject("PlantsHG");
    idleBtn_ = BindClick("IdleBtn");
    idleHandTip_ = GetUIObject("IdleHandTip");
    idleRedTip_ = GetUIObject("IdleRedTip");
    gameGuide_ = GetUIObject("GameGuide");
    rankBtn_ = BindClick("RankBtn");
    // Looked up by its path under the panel, so moving the bar in the template breaks this link;
    // PlaceBottomBar then does nothing.
    bottomBar_ = ThisPanel ? ThisPanel->Find("Root/BottomBar") : nullptr;
}

void UIPlay::ReceiveMessage() {
    // The handlers are stored beyond this call, so they hold the screen weakly and check it on
    // every message.
    std::weak_ptr<UIBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<UIPlay>(weak.lock()); };
    ReceiveMsg("UnlockPanelTip", [self](const MessageKeyValue& kv) {
        auto s = self();
        // The root is moved aside and not switched off. The panel therefore stays active, and this
        // check still lets the later Hide message through to bring the root back.
        if (!s || !s->ThisPanel || !s->ThisPanel->ActiveInHierarchy() || !s->root_) return;
        // The collection screen covers the whole canvas; the play screen steps aside.
        if (kv.key == "Show") s->root_->localPosition = {-2000, 0, 0};
        if (kv.key == "Hide") s->root_->localPosition = {0, 0, 0};
    });
    ReceiveMsg("RandomChestItem", [self](const MessageKeyValue& kv) {
        auto s = self();
        if (!s || kv.key != "GrandPrize") return;
        s->RefreshUnlockText();
        // No zoo upgrade rules in this build yet: an upgrade is never possible.
        s->IdleEnableUpgrade = false;
    });
}

void UIPlay::SetText(engine::Node* node, const std::string& text) {
    if (engine::Text* t = TextOf(node)) t->text = text;
}

void UIPlay::RefreshUnlockText() {
    const auto info = UnlockManager::Instance().GetAnimalsUnlockInfo();
    // The first number is the part and the sum of both is the whole, so 3 and 17 read as 3/20.
    SetText(animalsUnlockText_.Get(), std::to_string(info[0]) + "/" + std::to_string(info[0] + info[1]));
}

void UIPlay::RefreshLevelAndZoo() {
    SetText(levelText_.Get(), LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") + " " +
                                  std::to_string(PlayMgr::Instance().PlayingLevel));
    SetVisible(idleBtn_.Get(), PlayerPrefsManager::ShowAnimalsIdle() == 1);
    SetVisible(idleHandTip_.Get(), PlayerPrefsManager::ShowIdleHandTip() == 1);
    SetVisible(idleRedTip_.Get(), IdleEnableUpgrade && PlayerPrefsManager::PlayerCoin() >= 100);
    // Comes after the visibility changes, because the layout counts only the buttons that are
    // active.
    LayOutSideButtons();
}

void UIPlay::LayOutSideButtons() {
    // Holds one entry for each button in the list below; a fourth button needs a larger array.
    engine::RectTransform* shown[3];
    int n = 0;
    float row = 0;
    for (engine::Node* b : {rankBtn_.Get(), idleBtn_.Get(), animalsUnlockBtn_.Get()})
        if (engine::RectTransform* rt = b && b->ActiveSelf() ? engine::RectTransform::Of(b) : nullptr) {
            // The gap is added before each button but the first, so the row has no gap at its
            // ends.
            row += (n > 0 ? kSideButtonGap : 0) + rt->sizeDelta.x;
            shown[n++] = rt;
        }
    // The shown buttons side by side, centred as a row.
    float left = -row / 2;
    for (int i = 0; i < n; ++i) {
        // Assumes a centred pivot: each button goes half its width beyond the running left edge.
        // For widths 100 and 60 with a gap of 20 the row is 180, the edge starts at -90, and the
        // centres fall at -40 and 60.
        shown[i]->anchoredPosition.x = left + shown[i]->sizeDelta.x / 2;
        left += shown[i]->sizeDelta.x + kSideButtonGap;
    }
}

void UIPlay::PlaceBottomBar() {
    auto* rt = engine::RectTransform::Of(bottomBar_.Get());
    if (!rt) return;
    float lift = 0;
    const float px = AppLovinAdMgr::Instance().BannerScreenHeight();
    const engine::Canvas* canvas =
        UIManager::Canvas ? UIManager::Canvas->GetComponent<engine::Canvas>() : nullptr;
    // The banner's height is in screen pixels and the bar's position in canvas units: 150 pixels
    // at a scale factor of 1.5 lift the bar by 100. Without a banner or a usable canvas the lift
    // is 0, which also brings the bar down again.
    if (px > 0 && canvas && canvas->ScaleFactor() > 0) lift = px / canvas->ScaleFactor();
    rt->anchoredPosition.y = lift;
}

void UIPlay::ShowPreview() {
    // The old model goes first, so the early returns below leave no preview and not a stale one.
    if (SelectedAnimal) SelectedAnimal->Destroy();
    SelectedAnimal.Reset();
    engine::Node* content = animalsContent_.Get();
    if (!content || content->ChildCount() == 0) return;
    const std::string prefab = PlayMgr::Instance().GetSelectedAnimalPrefab();
    if (prefab.empty()) return;
    std::unique_ptr<engine::Node> model = engine::Template::Instantiate(prefab);
    if (!model) return;  // the loader has said why
    // The tree takes ownership of the model here; SelectedAnimal only refers to it, which is why
    // the old one is removed with Destroy.
    engine::Node* preview = content->Child(0)->AddChild(std::move(model));
    // The pose is set after attaching and replaces whatever position, turn and scale the
    // template's root had.
    preview->localPosition = {0, 0, 0};
    preview->localEuler = {0, 0, 0};
    preview->localScale = {kPreviewScale, kPreviewScale, kPreviewScale};
    SelectedAnimal = preview;
}

// Sets the screen to the state of the level PlayMgr now holds, so Play or Skip must have run
// before the screen is shown. Values are set at once and without animation; later changes are
// animated by Update.
void UIPlay::OnFocused() {
    PlayMgr& play = PlayMgr::Instance();
    const int32_t level = PlayerPrefsManager::CurrentLevel();
    // No zoo upgrade rules in this build yet: an upgrade is never possible.
    IdleEnableUpgrade = false;

    const bool paid = ShowsPaidControls(level);
    for (engine::Node* n :
         {gCoin_.Get(), undoBtn_.Get(), skipBtn_.Get(), animalsUnlockBtn_.Get(), animalsUnlockText_.Get()})
        SetVisible(n, paid);

    EnableSkip = false;
    // Undoes the shift made for the collection screen, in case its Hide message was ignored
    // because the panel was inactive.
    if (root_) root_->localPosition = {0, 0, 0};
    SetVisible(animalsInfo_.Get(), false);
    SetVisible(plantsInfo_.Get(), false);
    // The end-of-level display took the model switch away; a new level brings it back.
    SetVisible(exchangeBtn_.Get(), true);

    // Recorded along with the bar's fill, so the first Update sees no change and does not animate
    // the bar from the previous level's value.
    CurShowAnimalsCount = play.GetAnimalsCount();
    CurShowPlantsCount = play.GetPlantsCount();
    // A fill tween still running would overwrite the value set next.
    barTween_.Kill();
    if (engine::Image* bar = animalsSlider_ ? animalsSlider_->GetComponent<engine::Image>() : nullptr)
        bar->fillAmount = play.GetAnimalsRate();

    ShowPreview();

    // The icon of the model the player's side shows sits on the +x end of the bar.
    const bool animalsShowAnimals = PlayerPrefsManager::SelectedAnimalOrPlant() == 1;
    if (animalsContent_) {
        // The sign is set from the absolute value and not flipped, so focusing again with the same
        // choice changes nothing: an x of 120 or -120 ends at 120 on the positive side.
        float& x = animalsContent_->localPosition.x;
        x = animalsShowAnimals ? std::fabs(x) : -std::fabs(x);
    }
    if (plantContent_) {
        float& x = plantContent_->localPosition.x;
        x = animalsShowAnimals ? -std::fabs(x) : std::fabs(x);
    }

    CurrentShowCoin = PlayerPrefsManager::PlayerCoin();
    UpdateCoinCount(CurrentShowCoin);
    RefreshUnlockText();
    if (EffectMgr* effects = EffectMgr::Current()) effects->HideAll();
    if (PlayerPrefsManager::GoldKeyCount() > 2) UIManager::ShowUI(UITagType::UISixRandomChest);

    GAEvent::HomeEvent();
    GAEvent::LevelEventStart(play.PlayingLevel);
    GAEvent::AfterLoad();
    OnComponentsFocused();

    SetVisible(gameGuide_.Get(), level == 1);
    // Set before RefreshLevelAndZoo, which lays out the side buttons according to which are
    // active.
    SetVisible(rankBtn_.Get(), level > 1);
    RefreshLevelAndZoo();
    PlaceBottomBar();
}

void UIPlay::Update() {
    PlayMgr& play = PlayMgr::Instance();
    const int32_t animals = play.GetAnimalsCount(), plants = play.GetPlantsCount();
    // A tween is started only when a count changes; doing so every frame would restart it before
    // it got anywhere. The old one is killed first, so two never drive the same bar.
    if (animals != CurShowAnimalsCount || plants != CurShowPlantsCount) {
        CurShowAnimalsCount = animals;
        CurShowPlantsCount = plants;
        barTween_.Kill();
        if (engine::Image* bar = animalsSlider_ ? animalsSlider_->GetComponent<engine::Image>() : nullptr)
            barTween_ = engine::DOFillAmount(bar, play.GetAnimalsRate(), kBarTime);
    }
    if (EnableSkip) {
        // Cleared before the skip, so one payment skips one level; Refocus then shows the new
        // level's state.
        EnableSkip = false;
        play.Skip();
        Refocus();
    }
    // Polling the balance catches coins paid or spent by any other screen, with no message needed.
    if (PlayerPrefsManager::PlayerCoin() != CurrentShowCoin) {
        CurrentShowCoin = PlayerPrefsManager::PlayerCoin();
        UpdateCoinCount(CurrentShowCoin);
    }
    // Back opens the exit dialog only when this screen is on top, so a press meant for a pop-up
    // does not also ask to leave.
    if (engine::Device::BackPressedThisFrame() && !UIManager::IsUIActiveByTag(UITagType::UIExit) &&
        !UIManager::IsUIActiveByTag(UITagType::UIUnlockTip) && UIManager::TopUI() == UITagType::UIPlay)
        UIManager::ShowUI(UITagType::UIExit);
    RefreshLevelAndZoo();
    // The banner comes and goes with other screens' calls; follow it each frame.
    PlaceBottomBar();
}

void UIPlay::Refocus() {
    UIManager::HideUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIPlay);
}

void UIPlay::UpdateCoinCount(int32_t count) {
    SetText(coinText_.Get(), std::to_string(count));
}

void UIPlay::ShowNeedMoreCoin() {
    UIManager::ShowUI(UITagType::UICoinShop);
}

// The caller must have checked the balance, as nothing here refuses a price that is too high.
// CurrentShowCoin is read back afterwards, so the next Update finds nothing to redraw.
void UIPlay::Spend(int32_t price) {
    PlayerPrefsManager::AddPlayerCoin(-price);
    CurrentShowCoin = PlayerPrefsManager::PlayerCoin();
    UpdateCoinCount(CurrentShowCoin);
}

void UIPlay::OnClick(engine::Node* node) {
    if (!node) return;
    const std::string& name = node->Name();
    PlayMgr& play = PlayMgr::Instance();
    const int32_t coins = PlayerPrefsManager::PlayerCoin();
    if (name == "SetBtn") {
        UIManager::ShowUI(UITagType::UISetting);
    } else if (name == "UndoBtn") {
        if (coins < kUndoPrice) {
            ShowNeedMoreCoin();
            GAEvent::ChargeSource("undo");
        } else if (play.Undo()) {
            Spend(kUndoPrice);
        }
    } else if (name == "HintBtn") {
        if (coins < kHintPrice) {
            ShowNeedMoreCoin();
            GAEvent::ChargeSource("hint");
        } else {
            play.Hint();
            Spend(kHintPrice);
            GAEvent::CoinSpend("undo");
        }
    } else if (name == "SkipBtn") {
        if (EnableSkip) return;  // one skip is already paid for and waits for the next frame
        if (coins < kSkipPrice) {
            ShowNeedMoreCoin();
            GAEvent::ChargeSource("skipLevel");
        } else {
            // The coins are taken now, while the level changes in the next Update. The flag also
            // blocks a second tap in between from paying again.
            EnableSkip = true;
            Spend(kSkipPrice);
            GAEvent::CoinSpend("skip");
        }
    } else if (name == "ExchangeBtn") {
        // Any stored value other than 1 becomes 1, so an unexpected one is put right by the first
        // tap. The choice is saved before the level restarts and the screen refocuses, since the
        // preview and the icon sides are set from it; the moves made so far are given up.
        PlayerPrefsManager::SetSelectedAnimalOrPlant(PlayerPrefsManager::SelectedAnimalOrPlant() == 1 ? 0
                                                                                                      : 1);
        play.HideAllTip();
        play.Play(PlayerPrefsManager::CurrentLevel());
        Refocus();
    } else if (name == "AnimalsUnlockBtn") {
        UIManager::ShowUI(UITagType::UIUnlock);
    } else if (name == "GCoin") {
        ShowNeedMoreCoin();
        GAEvent::ChargeSource("clickShop");
    } else if (name == "IdleBtn") {
        GoToZoo();
        PlayerPrefsManager::SetShowIdleHandTip(0);
    } else if (name == "RankBtn") {
        UIManager::ShowUI(UITagType::UIRank);
    }
}

void UIPlay::GoToZoo() {
    MusicManager::Instance().PlayShotMusic("MainClick");
    // The loading screen is opened before the messages meant for it are sent, so that it can be
    // there to receive them.
    UIManager::ShowUI(UITagType::UINurturanceLoad);
    SendMsg("NurturanceLoad", "HideUI", std::string(UITagType::UIPlay));
    SendMsg("NurturanceLoad", "ShowUI", std::string(UITagType::UIIdleLand));
    engine::Node* panel = ThisPanel.Get();
    auto fadeMusic = [](engine::Node* target, float from, float to) {
        if (!target) return;
        // The getter returns a fixed start value, so a fade begins at that volume whatever the
        // current one is. The panel is only the tween's target, not the thing being changed.
        engine::To(
            target, [from] { return from; }, [](float v) { MusicManager::Instance().SetMusicVolumn(v); }, to,
            kZooMusicFade)
            .SetUpdate(true);
    };
    // When the zoo is ready: its cameras are the zoo module's to switch; the
    // music comes back with the zoo's own track.
    engine::Ref<engine::Node> panelRef(panel);
    // Runs later, when this panel may be gone. The fade is then left out by its null check, but
    // the zoo track still starts.
    SendMsg("NurturanceLoad", "Act", std::function<void()>([panelRef, fadeMusic] {
                fadeMusic(panelRef.Get(), 0.0f, 1.0f);
                MusicManager::Instance().PlayBgMusic("NurturanceBgMusic");
            }));
    fadeMusic(panel, 1.0f, 0.0f);
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->ShowInterstitial();
}

// Shows the final shares: both labels count up from 0%, and when they stop the winner's mark pops
// in. It takes the exchange button away, and the next OnFocused hides the shares and gives the
// button back.
void UIPlay::ShowPAInfo() {
    PlayMgr& play = PlayMgr::Instance();
    SetVisible(exchangeBtn_.Get(), false);
    const int32_t animals = play.GetAnimalsCount(), plants = play.GetPlantsCount();
    const int32_t p = SharePercent(animals, plants);
    // The winner is decided from the counts and not from the rounded percentage: 499 against 501
    // shows 50% on both sides although the plants hold more.
    const bool playerWins = PlayerWins(animals, plants);
    SetVisible(animalsInfo_.Get(), true);
    SetVisible(plantsInfo_.Get(), true);
    SetVisible(animalsHG_.Get(), playerWins);
    SetVisible(plantsHG_.Get(), !playerWins);
    // Both marks start at zero size, and the one that is active grows when its count ends.
    if (animalsHG_) animalsHG_->localScale = {0, 0, 0};
    if (plantsHG_) plantsHG_->localScale = {0, 0, 0};

    auto count = [](engine::Node* label, engine::Node* mark, int32_t to, std::function<void()> onStart) {
        engine::Text* text = TextOf(label);
        if (text) text->text = "0%";
        // The labels and marks are held by references that the callbacks test, since the nodes may
        // be gone before the count ends.
        engine::Ref<engine::Text> textRef(text);
        engine::Ref<engine::Node> markRef(mark);
        auto tween = engine::To(
            text, [textRef] { return 0; },
            [textRef](int v) {
                if (textRef) textRef->text = std::to_string(v) + "%";
            },
            to, kShareCountTime);
        if (onStart) tween.OnStart(std::move(onStart));
        tween.OnComplete([markRef] {
            // Both counts carry this step, but only the winner's mark was made active, so only
            // that one grows.
            if (markRef && markRef->ActiveSelf()) engine::DOScale(markRef.Get(), 1.0f, kMarkTime);
        });
    };
    count(animalsRateText_.Get(), animalsHG_.Get(), p, {});
    // Taking the rest of 100 and not rounding the plants separately keeps the sum at 100: 34 and
    // 66 for one third. The sound hangs on this count alone, so it plays once for the pair.
    count(plantsRateText_.Get(), plantsHG_.Get(), 100 - p,
          [] { MusicManager::Instance().PlayShotMusic("NumberUp"); });
}

}  // namespace pawtrove
