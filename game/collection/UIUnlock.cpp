/*
 * Runs the collection screen: its two tabs, the random purchase, the coins earned by video and the
 * return to the board. Each focus rereads the stored balance, keys and unlock counts before the
 * animals tab is shown. The purchase and the video reward change the store first and the counter
 * afterwards, so CurShowCoin may lag behind during a coin flight and is set to the balance when
 * the flight ends. A video reward only raises EnableFlyCoin, which Update turns into the flight.
 * On hiding, the selected animal is compared with the one noted at focus to decide whether the
 * level restarts.
 */
#include "game/collection/UIUnlock.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/collection/UnlockCells.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/CoinItem.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/ui/GridContent.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

// Space between the headings and grids of the animals page.
constexpr float kPageGap = 12;

std::string Fraction(int have, int of) {
    return std::to_string(have) + "/" + std::to_string(of);
}

// As many columns as the width holds (at least one), and the grid's rect
// sized for its cells.
void FitColumns(GridContent& grid, float width) {
    engine::GridLayoutGroup* layout = grid.GridGroup.Get();
    if (!layout || layout->constraint != engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const float step = layout->cellSize.x + layout->spacing.x;
    // One spacing is added because n columns have only n - 1 gaps. With a width of 700, padding of
    // 10 on each side, cells of 160 and spacing of 20, room is 700 and step is 180, so three
    // columns fit; four would need 700 where only 680 is left inside the padding.
    const float room = width - layout->padding.left - layout->padding.right + layout->spacing.x;
    layout->constraintCount = std::max(1, int(room / step));
    // LayOutAnimalsPage reads this height right after the call to place whatever follows the grid,
    // so it has to match the new column count.
    engine::RectTransform::Ensure(*grid.GetNode()).sizeDelta = grid.ContentSize(int32_t(grid.Items.size()));
    layout->SetLayout();
}

// Null once the screen is destroyed. The lock ends with this function and the raw pointer keeps
// nothing alive, so use it at once and do not store it.
UIUnlock* Alive(const std::weak_ptr<UIBase>& weak) {
    std::shared_ptr<UIBase> alive = weak.lock();
    return static_cast<UIUnlock*>(alive.get());
}

// A call of the screen that does nothing once the screen is gone.
std::function<void()> WhileAlive(std::weak_ptr<UIBase> weak, void (UIUnlock::*act)()) {
    return [weak, act] {
        if (UIUnlock* s = Alive(weak)) (s->*act)();
    };
}

}  // namespace

void UIUnlock::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
    // The button holds a weak reference to the screen through WhileAlive, so a reward that arrives
    // after the screen is destroyed does nothing here.
    if (RewardAdBtnDotAniMgr* button = VideoButton())
        button->RewardDelegate = WhileAlive(weak_from_this(), &UIUnlock::VideoReward);
    // The height from the template is kept because ResetAnimalsScroll writes to the same field;
    // taking the banner's room off the current value would shrink the view by another 60 on every
    // opening.
    if (const engine::RectTransform* rt = engine::RectTransform::Of(AnimalsUnlockScroll.Get()))
        scrollHeight_ = rt->sizeDelta.y;
    const UnlockManager& unlocks = UnlockManager::Instance();
    // An empty list is only logged; creation goes on, and LayOutAnimalsPage hides a grid without
    // cells together with its heading.
    if (unlocks.AnimalsCountUnlockByLevel() == 0)
        engine::Log::Warning("UIUnlock: the catalogue has no level units; that part of the page is left out");
    if (unlocks.AnimalsCountUnlockByRandom() == 0)
        engine::Log::Warning("UIUnlock: the catalogue has no coin units; nothing can be bought");
}

void UIUnlock::BindUIObjects() {
    using Binding = std::pair<engine::Ref<engine::Node>*, const char*>;
    // Pairs each member with its node name in the template. This list is only looked up, while the
    // second goes through BindClick; a node that should answer taps belongs there and also needs a
    // branch in OnClick.
    const Binding looked[] = {{&Root, "Root"},
                              {&CoinAni, "CoinAni"},
                              {&GetCoinByVideo, "GetCoinByVideo"},
                              {&LeftChance, "LeftChance"},
                              {&CoinText, "CoinText"},
                              {&CoinBG, "CoinBG"},
                              {&KeyCount, "KeyCount"},
                              {&allUnlocked_, "AllUnlocked"},
                              {&AnimalsUnlockContent, "AnimalsUnlockContent"},
                              {&PlantsUnlockContent, "PlantsUnlockContent"},
                              {&AnimalsUnlockScroll, "AnimalsUnlockScroll"},
                              {&CoinAnimation, "CoinAnimation"}};
    for (const auto& [ref, name] : looked) *ref = GetUIObject(name);
    // The ones that take taps (OnClick).
    const Binding tapped[] = {{&Close, "Close"},
                              {&GCoin, "GCoin"},
                              {&RandomUnlock, "RandomUnlock"},
                              {&AnimalsTap, "AnimalsTap"},
                              {&PlantsTap, "PlantsTap"}};
    for (const auto& [ref, name] : tapped) *ref = BindClick(name);
}

