/*
 * Connects the type name "HideBtn" in object templates to a reader that fills a HideBtn from its
 * JSON fields. The group reference is handed to the template context at once, while the node paths
 * are first collected and then looked up in a deferred step. Bad entries are logged and skipped,
 * so one of them does not cost the button its other nodes.
 */
#include "game/platform/PlatformComponents.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/platform/HideBtn.h"

namespace pawtrove {

namespace {

void ReadHideBtn(HideBtn& c, const engine::JsonValue& f, engine::TemplateContext& ctx) {
    ctx.ResolveComponent<engine::CanvasGroup>(f, "RootGroup", c.RootGroup);
    const engine::JsonValue list = f.Get("OtherObjs");
    if (list.IsNull()) return;
    if (!list.IsArray()) {
        engine::Resources::LogOnce(ctx.TemplatePath() +
                                   ": HideBtn \"OtherObjs\" must be an array of node paths");
        return;
    }
    std::vector<std::string> paths;
    for (size_t i = 0; i < list.Size(); ++i) {
        std::string path;
        if (list[i].Read(path))
            paths.push_back(std::move(path));
        else
            engine::Resources::LogOnce(ctx.TemplatePath() + ": HideBtn \"OtherObjs\" entry " +
                                       std::to_string(i) + " is not a node path; skipped");
    }
    // Bound once the whole tree exists, in list order.
    engine::Ref<HideBtn> self(&c);
    // The button is held through a Ref and checked again, since it may be gone by the time this
    // runs. ctx is captured by reference, so the deferred work has to run while the context still
    // exists.
    ctx.Defer([self, paths = std::move(paths), &ctx] {
        HideBtn* button = self.Get();
        if (!button) return;
        for (const std::string& path : paths) {
            if (engine::Node* node = ctx.FindNode(path))
                button->OtherObjs.emplace_back(node);
            else
                engine::Resources::LogOnce(ctx.TemplatePath() + ": HideBtn \"OtherObjs\" names no node \"" +
                                           path + "\"; skipped");
        }
    });
}

}  // namespace

void RegisterPlatformComponents() {
    engine::ComponentRegistry::Register<HideBtn>("HideBtn", ReadHideBtn);
}

}  // namespace pawtrove
