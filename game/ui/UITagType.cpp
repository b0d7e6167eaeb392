/*
 * Keeps the screen identifiers in one list, built on the first call and shared afterwards, and
 * tests a string against it by exact comparison. An identifier added to the header must be added
 * here too, or IsKnown answers false for it.
 */
#include "game/ui/UITagType.h"

#include <algorithm>

namespace pawtrove {

const std::vector<std::string_view>& UITagType::All() {
    static const std::vector<std::string_view> all = {
        UIPlay,           UIFailed,     UICompleted,      UIFirstLoad,  UILanguage,  UISetting,   UIRate,
        UIExit,           UIPrivateTip, UINoNetwork,      UIUnlock,     UIUnlockTip, UILackKey,   UIMaxKeyTip,
        UISixRandomChest, UIIdleLand,   UINurturanceLoad, UIGoZooTip,   UILackPet,   UIMoreCoins, UICoinShop,
        UILackCoinTip,    UIRank,       UINickname,       UISaveFailed,
    };
    return all;
}

bool UITagType::IsKnown(std::string_view uiTag) {
    const auto& all = All();
    return std::find(all.begin(), all.end(), uiTag) != all.end();
}

}  // namespace pawtrove
