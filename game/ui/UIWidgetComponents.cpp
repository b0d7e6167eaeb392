/*
 * Ties component types to the names that object templates use for them. Each registration pairs a
 * name with a function that gets a component, its JSON fields and the template context, and reads
 * the fields into the component's members through a FieldReader. ReadEnum adds the one case
 * handled here by hand, enumerations that may be written as a number or as a name.
 */
#include "game/ui/UIWidgetComponents.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/ForcedScroll.h"
#include "game/ui/GridContent.h"
#include "game/ui/GridItemBase.h"
#include "game/ui/OnPanelDrag.h"
#include "game/ui/Rotator.h"
#include "game/ui/ScaleLoopAni.h"
#include "game/ui/TipItemAni.h"
#include "game/ui/UIScrollViewY.h"

namespace pawtrove {

namespace {

using engine::FieldReader;
using engine::JsonValue;
using engine::TemplateContext;

// An enumeration given by number or by name.
template <class E>
void ReadEnum(FieldReader& r, const char* key, E& out, engine::EnumNames<E> names) {
    // An absent field leaves out as it was, so the component's own default stands.
    const JsonValue v = r.Fields().Get(key);
    if (v.IsNull()) return;
    if (v.IsString()) {
        r.Enum(key, out, names);
        return;
    }
    // Only values listed in names are accepted, so a number is never cast blindly to E. With no
    // match, out stays unchanged and the problem is reported below.
    int value = 0;
    if (v.Read(value))
        for (const auto& [name, e] : names)
            if (int(e) == value) {
                out = e;
                return;
            }
    // Lists the accepted numbers for the message; for an enumeration with the values 1 and 10 it
    // reads "must be one of 1, 10 or their names".
    std::string known;
    for (const auto& [name, e] : names) known += (known.empty() ? "" : ", ") + std::to_string(int(e));
    r.Problem(key, "must be one of " + known + " or their names");
}

}  // namespace

// The quoted names are what templates contain, so renaming a class or member in C++ must leave
// these strings alone unless the templates change as well.
void RegisterUIWidgetComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CoinAnimation>(
        "CoinAnimation", [](CoinAnimation& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "CoinAnimation");
            // The names accepted in templates are the ones in this list, so a new CostType value
            // cannot be used there until it is added.
            ReadEnum<CostType>(
                r, "AniCostType", c.AniCostType,
                {{"Coin", CostType::Coin}, {"Diamond", CostType::Diamond}, {"Silver", CostType::Silver}});
            r.Plain("ObjCount", c.ObjCount);
        });
    ComponentRegistry::Register<ScaleLoopAni>(
        "ScaleLoopAni", [](ScaleLoopAni& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader(f, ctx, "ScaleLoopAni").Node("TargetTrf", c.TargetTrf);
        });
    ComponentRegistry::Register<TipItemAni>(
        "TipItemAni", [](TipItemAni& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader(f, ctx, "TipItemAni").Number("ScaleSpace", c.ScaleSpace);
        });
    ComponentRegistry::Register<Rotator>("Rotator", [](Rotator& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Rotator");
        r.Vector("direction", c.direction);
        r.Number("speed", c.speed);
    });
    ComponentRegistry::Register<UIScrollViewY>(
        "UIScrollViewY", [](UIScrollViewY& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "UIScrollViewY");
            // ItemSpace and ItemHegiht together form the step between rows. If their sum is not
            // positive, Awake falls back to a fit of one row and SetItemsPosition does nothing.
            r.Number("ItemSpace", c.ItemSpace);
            r.Plain("ItemHegiht", c.ItemHegiht);
            // Only a lower bound: Awake raises the number of rows to what the viewport needs.
            r.Plain("LoadCount", c.LoadCount);
            // Not checked here; Awake looks the name up in UIScrollComponentRegistry, so the row
            // class must be registered by then.
            r.Plain("ClassName", c.ClassName);
        });
    ComponentRegistry::Register<GridContent>(
        "GridContent", [](GridContent& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "GridContent");
            r.Plain("ItemPrefab", c.ItemPrefab);
            ReadEnum<UnlockType>(r, "UnlockType", c.UnlockType,
                                 {{"Level", UnlockType::Level}, {"Coin", UnlockType::Coin}});
        });
    // Has no template fields, so no reading function is given.
    ComponentRegistry::Register<GridItemBase>("GridItemBase");
    ComponentRegistry::Register<ForcedScroll>("ForcedScroll",
                                              [](ForcedScroll& c, const JsonValue& f, TemplateContext& ctx) {
                                                  FieldReader r(f, ctx, "ForcedScroll");
                                                  r.Node("content", c.content);
                                                  r.Number("WIDTH", c.WIDTH);
                                              });
    ComponentRegistry::Register<OnPanelDrag>("OnPanelDrag",
                                             [](OnPanelDrag& c, const JsonValue& f, TemplateContext& ctx) {
                                                 FieldReader(f, ctx, "OnPanelDrag").Node("TarTrf", c.TarTrf);
                                             });
}

}  // namespace pawtrove
