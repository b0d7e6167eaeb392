/*
 * Maps component type names to factories and resolves the node paths that template fields contain.
 * Create looks up a factory and hands it the node, its fields and the context. ResolveNode and
 * ResolvePath check a field at once but postpone the lookup, so a path can name a node that is
 * added later. RunDeferred then performs those lookups and must run while the context and the
 * targets being filled still exist.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Built on first call, so Add also works during static initialisation of other source files.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

// --- TemplateContext -------------------------------------------------------

Node* TemplateContext::FindNode(std::string_view path) const {
    if (!root_) return nullptr;
    if (path.empty() || path == ".") return root_;
    if (Node* n = root_->Find(path)) return n;
    // Authors often start the path with the root's own name.
    const size_t slash = path.find('/');
    // Reached only after the plain lookup fails. With a root named "Body", "Body/Arm" is retried
    // as "Arm", and "Body" alone gives the root.
    if (path.substr(0, slash) != root_->Name()) return nullptr;
    if (slash == std::string_view::npos) return root_;
    return root_->Find(path.substr(slash + 1));
}

// Holds out by reference until the deferred lookup runs, so it must not move or die before then.
// It keeps its old value if the lookup fails.
void TemplateContext::ResolveNode(const JsonValue& fields, std::string_view key, Ref<Node>& out) {
    ResolvePath(fields, key, [&out](Node& node) {
        out = &node;
        return true;
    });
}

void TemplateContext::ResolvePath(const JsonValue& fields, std::string_view key,
                                  std::function<bool(Node&)> bind) {
    const JsonValue value = fields.Get(key);
    if (value.IsNull()) return;
    if (!value.IsString()) {
        Resources::LogOnce(path_ + ": " + Quoted(key) + " must be a node path, not " + value.TypeName());
        return;
    }
    // Path and key are copied into strings because the caller's views may be gone when this runs.
    Defer([this, path = value.AsString(), key = std::string(key), bind = std::move(bind)] {
        Node* node = FindNode(path);
        if (!node) {
            Resources::LogOnce(path_ + ": " + Quoted(key) + " names no node " + Quoted(path));
        } else if (!bind(*node)) {
            Resources::LogOnce(path_ + ": " + Quoted(key) + ": node " + Quoted(path) +
                               " lacks the component it should point at");
        }
    });
}

void TemplateContext::RunDeferred() {
    // Deferred work may defer more; take the list each round.
    while (!deferred_.empty()) {
        // Swapping first keeps the loop valid when a function appends to deferred_; the additions
        // run in the next round.
        std::vector<std::function<void()>> batch;
        batch.swap(deferred_);
        for (auto& fn : batch) fn();
    }
}

// --- ComponentRegistry -----------------------------------------------------

void ComponentRegistry::Add(std::string name, Factory factory) {
    // Adding a name again replaces its earlier factory.
    Factories()[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

Component* ComponentRegistry::Create(std::string_view name, Node& node, const JsonValue& fields,
                                     TemplateContext& ctx) {
    auto it = Factories().find(name);
    if (it == Factories().end() || !it->second) {
        Resources::LogOnce(ctx.TemplatePath() + ": unknown component type " + Quoted(name) + " on node " +
                           Quoted(node.Name()) + " (skipped)");
        return nullptr;
    }
    return it->second(node, fields, ctx);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    names.reserve(Factories().size());
    // Map order makes the result sorted by name.
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace engine
