/*
 * Connects the chest room to the engine's template loading: the screen registers itself, and the
 * item's callback reads each template field into the RandomChestItem member of the same name.
 */
#include "game/chest/ChestScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/chest/RandomChestItem.h"
#include "game/chest/UISixRandomChest.h"

namespace pawtrove {

void RegisterChestScreens() {
    UISixRandomChest::RegisterScreen();
    engine::ComponentRegistry::Register<RandomChestItem>(
        "RandomChestItem", [](RandomChestItem& c, const engine::JsonValue& f, engine::TemplateContext& ctx) {
            engine::FieldReader r(f, ctx, "RandomChestItem");
            // Must differ between the room's chests: two with the same id share one opened flag in
            // RandomChestMgr, so the second would refuse its tap.
            r.Plain("ChestItemId", c.ChestItemId);
            r.Node("ChestBox", c.ChestBox);
            r.Node("GemReward", c.GemReward);
            r.Node("GemCountText", c.GemCountText);
            r.Node("CoinReward", c.CoinReward);
            r.Node("CoinCountText", c.CoinCountText);
            r.Node("RoleReward", c.RoleReward);
            r.Node("RoleIconImg", c.RoleIconImg);
            r.Node("HandTip", c.HandTip);
            r.Node("OpenedBox", c.OpenedBox);
        });
}

}  // namespace pawtrove
