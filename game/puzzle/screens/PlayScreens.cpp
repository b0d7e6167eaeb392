/*
 * Ties screen tags and template component names to the C++ classes behind them. Screens are
 * registered by tag alone, while each component also brings a function that fills its fields from
 * the template's JSON. Those fields hold paths to other nodes of the same tree, so component
 * lookups are put off through the template context until the tree exists.
 */
#include "game/puzzle/screens/PlayScreens.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/economy/VideoQte.h"
#include "game/puzzle/screens/AnimalRewardInfo.h"
#include "game/puzzle/screens/ClaimByRate.h"
#include "game/puzzle/screens/UICompleted.h"
#include "game/puzzle/screens/UIFailed.h"
#include "game/puzzle/screens/UIPlay.h"
#include "game/ui/UIFirstLoad.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

using engine::JsonValue;
using engine::TemplateContext;

// A component of type T on the node at a path of the template, bound once
// the tree exists; a wrong path or a node without T is logged and left unset.
template <class T>
void ResolveComponentAt(const JsonValue& f, TemplateContext& ctx, const char* type, const char* key,
                        engine::Ref<T>& out) {
    const JsonValue v = f.Get(key);
    // A key that is absent leaves the field unset without a log entry, so leaving a part out is
    // allowed; a value of the wrong kind is logged.
    if (v.IsNull()) return;
    std::string path;
    if (!v.Read(path)) {
        engine::Resources::LogOnce(ctx.TemplatePath() + ": " + type + " \"" + key + "\" is not a node path");
        return;
    }
    // The path is copied because it is a local that is gone when the deferred step runs. The field
    // and the context are held by reference, so both the component and the context must still
    // exist then; type and key are bare pointers, which string literals satisfy.
    ctx.Defer([&out, path, &ctx, type, key] {
        engine::Node* node = ctx.FindNode(path);
        T* c = node ? node->GetComponent<T>() : nullptr;
        if (c)
            out = c;
        else
            engine::Resources::LogOnce(ctx.TemplatePath() + ": " + type + " \"" + key + "\": \"" + path +
                                       "\" names no node with that component");
    });
}

}  // namespace

void RegisterPlayScreens() {
    UIScreenRegistry::Register<UIFirstLoad>(UITagType::UIFirstLoad);
    UIScreenRegistry::Register<UIPlay>(UITagType::UIPlay);
    UIScreenRegistry::Register<UICompleted>(UITagType::UICompleted);
    UIScreenRegistry::Register<UIFailed>(UITagType::UIFailed);

    using engine::ComponentRegistry;
    ComponentRegistry::Register<VideoQte>("VideoQte",
                                          [](VideoQte& c, const JsonValue& f, TemplateContext& ctx) {
                                              ctx.ResolveNode(f, "QTEZhiZhen", c.QTEZhiZhen);
                                              ctx.ResolveNode(f, "StartPoint", c.StartPoint);
                                              ctx.ResolveNode(f, "EndPoint", c.EndPoint);
                                          });
    // The keys must match the template's spelling exactly. ClaimBtn is resolved as a plain node
    // because ClaimByRate attaches its own click handler to it, while the other fields need a
    // particular component.
    ComponentRegistry::Register<ClaimByRate>(
        "ClaimByRate", [](ClaimByRate& c, const JsonValue& f, TemplateContext& ctx) {
            ResolveComponentAt(f, ctx, "ClaimByRate", "VideoRateText", c.VideoRateText);
            ResolveComponentAt(f, ctx, "ClaimByRate", "ClaimRateText", c.ClaimRateText);
            ResolveComponentAt(f, ctx, "ClaimByRate", "RewardAdBtn", c.RewardAdBtn);
            ctx.ResolveNode(f, "ClaimBtn", c.ClaimBtn);
            ResolveComponentAt(f, ctx, "ClaimByRate", "VideoQte", c.VideoQte);
        });
    ComponentRegistry::Register<AnimalRewardInfo>(
        "AnimalRewardInfo", [](AnimalRewardInfo& c, const JsonValue& f, TemplateContext& ctx) {
            ResolveComponentAt(f, ctx, "AnimalRewardInfo", "AnimalBarRate", c.AnimalBarRate);
            ResolveComponentAt(f, ctx, "AnimalRewardInfo", "AnimalBarText", c.AnimalBarText);
            ResolveComponentAt(f, ctx, "AnimalRewardInfo", "AnimalShadow", c.AnimalShadow);
        });
}

}  // namespace pawtrove