void UIUnlock::ReceiveMessage() {
    std::weak_ptr<UIBase> weak = weak_from_this();
    ReceiveMsg(AnimalUnlock::kUnlockMsg, [weak](const MessageKeyValue& kv) {
        if (kv.key != AnimalUnlock::kUnlockIdKey) return;
        // A hidden screen can skip the message, since the next focus counts the units again
        // through SelectTab.
        if (UIUnlock* s = Alive(weak); s && s->ThisPanel && s->ThisPanel->ActiveSelf())
            s->RefreshAnimalsTabText();
    });
    // Coins granted elsewhere (the coin shop's video) show at once.
    ReceiveMsg(kPurchaseMsg, [weak](const MessageKeyValue& kv) {
        // The assignment inside the call keeps CurShowCoin equal to the label, so a later coin
        // step counts on from the new balance.
        if (UIUnlock* s = Alive(weak); s && kv.key == kCoinsKey)
            s->ShowCoin(s->CurShowCoin = PlayerPrefsManager::PlayerCoin());
    });
}

RewardAdBtnDotAniMgr* UIUnlock::VideoButton() const {
    engine::Node* node = GetCoinByVideo.Get();
    return node ? node->GetComponent<RewardAdBtnDotAniMgr>() : nullptr;
}

UnlockTap* UIUnlock::Tab(const engine::Ref<engine::Node>& node) const {
    return node ? node->GetComponent<UnlockTap>() : nullptr;
}

void UIUnlock::ShowCoin(int coin) {
    SetLabel(CoinText.Get(), std::to_string(coin));
}

void UIUnlock::OnFocused() {
    MusicManager::Instance().PlayShotMusic("OpenPage", 1);
    SendMsg(kPanelTipMsg, "Show");
    // Taken from the level being played, not from the saved selection, because OnHide has to know
    // whether the board still shows the animal the player wants.
    PreSelectedAnimalId = PlayMgr::Instance().PlayingAnimalId();
    ShowBuyButton(!UnlockManager::Instance().AllAnimalsUnlocked(UnlockType::Coin));
    RefreshVideoChance();
    // Drops a flight requested but not yet started; the next line shows the full balance, so there
    // is nothing left to count up.
    EnableFlyCoin = false;
    RefreshCoinAndKeys();
    // The page is stacked before SelectTab shows it and puts the scroll back to its top.
    LayOutAnimalsPage();
    SelectTab(TapType::AnimalsTap);
    OnComponentsFocused();
}

void UIUnlock::ShowBuyButton(bool show) {
    ShowNode(RandomUnlock.Get(), show);
    ShowNode(allUnlocked_.Get(), !show);
}

void UIUnlock::RefreshVideoChance() {
    const int chance = PlayerPrefsManager::VideoForCoinChance();
    SetLabel(LeftChance.Get(), std::to_string(chance));
    RewardAdBtnDotAniMgr* button = VideoButton();
    if (!button) return;
    // Set together with the colour, so the button stops answering and turns grey at the same
    // moment, when the last chance is used.
    button->EnableResponse = chance > 0;
    // A button that no longer answers looks spent.
    if (auto* look = button->GetNode()->GetComponent<engine::Image>())
        look->color = chance > 0 ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.55f, 1};
}

void UIUnlock::RefreshCoinAndKeys() {
    CurShowCoin = PlayerPrefsManager::PlayerCoin();
    ShowCoin(CurShowCoin);
    // The store holds the count inside 0..3 (it repairs and reports a bad one).
    SetLabel(KeyCount.Get(), Fraction(PlayerPrefsManager::GoldKeyCount(), kUnlockKeys));
}

void UIUnlock::RefreshAnimalsTabText() {
    const auto info = UnlockManager::Instance().GetAnimalsUnlockInfo();
    // The first number counts unlocked animals and the second the rest, so 5 and 7 read "5/12".
    if (UnlockTap* tab = Tab(AnimalsTap)) tab->UpdateText(Fraction(info[0], info[0] + info[1]));
    int plants = 0, unlockedPlants = 0;
    // PlantAt returns null past the last plant, which ends the loop; no separate count is needed.
    for (int i = 0; const UnlockUnit* u = PlantsGridContent::PlantAt(i); ++i) {
        ++plants;
        unlockedPlants += u->Unlocked ? 1 : 0;
    }
    if (UnlockTap* tab = Tab(PlantsTap)) tab->UpdateText(Fraction(unlockedPlants, plants));
}

