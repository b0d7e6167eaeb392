/*
 * Connects the coin screens and the coin counter to the engine's template loading.
 * RegisterEconomyScreens registers the three screens and ties the "CoinItem" type name to the
 * reader that fills its fields from template data.
 */
#include "game/economy/EconomyScreens.h"

#include <climits>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/CoinItem.h"
#include "game/economy/UICoinShop.h"
#include "game/economy/UILackCoinTip.h"
#include "game/economy/UIMoreCoins.h"

namespace pawtrove {

namespace {

using engine::JsonValue;
using engine::TemplateContext;

void Bad(TemplateContext& ctx, const char* key, const std::string& problem) {
    engine::Resources::LogOnce(ctx.TemplatePath() + ": CoinItem \"" + key + "\" " + problem);
}

void ReadCoinItem(CoinItem& c, const JsonValue& f, TemplateContext& ctx) {
    // An absent key is accepted silently and leaves the member's default of true; only a value of
    // the wrong type is logged.
    if (JsonValue v = f.Get("EnableClick"); v.Exists() && !v.Read(c.EnableClick))
        Bad(ctx, "EnableClick", std::string("is ") + v.TypeName() + ", not a bool; default kept");
    ctx.ResolveNode(f, "CoinBG", c.CoinBG);
    ctx.ResolveComponent<engine::Text>(f, "CoinText", c.CoinText);
}

}  // namespace

// Passes on the saturated balance after the change, which can differ from the old balance plus
// amount.
int32_t AddPlayerCoin(int32_t amount) {
    return PlayerPrefsManager::AddPlayerCoin(amount);
}

void RegisterEconomyScreens() {
    UIMoreCoins::RegisterScreen();
    UICoinShop::RegisterScreen();
    UILackCoinTip::RegisterScreen();
    engine::ComponentRegistry::Register<CoinItem>("CoinItem", ReadCoinItem);
}

}  // namespace pawtrove
