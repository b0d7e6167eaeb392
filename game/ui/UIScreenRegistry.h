#pragma once
// Which screen class stands behind each UITagType identifier. UIManager
// creates a screen the first time it is shown by asking this registry for
// the factory registered under its identifier.
//
// A screen class registers itself, under the identifier equal to its class
// name, from a registration function that start-up calls:
//     void UIPlay::RegisterScreen() { UIScreenRegistry::Register<UIPlay>(UITagType::UIPlay); }
// (A namespace-scope initialiser in the screen's own .cpp is not enough: the
// game is a static library and the linker drops object files nobody names.)
// Only identifiers of UITagType are accepted. A later registration under the
// same identifier replaces the earlier one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pawtrove {

class UIBase;

class UIScreenRegistry {
  public:
    using Factory = std::function<std::shared_ptr<UIBase>()>;

    template <class T>
    static bool Register(std::string_view uiTag) {
        return Add(uiTag, [] { return std::shared_ptr<UIBase>(std::make_shared<T>()); });
    }
    // False (and one log line) for an identifier that is not in UITagType
    // or an empty factory.
    static bool Add(std::string_view uiTag, Factory factory);
    static bool Has(std::string_view uiTag);
    // A new screen object, or nullptr when no class is registered.
    static std::shared_ptr<UIBase> Create(std::string_view uiTag);
    // Forgets one registration (tests swap screen classes).
    static void Remove(std::string_view uiTag);
    static void Clear();
};

}  // namespace pawtrove
