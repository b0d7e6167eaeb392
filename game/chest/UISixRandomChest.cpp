/*
 * Drives the chest room's screen: it binds the panel's nodes, starts a room on focus and mirrors
 * RandomChestMgr's state into what is shown. OnCreate() hooks up the message bus and the video
 * button; each OnFocused() then restarts the manager and covers both prize panels from the fresh
 * draw. From there Update() and FixedUpdate() poll the manager for the close button and the keys,
 * while grand prizes arrive as messages. Prizes and keys live in the manager, and the screen
 * itself remembers only GetedRole.
 */
#include "game/chest/UISixRandomChest.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/chest/RandomChestBtn.h"
#include "game/chest/RandomChestItem.h"
#include "game/chest/RandomChestMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/screens/UICompleted.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

constexpr const char* kUnlockMessage = "UnlockMessage";
constexpr const char* kUnlockIdKey = "UnlockId";
// The room\'s key rows: three slots, then other pictures.
constexpr int kKeySlots = 3;

// Writes only on a change, since the per-frame updates repeat the same values. Null is ignored
// here and passed through by Part(), so the two nest without checks.
void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

engine::Node* Part(engine::Node* panel, const char* name) {
    return panel ? panel->Find(name) : nullptr;
}

void SetSprite(engine::Node* node, const std::string& sprite) {
    if (!node) return;
    if (auto* image = node->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void UISixRandomChest::RegisterScreen() {
    UIScreenRegistry::Register<UISixRandomChest>(UITagType::UISixRandomChest);
}

void UISixRandomChest::OnCreate(const std::string& UITag) {
    // Everything below needs the panel. Binding comes before the scaling, which reads Root, and
    // before VideoButton(), which reads AddKeyBtn; both are filled by BindUIObjects().
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Middle);
    BindUIObjects();
    ReceiveMessage();
    if (engine::Node* root = Root.Get())
        root->localScale = root->localScale * UICompleted::RootScale(engine::Device::ScreenWidth(),
                                                                     engine::Device::ScreenHeight());
    if (RewardAdBtnDotAniMgr* button = VideoButton()) {
        // The button keeps this delegate, so it captures a weak reference: a strong one could keep
        // the screen alive through its own button. A reward that arrives after the screen is gone
        // is dropped.
        std::weak_ptr<UIBase> self = weak_from_this();
        button->RewardDelegate = [self] {
            if (auto alive = self.lock()) static_cast<UISixRandomChest&>(*alive).VideoReward();
        };
    }
}

void UISixRandomChest::BindUIObjects() {
    Root = GetUIObject("Root");
    Close = BindClick("Close");
    RoleGrandPrize_1 = GetUIObject("RoleGrandPrize_1");
    RoleGrandPrize_2 = GetUIObject("RoleGrandPrize_2");
    CoinGrandPrize_1 = GetUIObject("CoinGrandPrize_1");
    CoinGrandPrize_2 = GetUIObject("CoinGrandPrize_2");
    GrayKeyContent = GetUIObject("GrayKeyContent");
    LightKeyContent = GetUIObject("LightKeyContent");
    AddKeyBtn = GetUIObject("AddKeyBtn");
    tapTip_ = GetUIObject("TapTip");
}

void UISixRandomChest::ReceiveMessage() {
    std::weak_ptr<UIBase> weak = weak_from_this();
    ReceiveMsg(RandomChestMgr::kMessage, [weak](const MessageKeyValue& kv) {
        auto alive = weak.lock();
        // Null when the message carries no int; it is then dropped, as is one for a screen that no
        // longer exists.
        const int* k = kv.As<int>();
        if (!alive || !k) return;
        static_cast<UISixRandomChest&>(*alive).OnGrandPrize(kv.key, *k);
    });
}

RewardAdBtnDotAniMgr* UISixRandomChest::VideoButton() const {
    engine::Node* node = AddKeyBtn.Get();
    return node ? node->GetComponent<RewardAdBtnDotAniMgr>() : nullptr;
}

void UISixRandomChest::OnFocused() {
    MusicManager::Instance().PlayShotMusic("show");
    if (engine::Node* root = Root.Get()) {
        // A slide still running from an earlier focus would fight over localPosition, so it is
        // stopped first; SetTarget(root) below lets KillTarget() find the new sequence next time.
        // The move runs from y -800 to 100 in 0.35 s, then to 0 in 0.15 s.
        engine::TweenManager::Main().KillTarget(root);
        root->localPosition = engine::Vec3(0, kSlideFromY, 0);
        engine::Sequence()
            .Append(engine::DOLocalMove(root, engine::Vec3(0, kOvershootY, 0), kSlideInTime))
            .Append(engine::DOLocalMove(root, engine::Vec3(0, 0, 0), kSettleTime))
            .SetTarget(root)
            .SetUpdate(true);
    }

    GetedRole = false;
    // Has to precede CoverGrandPrize() and RefreshKeys(), which read the new draw and the unused
    // refill from the manager.
    RandomChestMgr::Instance().init();
    // A room shown again without being hidden (its chests stayed active)
    // still starts with every chest closed.
    if (engine::Node* panel = ThisPanel.Get()) {
        std::vector<RandomChestItem*> chests;
        panel->GetComponentsInChildren(chests);
        for (RandomChestItem* chest : chests) chest->ResetLook();
    }
    CoverGrandPrize(1);
    CoverGrandPrize(2);
    RefreshKeys();
    Update();
    OnComponentsFocused();
}

void UISixRandomChest::CoverGrandPrize(int k) {
    engine::Node* role = (k == 1 ? RoleGrandPrize_1 : RoleGrandPrize_2).Get();
    engine::Node* coin = (k == 1 ? CoinGrandPrize_1 : CoinGrandPrize_2).Get();
    RandomChestMgr& room = RandomChestMgr::Instance();
    const std::string id = room.GrandPrize().RoleId(k);
    if (id.empty()) {
        SetActive(role, false);
        SetActive(coin, true);
        SetActive(Part(coin, "CoinOff"), true);
        SetActive(Part(coin, "CoinTip"), true);
        SetActive(Part(coin, "CoinOn"), false);
        SetActive(Part(coin, "CoinText"), false);
        return;
    }
    SetActive(coin, false);
    SetActive(role, true);
    SetActive(Part(role, "IconDi"), false);
    engine::Node* icon = Part(role, "RoleIcon");
    // The real icon is set now but left inactive, so OnGrandPrize() only has to switch parts on
    // and off to uncover it.
    SetSprite(icon, room.GetPassengerIcon(id).sprite);
    SetActive(icon, false);
    engine::Node* shadow = Part(role, "ShadowIcon");
    SetSprite(shadow, room.GetPassengerShadow(id).sprite);
    SetActive(shadow, true);
}

void UISixRandomChest::OnGrandPrize(const std::string& key, int k) {
    // The choices below treat any k but 1 as 2, so other numbers must stop here.
    if (k != 1 && k != 2) return;
    RandomChestMgr& room = RandomChestMgr::Instance();
    if (key == RandomChestMgr::kGrandPrizeKey) {
        GetedRole = true;
        // The card is brought up before the message naming its animal is sent, so a card that
        // starts listening when shown can receive it.
        UIManager::ShowUI(UITagType::UIUnlockTip);
        SendMsg(kUnlockMessage, kUnlockIdKey, room.GrandPrize().RoleId(k));
        engine::Node* role = (k == 1 ? RoleGrandPrize_1 : RoleGrandPrize_2).Get();
        SetActive(Part(role, "RoleIcon"), true);
        SetActive(Part(role, "IconDi"), true);
        SetActive(Part(role, "ShadowIcon"), false);
    } else if (key == RandomChestMgr::kCoinPrizeKey) {
        engine::Node* coin = (k == 1 ? CoinGrandPrize_1 : CoinGrandPrize_2).Get();
        SetActive(Part(coin, "CoinOff"), false);
        SetActive(Part(coin, "CoinTip"), false);
        SetActive(Part(coin, "CoinOn"), true);
        engine::Node* text = Part(coin, "CoinText");
        SetActive(text, true);
        if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr)
            label->text = "x" + std::to_string(room.GrandPrize().Coins(k));
    }
}

