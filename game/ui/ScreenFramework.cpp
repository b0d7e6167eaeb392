/*
 * Registers the screen components under the type names templates use, with a reader for those that
 * have fields to fill. Plain values are copied from the JSON while the component is being read,
 * whereas node references go through the TemplateContext, which knows the tree being built. A
 * value that cannot be used is reported through Bad and the component keeps its default, so one
 * bad field does not stop the rest from loading.
 */
#include "game/ui/ScreenFramework.h"

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIDepth.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UIPrefabMgr.h"

namespace pawtrove {

namespace {

using engine::JsonValue;
using engine::TemplateContext;

void Bad(const TemplateContext& ctx, const std::string& type, const std::string& key,
         const std::string& problem) {
    engine::Resources::LogOnce(ctx.TemplatePath() + ": " + type + " \"" + key + "\" " + problem);
}

// A field present with the wrong kind keeps its default and is reported.
template <class T>
void ReadField(const JsonValue& f, const TemplateContext& ctx, const char* type, const char* key, T& out) {
    // An absent key reads as null and returns silently, so a template lists only the fields that
    // differ from the defaults.
    const JsonValue v = f.Get(key);
    if (v.IsNull()) return;
    if (!v.Read(out)) Bad(ctx, type, key, std::string("has the wrong kind of value (") + v.TypeName() + ")");
}

void ReadBtnScale(UIButtonAnimation& c, const JsonValue& f, TemplateContext& ctx) {
    const JsonValue v = f.Get("BtnScale");
    if (v.IsNull()) return;
    // The index of a name becomes the enum value, so this order must match BtnScaleType: "Small"
    // at index 2 is BtnScaleType::Small.
    static const char* const kNames[] = {"None", "Big", "Small"};
    // Stays -1 when nothing matches. Names compare case-sensitively, so "big" ends in the range
    // check below, just as the number 3 does.
    int value = -1;
    if (v.IsString()) {
        for (int i = 0; i < 3; ++i)
            if (v.AsString() == kNames[i]) value = i;
    } else {
        v.Read(value);
    }
    if (value < 0 || value > 2) {
        Bad(ctx, "UIButtonAnimation", "BtnScale",
            "must be 0, 1, 2, \"None\", \"Big\" or \"Small\"; Small is used");
        // Leaves BtnScale at its initial value, which is the Small that the message promises.
        return;
    }
    c.BtnScale = static_cast<BtnScaleType>(value);
}

void ReadNodeList(UIAnalysis& c, const JsonValue& f, TemplateContext& ctx) {
    const JsonValue v = f.Get("Component");
    if (v.IsNull()) return;
    if (!v.IsArray()) {
        Bad(ctx, "UIAnalysis", "Component", "must be an array of node paths");
        return;
    }
    std::vector<std::string> paths;
    for (size_t i = 0; i < v.Size(); ++i) {
        std::string path;
        if (!v[i].Read(path)) {
            Bad(ctx, "UIAnalysis", "Component",
                "entry " + std::to_string(i) + " is not a node path; skipped");
            // Only this entry is dropped; the paths after it keep their relative order.
            continue;
        }
        paths.push_back(std::move(path));
    }
    // Bound once the whole tree exists, in list order. Paths start at the
    // panel the analyser sits on, so a pre-placed panel inside a scene
    // template lists its nodes as its own template would; a path from the
    // template's root is accepted too.
    engine::Ref<UIAnalysis> self(&c);
    // The component is held by Ref and looked up again when the step runs, since it may be gone by
    // then. The context is captured by reference, so deferred steps must run while it still
    // exists.
    ctx.Defer([self, paths = std::move(paths), &ctx] {
        UIAnalysis* analysis = self.Get();
        if (!analysis) return;
        engine::Node* panel = analysis->GetNode();
        for (const std::string& path : paths) {
            engine::Node* node = path.empty() || path == "." ? panel : panel->Find(path);
            // Tried only after the search below the panel fails, so a node inside the panel wins
            // over one with the same path from the template's root.
            if (!node) node = ctx.FindNode(path);
            if (node)
                analysis->Component.emplace_back(node);
            else
                Bad(ctx, "UIAnalysis", "Component", "names no node \"" + path + "\"; skipped");
        }
    });
}

}  // namespace

void RegisterScreenFramework() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIManager>(
        "UIManager", [](UIManager& c, const JsonValue& f, TemplateContext& ctx) {
            ReadField(f, ctx, "UIManager", "MultiTouchEnabled", c.MultiTouchEnabled);
            ctx.ResolveNode(f, "Target2DCanvas", c.Target2DCanvas);
            ctx.ResolveNode(f, "ShowCamera", c.ShowCamera);
        });
    ComponentRegistry::Register<UIPrefabMgr>("UIPrefabMgr");
    ComponentRegistry::Register<UIMaskManager>(
        "UIMaskManager", [](UIMaskManager& c, const JsonValue& f, TemplateContext& ctx) {
            ctx.ResolveNode(f, "MaskObj", c.MaskObj);
        });
    // The reader only queues the list, so Component is empty until the deferred step has run, and
    // a PanelAnalysis call before that returns an empty map.
    ComponentRegistry::Register<UIAnalysis>("UIAnalysis", ReadNodeList);
    ComponentRegistry::Register<UIEventManager>("UIEventManager");
    ComponentRegistry::Register<UIButtonAnimation>(
        "UIButtonAnimation", [](UIButtonAnimation& c, const JsonValue& f, TemplateContext& ctx) {
            ReadBtnScale(c, f, ctx);
            ctx.ResolveNode(f, "TarTrf", c.TarTrf);
        });
    ComponentRegistry::Register<UIDepth>("UIDepth", [](UIDepth& c, const JsonValue& f, TemplateContext& ctx) {
        ReadField(f, ctx, "UIDepth", "Order", c.Order);
        ReadField(f, ctx, "UIDepth", "IsUI", c.IsUI);
    });
}

}  // namespace pawtrove
