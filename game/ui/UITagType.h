#pragma once
// The identifiers of the game's screens. Each is the name of the screen's
// class; screens are opened, hidden and ordered only by these through
// UIManager, and their template is "UIPrefab\" + identifier.
#include <string_view>
#include <vector>

namespace pawtrove {

struct UITagType {
    static constexpr const char* UIPlay = "UIPlay";
    static constexpr const char* UIFailed = "UIFailed";
    static constexpr const char* UICompleted = "UICompleted";
    static constexpr const char* UIFirstLoad = "UIFirstLoad";
    static constexpr const char* UILanguage = "UILanguage";
    static constexpr const char* UISetting = "UISetting";
    static constexpr const char* UIRate = "UIRate";
    static constexpr const char* UIExit = "UIExit";
    static constexpr const char* UIPrivateTip = "UIPrivateTip";
    static constexpr const char* UINoNetwork = "UINoNetwork";
    static constexpr const char* UIUnlock = "UIUnlock";
    static constexpr const char* UIUnlockTip = "UIUnlockTip";
    static constexpr const char* UILackKey = "UILackKey";
    static constexpr const char* UIMaxKeyTip = "UIMaxKeyTip";
    static constexpr const char* UISixRandomChest = "UISixRandomChest";
    static constexpr const char* UIIdleLand = "UIIdleLand";
    static constexpr const char* UINurturanceLoad = "UINurturanceLoad";
    static constexpr const char* UIGoZooTip = "UIGoZooTip";
    static constexpr const char* UILackPet = "UILackPet";
    static constexpr const char* UIMoreCoins = "UIMoreCoins";
    static constexpr const char* UICoinShop = "UICoinShop";
    static constexpr const char* UILackCoinTip = "UILackCoinTip";
    static constexpr const char* UIRank = "UIRank";
    static constexpr const char* UINickname = "UINickname";
    static constexpr const char* UISaveFailed = "UISaveFailed";

    // Every identifier above, in that order.
    static const std::vector<std::string_view>& All();
    static bool IsKnown(std::string_view uiTag);
};

}  // namespace pawtrove