// The TopUI() test keeps a back press meant for a screen lying over the room, such as the
// new-animal card, from closing the room too.
void UISixRandomChest::Update() {
    const bool canLeave = RandomChestMgr::Instance().ShowClose();
    SetActive(Close.Get(), canLeave);
    SetActive(tapTip_.Get(), !canLeave);
    // The back key leaves as "Close" does, and only when it shows.
    if (canLeave && UIManager::TopUI() == UITagType::UISixRandomChest &&
        engine::Device::BackPressedThisFrame())
        OnClose();
}

void UISixRandomChest::FixedUpdate() {
    // An ordinary chest spends its key in the manager without a message to this screen, so the
    // count is polled here.
    RefreshKeys();
}

void UISixRandomChest::RefreshKeys() {
    RandomChestMgr& room = RandomChestMgr::Instance();
    const bool video = room.ShowAddKeyBtn();
    SetActive(AddKeyBtn.Get(), video);
    SetActive(GrayKeyContent.Get(), !video);
    SetActive(LightKeyContent.Get(), !video);
    // The rows have just been hidden in favour of the button. Otherwise slots below the count are
    // full: 2 keys fill slots 0 and 1.
    if (video) return;
    const int keys = room.KeysLeft();
    RandomChestBtn::ShowRows(GrayKeyContent.Get(), LightKeyContent.Get(), keys, kKeySlots);
}

void UISixRandomChest::VideoReward() {
    if (RandomChestMgr::Instance().RefillKeysByVideo()) RefreshKeys();
}

void UISixRandomChest::OnClick(engine::Node* node) {
    // Without the null test, a null node would match a Close that was never bound.
    if (node && node == Close.Get()) OnClose();
}

void UISixRandomChest::OnClose() {
    UIManager::HideUI(UITagType::UISixRandomChest);
    MusicManager::Instance().PlayShotMusic("click");
    if (GetedRole && PlayerPrefsManager::ShowIdleHandTip() == 0)
        engine::DelayedCall(kZooTipDelay, [] {
            engine::Log::Info(
                "UISixRandomChest: the zoo invitation (UIGoZooTip) is not built yet; not opened");
        });
}

}  // namespace pawtrove
