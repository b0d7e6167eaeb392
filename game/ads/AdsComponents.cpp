/*
 * Tells the template registry how to build the advert components and how to fill their fields from
 * template data. Plain values are read at once, while references to other nodes are looked up in
 * deferred actions, because the tree is not complete when the fields are read. A bad field is
 * reported through Bad and never stops the rest of the component from loading.
 */
#include "game/ads/AdsComponents.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/AppLovinOpenAdMgr.h"
#include "game/ads/DotAnimation.h"
#include "game/ads/RewardAdBtnDotAniMgr.h"
#include "game/ads/RewardAdBtnMgr.h"
#include "game/ads/RewardBase.h"

namespace pawtrove {

namespace {

using engine::JsonValue;
using engine::TemplateContext;

// The message carries template path, component type and key, so the same mistake in two templates
// gives two different texts for LogOnce.
void Bad(TemplateContext& ctx, const char* type, const char* key, const std::string& problem) {
    engine::Resources::LogOnce(ctx.TemplatePath() + ": " + type + " \"" + key + "\" " + problem);
}

// An absent field keeps the default; a mistyped one is named and keeps it too.
void ReadBool(const JsonValue& f, TemplateContext& ctx, const char* type, const char* key, bool& out) {
    JsonValue v = f.Get(key);
    if (!v.Exists()) return;
    if (!v.Read(out)) Bad(ctx, type, key, std::string("is ") + v.TypeName() + ", not a bool; default kept");
}

// A node path whose node carries component T, bound after the tree exists.
template <typename T>
void ResolveComponent(const JsonValue& f, TemplateContext& ctx, const char* type, const char* key,
                      engine::Ref<T>& out) {
    // An absent field and an explicit null both mean "no reference" and pass without a message;
    // only a value that cannot be read as a string is reported.
    JsonValue v = f.Get(key);
    std::string path;
    if (!v.Exists() || v.IsNull()) return;
    if (!v.Read(path)) {
        Bad(ctx, type, key, "is not a node path; left unset");
        return;
    }
    // path is copied because it is a local, but out and ctx are held by reference and type and key
    // as bare pointers, so all four must still be valid when the action runs; the callers pass
    // string literals for the last two.
    ctx.Defer([&out, path, &ctx, type, key] {
        engine::Node* node = ctx.FindNode(path);
        // A path that finds no node and a node that lacks the component end in the same message.
        T* c = node ? node->GetComponent<T>() : nullptr;
        if (c)
            out = c;
        else
            Bad(ctx, type, key, "\"" + path + "\" names no node with the component; left unset");
    });
}

}  // namespace

void RegisterAdsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AdsShowManager>("AdsShowManager");
    ComponentRegistry::Register<AppLovinOpenAdMgr>("AppLovinOpenAdMgr");
    ComponentRegistry::Register<RewardBase>(
        "RewardBase", [](RewardBase& c, const JsonValue& f, TemplateContext& ctx) {
            // The component name is repeated in each call only so that a message names the right
            // type.
            ReadBool(f, ctx, "RewardBase", "IsButtonSelf", c.IsButtonSelf);
        });
    ComponentRegistry::Register<RewardAdBtnMgr>(
        "RewardAdBtnMgr", [](RewardAdBtnMgr& c, const JsonValue& f, TemplateContext& ctx) {
            ReadBool(f, ctx, "RewardAdBtnMgr", "IsButtonSelf", c.IsButtonSelf);
            ReadBool(f, ctx, "RewardAdBtnMgr", "EnableResponse", c.EnableResponse);
            ResolveComponent(f, ctx, "RewardAdBtnMgr", "TimeText", c.TimeText);
            ctx.ResolveNode(f, "WaitTrf", c.WaitTrf);
            ctx.ResolveNode(f, "WatchAdObj", c.WatchAdObj);
        });
    ComponentRegistry::Register<RewardAdBtnDotAniMgr>(
        "RewardAdBtnDotAniMgr", [](RewardAdBtnDotAniMgr& c, const JsonValue& f, TemplateContext& ctx) {
            ReadBool(f, ctx, "RewardAdBtnDotAniMgr", "IsButtonSelf", c.IsButtonSelf);
            ResolveComponent(f, ctx, "RewardAdBtnDotAniMgr", "DotAnimation", c.DotAnimation);
        });
    ComponentRegistry::Register<DotAnimation>(
        "DotAnimation", [](DotAnimation& c, const JsonValue& f, TemplateContext& ctx) {
            JsonValue dots = f.Get("Dots");
            if (!dots.Exists()) return;
            if (!dots.IsArray()) {
                Bad(ctx, "DotAnimation", "Dots", "is not a list of node paths; no dots");
                return;
            }
            // Every slot is made before any path is read, so an entry keeps its place: if the
            // second of three cannot be read, slot 1 stays empty and the others still fill slots 0
            // and 2.
            c.Dots.assign(dots.Size(), engine::Ref<engine::Node>());
            for (size_t i = 0; i < dots.Size(); ++i) {
                std::string path;
                if (!dots[i].Read(path)) {
                    Bad(ctx, "DotAnimation", "Dots",
                        "entry " + std::to_string(i) + " is not a node path; skipped");
                    continue;
                }
                engine::Ref<DotAnimation> self(&c);
                // Holds the component by Ref and the slot by index, and tests the Ref before
                // writing, so the action does nothing if the component is gone by then.
                ctx.Defer([self, i, path, &ctx] {
                    DotAnimation* d = self.Get();
                    if (!d) return;
                    engine::Node* node = ctx.FindNode(path);
                    if (node)
                        d->Dots[i] = node;
                    else
                        Bad(ctx, "DotAnimation", "Dots", "names no node \"" + path + "\"; skipped");
                });
            }
        });
}

}  // namespace pawtrove