void UIUnlock::SelectTab(TapType type) {
    const bool animals = type == TapType::AnimalsTap;
    if (UnlockTap* tab = Tab(AnimalsTap)) tab->SetState(animals);
    if (UnlockTap* tab = Tab(PlantsTap)) tab->SetState(!animals);
    ShowNode(AnimalsUnlockContent.Get(), animals);
    ShowNode(PlantsUnlockContent.Get(), !animals);
    CurrentTapType = type;
    // Both labels are written on each switch, so the tab not in front is up to date as well.
    RefreshAnimalsTabText();
    if (animals) ResetAnimalsScroll();
}

void UIUnlock::ResetAnimalsScroll() {
    engine::Node* scroll = AnimalsUnlockScroll.Get();
    if (!scroll) return;
    if (auto* view = scroll->GetComponent<engine::ScrollRect>())
        if (engine::Node* content = view->content.Get()) content->localPosition = engine::Vec3(0, 0, 0);
    // Always computed from the saved template height: 800 becomes 740 while adverts are on and
    // stays 800 once they are bought off. It is read at each reset, so a change shows at the next
    // one.
    if (engine::RectTransform* rt = engine::RectTransform::Of(scroll))
        rt->sizeDelta.y = scrollHeight_ - (PlayerPrefsManager::AdsFree() != 0 ? 0.0f : kBannerInset);
}

void UIUnlock::LayOutAnimalsPage() {
    auto* view = AnimalsUnlockScroll ? AnimalsUnlockScroll->GetComponent<engine::ScrollRect>() : nullptr;
    engine::Node* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    const float width = engine::RectTransform::FrameOf(content).local.w;
    // A heading goes with the grid after it: both show only when it has cells.
    float y = 0;
    // Places the children from the top down, with y as the height used so far. A heading 50 high
    // goes to 0 and leaves y at 62; a grid 300 high then goes to -62 and leaves y at 374. The
    // order of the children in the template is therefore the order on the page, and a heading must
    // stand directly before its grid.
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::Node* child = content->Child(i);
        engine::Node* next = content->Child(i + 1);
        GridContent* grid = child->GetComponent<GridContent>();
        GridContent* nextGrid = next ? next->GetComponent<GridContent>() : nullptr;
        // Must come before the size is read below, since a new column count changes the grid's
        // height.
        if (grid) FitColumns(*grid, width);
        // A grid shows only when it has cells. Any other child follows the grid after it, and
        // stays visible when the next child is no grid or there is none.
        ShowNode(child, grid ? !grid->Items.empty() : !nextGrid || !nextGrid->Items.empty());
        engine::RectTransform* rt = engine::RectTransform::Of(child);
        // Hidden children take up no height, so the following ones close the gap.
        if (!rt || !child->ActiveSelf()) continue;
        rt->anchoredPosition.y = -y;
        y += rt->sizeDelta.y + kPageGap;
    }
    engine::RectTransform::Ensure(*content).sizeDelta.y = y;
}

void UIUnlock::Update() {
    if (EnableFlyCoin) {
        // Cleared before the flight starts, so one reward starts one flight.
        EnableFlyCoin = false;
        FlyCoins();
    }
    // The back key is ignored while coins fly, and also while another screen, such as the coin
    // shop, is on top.
    if (!flying_ && UIManager::TopUI() == UITagType::UIUnlock && engine::Device::BackPressedThisFrame()) {
        MusicManager::Instance().PlayShotMusic("Close", 1);
        UIManager::HideUI(UITagType::UIUnlock);
    }
}

void UIUnlock::OnClick(engine::Node* node) {
    if (!node) return;
    const std::string& name = node->Name();
    if (name == "Close") {
        MusicManager::Instance().PlayShotMusic("Close", 1);
        UIManager::HideUI(UITagType::UIUnlock);
    } else if (name == "GCoin") {
        UIManager::ShowUI(UITagType::UICoinShop);
        GAEvent::ChargeSource("clickShop");
    } else if (name == "PlantsTap" && CurrentTapType == TapType::AnimalsTap) {
        MusicManager::Instance().PlayShotMusic("Close", 1);
        SelectTab(TapType::PlatnsTap);
    } else if (name == "AnimalsTap" && CurrentTapType == TapType::PlatnsTap) {
        MusicManager::Instance().PlayShotMusic("Close", 1);
        SelectTab(TapType::AnimalsTap);
    } else if (name == "RandomUnlock") {
        BuyRandomAnimal();
    }
}

