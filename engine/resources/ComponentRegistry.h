#pragma once
// Components are created from object templates by type name. Each type
// registers a factory and a field reader once (at start-up, from the module
// that defines it); the template loader looks them up.
//
//   ComponentRegistry::Register<Image>("Image", [](Image& c, const JsonValue& f, TemplateContext& ctx) {
//       f.Read("color", c.color); ...
//       ctx.ResolveNode(f, "target", c.target);   // a path inside the template, bound after the tree exists
//   });
//
// A later registration under the same name replaces the earlier one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/json/Json.h"

namespace engine {

// Given to field readers while one template is instantiated.
class TemplateContext {
  public:
    TemplateContext(std::string templatePath, Node* root) : path_(std::move(templatePath)), root_(root) {}
    const std::string& TemplatePath() const { return path_; }
    Node* Root() const { return root_; }
    // Runs after the whole node tree of the template exists (to bind node
    // references by path, relative to the template's root).
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // Reads a node path field (e.g. "Panel/CloseBtn") and binds it after the
    // tree is built; an unknown path logs one line naming the template.
    // Paths are relative to the template's root: "" or "." is the root
    // itself, and a leading segment naming the root is accepted too
    // ("Root/CloseBtn" in a template whose root is "Root"). An absent key or
    // null leaves `out` as it was.
    void ResolveNode(const JsonValue& fields, std::string_view key, Ref<Node>& out);
    // The same for a component of type T on the node at the path.
    template <class T>
    void ResolveComponent(const JsonValue& fields, std::string_view key, Ref<T>& out) {
        ResolvePath(fields, key, [&out](Node& node) {
            T* c = node.GetComponent<T>();
            if (c) out = c;
            return c != nullptr;
        });
    }
    // The node at a path as ResolveNode reads it, or nullptr.
    Node* FindNode(std::string_view path) const;
    // Runs and forgets the deferred work, in the order it was deferred.
    void RunDeferred();

  private:
    // Defers binding a path field; `bind` returns false when the node found
    // is not what the field wants.
    void ResolvePath(const JsonValue& fields, std::string_view key, std::function<bool(Node&)> bind);

    std::string path_;
    Node* root_;
    std::vector<std::function<void()>> deferred_;
};

class ComponentRegistry {
  public:
    using Factory = std::function<Component*(Node& node, const JsonValue& fields, TemplateContext& ctx)>;

    template <class T>
    static void Register(std::string name,
                         std::function<void(T&, const JsonValue&, TemplateContext&)> read = {}) {
        Add(std::move(name), [read](Node& node, const JsonValue& fields, TemplateContext& ctx) -> Component* {
            T* c = node.AddComponent<T>();
            if (read) read(*c, fields, ctx);
            return c;
        });
    }
    static void Add(std::string name, Factory factory);
    static bool Has(std::string_view name);
    // Creates the component on the node; nullptr (and one log line naming the
    // template) for an unknown type.
    static Component* Create(std::string_view name, Node& node, const JsonValue& fields,
                             TemplateContext& ctx);
    static std::vector<std::string> Names();
};

}  // namespace engine
