/*
 * Teaches the template loader to fill the collection screen's components from JSON, and registers
 * the screen itself. The cell readers stack: a plant cell runs ReadLevelCell(), which runs
 * ReadCell(), before adding its own two nodes. A field added to ReadCell() therefore reaches all
 * three cell kinds.
 */
#include "game/collection/CollectionScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/collection/UIUnlock.h"
#include "game/collection/UnlockCells.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

using engine::FieldReader;
using engine::JsonValue;
using engine::TemplateContext;

// Takes the base type so that level and plant cells can share it; the reader gets c.TypeName()
// instead of a fixed name because several component types come through here.
void ReadCell(AnimalUnlock& c, const JsonValue& f, TemplateContext& ctx) {
    ctx.ResolveComponent<engine::Image>(f, "RoleIcon", c.RoleIcon);
    ctx.ResolveComponent<engine::Image>(f, "ShadowIcon", c.ShadowIcon);
    FieldReader r(f, ctx, c.TypeName());
    r.Node("SelectedObj", c.SelectedObj);
    r.Node("LockObj", c.LockObj);
    r.Node("UnlockObj", c.UnlockObj);
}

void ReadLevelCell(AnimalUnlockByLevel& c, const JsonValue& f, TemplateContext& ctx) {
    ReadCell(c, f, ctx);
    ctx.ResolveComponent<engine::Image>(f, "ProgressRateImg", c.ProgressRateImg);
    ctx.ResolveComponent<engine::Text>(f, "ProgressRateText", c.ProgressRateText);
}

}  // namespace

void RegisterCollectionScreens() {
    using engine::ComponentRegistry;
    UIScreenRegistry::Register<UIUnlock>(UITagType::UIUnlock);
    ComponentRegistry::Register<UnlockTap>(
        "UnlockTap", [](UnlockTap& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "UnlockTap");
            r.Node("SelectedObj", c.SelectedObj);
            r.Node("ReleaseObj", c.ReleaseObj);
            ctx.ResolveComponent<engine::Text>(f, "UnlockText", c.UnlockText);
        });
    ComponentRegistry::Register<AnimalUnlock>("AnimalUnlock", ReadCell);
    ComponentRegistry::Register<AnimalUnlockByLevel>("AnimalUnlockByLevel", ReadLevelCell);
    ComponentRegistry::Register<PlantUnlock>("PlantUnlock",
                                             [](PlantUnlock& c, const JsonValue& f, TemplateContext& ctx) {
                                                 // Fills the shared cell fields through the base
                                                 // reference; without this call a plant's icons and
                                                 // progress parts would stay unset.
                                                 ReadLevelCell(c, f, ctx);
                                                 FieldReader r(f, ctx, "PlantUnlock");
                                                 r.Node("ProgressObj", c.ProgressObj);
                                                 r.Node("BuyHintObj", c.BuyHintObj);
                                             });
    ComponentRegistry::Register<PlantsGridContent>(
        "PlantsGridContent", [](PlantsGridContent& c, const JsonValue& f, TemplateContext& ctx) {
            // The prefab is read as a plain value, not resolved as a node path like the fields
            // above.
            FieldReader(f, ctx, "PlantsGridContent").Plain("ItemPrefab", c.ItemPrefab);
        });
}

}  // namespace pawtrove