void UIUnlock::BuyRandomAnimal() {
    // The key is checked before the coins, so a player short of both is sent to the key tip and
    // not to the shop.
    if (PlayerPrefsManager::GoldKeyCount() <= 0) {
        UIManager::ShowUI(UITagType::UILackKey);
        return;
    }
    if (PlayerPrefsManager::PlayerCoin() < kUnlockPrice) {
        UIManager::ShowUI(UITagType::UICoinShop);
        GAEvent::ChargeSource("unlockAnimals");
        return;
    }
    MusicManager::Instance().PlayShotMusic("CostCoin", 1);
    // The draw comes before the payment, so an empty result returns without taking coins or a key.
    const std::string id = UnlockManager::Instance().RandomUnlockAnimal();
    if (id.empty()) {
        // Nothing left to draw; the button goes for good.
        ShowBuyButton(false);
        return;
    }
    // With 450 coins and 2 keys, a purchase leaves 250 and 1. The checks above keep both from
    // going below zero.
    PlayerPrefsManager::AddPlayerCoin(-kUnlockPrice);
    PlayerPrefsManager::SetGoldKeyCount(PlayerPrefsManager::GoldKeyCount() - kUnlockKeys);
    RefreshCoinAndKeys();
    // After the last coin animal has been drawn, the button gives way at once to the note that all
    // are found.
    ShowBuyButton(!UnlockManager::Instance().AllAnimalsUnlocked(UnlockType::Coin));
    GAEvent::CoinSpend("animals");
    // The card takes the id only while its panel is up, so it opens first.
    UIManager::ShowUI(UITagType::UIUnlockTip);
    SendMsg(AnimalUnlock::kUnlockMsg, AnimalUnlock::kUnlockIdKey, id);
}

void UIUnlock::VideoReward() {
    // The balance is raised before anything moves on screen, so the coins are the player's even if
    // the flight never runs. The counter is left behind on purpose, for the flight to catch up.
    PlayerPrefsManager::AddPlayerCoin(kVideoCoins);
    GetedCoin = kVideoCoins;
    // Held at 0, so a reward arriving with no chance left does not store a negative number.
    PlayerPrefsManager::SetVideoForCoinChance(std::max(0, PlayerPrefsManager::VideoForCoinChance() - 1));
    RefreshVideoChance();
    EnableFlyCoin = true;
}

void UIUnlock::CatchUpOneCoin() {
    // Added in 64 bits, so a balance near the top of int cannot overflow before the cap below.
    // With 490 shown, a balance of 500 and a step of 20, the sum of 510 is shown as 500.
    const int64_t shown = int64_t(CurShowCoin) + CoinStep(GetedCoin);
    CurShowCoin = int(std::min<int64_t>(shown, PlayerPrefsManager::PlayerCoin()));
    ShowCoin(CurShowCoin);
    MusicManager::Instance().PlayShotMusic("Gou", 1);
}

void UIUnlock::EndFlight() {
    flying_ = false;
    // Closes whatever difference the steps have left, so the final number does not depend on how
    // many coins landed.
    CurShowCoin = PlayerPrefsManager::PlayerCoin();
    ShowCoin(CurShowCoin);
}

void UIUnlock::FlyCoins() {
    // Set before the call, so an end reported during FlyInto is not overwritten and the back key
    // cannot stay blocked.
    flying_ = true;
    CoinItem::FlyInto(CoinAni.Get(), CoinBG.Get(), WhileAlive(weak_from_this(), &UIUnlock::CatchUpOneCoin),
                      WhileAlive(weak_from_this(), &UIUnlock::EndFlight));
}

void UIUnlock::OnHide() {
    if (engine::Node* panel = ThisPanel.Get()) panel->SetActive(false);
    SendMsg(kPanelTipMsg, "Hide");
    if (PlayerPrefsManager::SelectedAnimal() != PreSelectedAnimalId) {
        PlayMgr& play = PlayMgr::Instance();
        play.HideAllTip();
        // Starts the current level again from the store, which already holds the new selection.
        play.Play(PlayerPrefsManager::CurrentLevel());
        // The play screen rebuilds its preview for the new animal; after this
        // screen is off the stack, so the focus goes back to it.
        engine::DelayedCall(0, [] {
            // Checked when the delayed call runs, not when it is queued, because the play screen
            // may have closed in between. Hiding and showing it makes it go through its opening
            // again. The lambda captures nothing and so does not need this screen to exist.
            if (!UIManager::IsUIActiveByTag(UITagType::UIPlay)) return;
            UIManager::HideUI(UITagType::UIPlay);
            UIManager::ShowUI(UITagType::UIPlay);
        });
    }
    // Reached on every close, whether or not the level was restarted, and skipped when there is no
    // ads manager.
    if (AdsShowManager* ads = AdsShowManager::Current()) {
        ads->ShowInterstitialInOther();
        ads->StartBanner();
    }
}

}  // namespace pawtrove
