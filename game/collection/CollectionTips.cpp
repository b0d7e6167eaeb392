/*
 * Ties three pop-up screens to their tags and teaches the template loader to fill a
 * RandomChestBtn, so that screens can be found by tag and the key indicator by its component name.
 */
#include "game/collection/CollectionTips.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/chest/RandomChestBtn.h"
#include "game/collection/UILackKey.h"
#include "game/collection/UIMaxKeyTip.h"
#include "game/collection/UIUnlockTip.h"
#include "game/ui/UIScreenRegistry.h"

namespace pawtrove {

void RegisterCollectionTips() {
    UIScreenRegistry::Register<UIUnlockTip>(UITagType::UIUnlockTip);
    UIScreenRegistry::Register<UILackKey>(UITagType::UILackKey);
    UIScreenRegistry::Register<UIMaxKeyTip>(UITagType::UIMaxKeyTip);
    engine::ComponentRegistry::Register<RandomChestBtn>(
        "RandomChestBtn", [](RandomChestBtn& c, const engine::JsonValue& f, engine::TemplateContext& ctx) {
            // The strings are the field names templates use, so renaming one here means changing
            // those templates too.
            ctx.ResolveNode(f, "Root", c.Root);
            ctx.ResolveNode(f, "GrayKeyContent", c.GrayKeyContent);
            ctx.ResolveNode(f, "LightKeyContent", c.LightKeyContent);
        });
}

}  // namespace pawtrove
