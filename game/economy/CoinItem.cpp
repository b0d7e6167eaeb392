#include "game/economy/CoinItem.h"

#include <string>

#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void CoinItem::UpdateCoin() {
    if (engine::Text* text = CoinText.Get()) text->text = std::to_string(PlayerPrefsManager::PlayerCoin());
}

void CoinItem::OnEnable() {
    Claim(this);
    UpdateCoin();
}

void CoinItem::Start() {
    if (!EnableClick) return;
    engine::Ref<CoinItem> self(this);
    UIEventManager::Get(GetNode())->OnClick = [self](engine::Node*) {
        if (self) UIManager::ShowUI(UITagType::UIMoreCoins);
    };
}

void CoinItem::PulseBackground(engine::Node* bg) {
    constexpr float kPulseTime = 0.05f;
    if (!bg) return;
    engine::TweenManager::Main().KillTarget(bg);
    engine::Sequence()
        .Append(engine::DOScale(bg, 1.1f, kPulseTime))
        .Append(engine::DOScale(bg, 1.0f, kPulseTime))
        .SetTarget(bg)
        .SetUpdate(true);
}

}  // namespace pawtrove
