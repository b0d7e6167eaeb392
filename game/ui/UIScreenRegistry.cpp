/*
 * Keeps one process-wide map from screen identifier to the function that builds that screen. Add
 * fills it after checking the name against UITagType, and Create looks a name up and runs its
 * factory on each call, caching nothing. The map has no lock, so calls from different threads must
 * not overlap.
 */
#include "game/ui/UIScreenRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "game/ui/UIBase.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {
// Built on first use, so registration may run before other statics exist. std::less<> lets find
// take a string_view without building a string.
std::map<std::string, UIScreenRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, UIScreenRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

bool UIScreenRegistry::Add(std::string_view uiTag, Factory factory) {
    if (!UITagType::IsKnown(uiTag)) {
        engine::Log::Error("UIScreenRegistry: \"" + std::string(uiTag) +
                           "\" is not a UITagType identifier; not registered");
        return false;
    }
    if (!factory) {
        engine::Log::Error("UIScreenRegistry: empty factory for \"" + std::string(uiTag) +
                           "\"; not registered");
        return false;
    }
    Factories()[std::string(uiTag)] = std::move(factory);
    return true;
}

bool UIScreenRegistry::Has(std::string_view uiTag) {
    return Factories().find(uiTag) != Factories().end();
}

std::shared_ptr<UIBase> UIScreenRegistry::Create(std::string_view uiTag) {
    auto it = Factories().find(uiTag);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

void UIScreenRegistry::Remove(std::string_view uiTag) {
    auto it = Factories().find(uiTag);
    if (it != Factories().end()) Factories().erase(it);
}

void UIScreenRegistry::Clear() {
    Factories().clear();
}

}  // namespace pawtrove
