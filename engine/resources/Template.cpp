/*
 * Turns a JSON description into a detached node tree. Both entry points obtain a document and pass
 * it to a Builder, which recurses: Build makes a root, Apply fills a node from the members
 * present, and AddChild and Instance descend into children and nested templates. The whole
 * recursion shares chain_, the open template paths, to stop cycles and excess depth. Each Build
 * has its own TemplateContext and runs its deferred work last, so a nested tree is finished before
 * the naming node's overrides reach it. A bad member is logged and passed over, while a bad root
 * or document yields nullptr.
 */
#include "engine/resources/Template.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string LastSegment(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A value as it appears in an error line, cut short when long.
std::string Shown(const JsonValue& value) {
    std::string text = value.Dump();
    if (text.size() > 40) {
        // Leaves room for the dots: 37 bytes plus three make 40. If byte 37 continues a UTF-8
        // character that began at byte 36, the cut moves back to 36 and that character is dropped
        // whole.
        size_t cut = 37;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        text = text.substr(0, cut) + "...";
    }
    return text;
}

// Has to list each member that Apply or its callers read, or Apply reports a valid key as unknown.
// "template" is here although Build and AddChild handle it before Apply runs.
constexpr std::string_view kNodeMembers[] = {"name",     "active", "tag",        "layer",    "position",
                                             "rotation", "scale",  "components", "children", "template"};

// Reads [x, y, z] or [x, y] (z stays), or, when allowed, one number for all
// three axes. False for anything else, leaving `out` alone.
bool ReadVec3(const JsonValue& value, bool allowScalar, Vec3& out) {
    if (allowScalar && value.IsNumber()) {
        float f = 0;
        if (!value.Read(f)) return false;
        out = {f, f, f};
        return true;
    }
    if (!value.IsArray() || (value.Size() != 2 && value.Size() != 3)) return false;
    // Starting from `out` lets z survive a two-element array: (0, 0, 5) with [1, 2] becomes (1, 2,
    // 5). Writing back only after all elements are read keeps a half-bad array from changing
    // anything.
    float c[3] = {out.x, out.y, out.z};
    for (size_t i = 0; i < value.Size(); ++i)
        if (!value[i].Read(c[i])) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

// Builds the trees of one Instantiate call, remembering which templates are
// being built so that a template that includes itself is caught.
class Builder {
  public:
    explicit Builder(std::string top) { chain_.push_back(std::move(top)); }

    std::unique_ptr<Node> Build(const JsonValue& doc, const std::string& source, std::string defaultName) {
        if (!doc.IsObject()) {
            Resources::LogOnce(source + ": a template must be a JSON object, not " + doc.TypeName());
            return nullptr;
        }
        std::unique_ptr<Node> root;
        if (doc.Has("template")) {
            // A variant root: the named tree is built first and `doc` is applied over it.
            // `defaultName` goes unused here, so the root keeps the nested template's name unless
            // `doc` gives one.
            root = Instance(doc, source);
            if (!root) return nullptr;
        } else {
            root = std::make_unique<Node>(std::move(defaultName));
        }
        TemplateContext ctx(source, root.get());
        Apply(*root, doc, ctx);
        // Has to follow Apply, since only then are all the children attached under `root`, where
        // references can find them.
        ctx.RunDeferred();
        return root;
    }

  private:
    // The tree of the template a {"template": ...} node names, or nullptr (logged).
    std::unique_ptr<Node> Instance(const JsonValue& desc, const std::string& source) {
        const JsonValue ref = desc.Get("template");
        if (!ref.IsString()) {
            Resources::LogOnce(source + ": \"template\" must be a resource path, not " + ref.TypeName());
            return nullptr;
        }
        std::optional<std::string> path = Resources::NormalizePath(ref.AsString());
        if (!path) return nullptr;
        // chain_ runs from the outermost template to the one being built. If A includes B and B
        // names A again, the line shows A -> B -> A.
        if (std::find(chain_.begin(), chain_.end(), *path) != chain_.end()) {
            std::string chain;
            for (const auto& p : chain_) chain += p + " -> ";
            Resources::LogOnce(source + ": template " + Quoted(*path) + " includes itself (" + chain + *path +
                               ")");
            return nullptr;
        }
        // The top template counts too: with a limit of 16, it and 15 nested ones can be open at
        // once.
        if (int(chain_.size()) >= Template::kMaxTemplateNesting) {
            Resources::LogOnce(source + ": templates nested more than " +
                               std::to_string(Template::kMaxTemplateNesting) + " deep at " + Quoted(*path));
            return nullptr;
        }
        std::optional<std::string> file = Resources::FilePath(*path, ResourceKind::Text);
        if (!file || !file->ends_with(".json")) {
            Resources::LogOnce(source + ": no template " + Quoted(*path) +
                               " (no .json file under the resource root)");
            return nullptr;
        }
        std::optional<JsonValue> doc =
            Resources::LoadJson(*path);  // a malformed file is reported by the loader
        if (!doc) return nullptr;
        // The path is on the chain only while its tree is being built, so two sibling buttons made
        // from one template are not taken for a cycle. A return added between the push and the pop
        // would break this.
        chain_.push_back(*path);
        std::unique_ptr<Node> node = Build(*doc, *path, LastSegment(*path));
        chain_.pop_back();
        return node;
    }

    // Serves both fresh nodes and instances: an absent member is left untouched, so an instance
    // keeps what its own template set. The name is set first because later log lines quote the
    // node's current name.
    void Apply(Node& node, const JsonValue& desc, TemplateContext& ctx) {
        const std::string& source = ctx.TemplatePath();
        auto bad = [&](std::string_view key, std::string_view want) {
            Resources::LogOnce(source + ": node " + Quoted(node.Name()) + ": " + Quoted(key) + " must be " +
                               std::string(want) + ", not " + Shown(desc.Get(key)));
        };

        if (desc.Has("name")) {
            std::string name;
            if (desc.Read("name", name))
                node.SetName(std::move(name));
            else
                bad("name", "a text");
        }
        if (desc.Has("active")) {
            bool active = true;
            if (desc.Read("active", active))
                node.SetActive(active);
            else
                bad("active", "true or false");
        }
        if (desc.Has("tag") && !desc.Read("tag", node.tag)) bad("tag", "a text");
        if (desc.Has("layer") && !desc.Read("layer", node.layer)) bad("layer", "a whole number");
        if (desc.Has("position") && !ReadVec3(desc.Get("position"), false, node.localPosition))
            bad("position", "[x, y, z]");
        if (desc.Has("rotation") && !ReadVec3(desc.Get("rotation"), false, node.localEuler))
            bad("rotation", "[x, y, z]");
        if (desc.Has("scale") && !ReadVec3(desc.Get("scale"), true, node.localScale))
            bad("scale", "[x, y, z] or a number");

        if (desc.Has("components")) {
            const JsonValue list = desc.Get("components");
            if (!list.IsArray()) bad("components", "an array");
            // A non-array has been reported by now; the IsArray test keeps the loop from walking
            // it, whatever Size() says.
            for (size_t i = 0; i < list.Size() && list.IsArray(); ++i) AddComponent(node, list[i], ctx);
        }
        if (desc.Has("children")) {
            const JsonValue list = desc.Get("children");
            if (!list.IsArray()) bad("children", "an array");
            for (size_t i = 0; i < list.Size() && list.IsArray(); ++i) AddChild(node, list[i], ctx);
        }

        for (std::string_view key : desc.Keys()) {
            if (key.starts_with('_')) continue;
            if (std::find(std::begin(kNodeMembers), std::end(kNodeMembers), key) != std::end(kNodeMembers))
                continue;
            Resources::LogOnce(source + ": node " + Quoted(node.Name()) + ": unknown member " + Quoted(key) +
                               " (ignored)");
        }
    }

    void AddComponent(Node& node, const JsonValue& entry, TemplateContext& ctx) {
        const std::string& source = ctx.TemplatePath();
        std::string type;
        if (!entry.IsObject() || !entry.Read("type", type) || type.empty()) {
            Resources::LogOnce(source + ": node " + Quoted(node.Name()) +
                               ": a component must be an object with a \"type\" (skipped)");
            return;
        }
        Component* component = ComponentRegistry::Create(type, node, entry, ctx);
        // A component that could not be created is skipped and the node goes on building. Without
        // an "enabled" member the component keeps the state it was created with.
        if (!component || !entry.Has("enabled")) return;
        bool enabled = true;
        if (entry.Read("enabled", enabled))
            component->SetEnabled(enabled);
        else
            Resources::LogOnce(source + ": node " + Quoted(node.Name()) + ": component " + Quoted(type) +
                               ": \"enabled\" must be true or false");
    }

    void AddChild(Node& parent, const JsonValue& entry, TemplateContext& ctx) {
        const std::string& source = ctx.TemplatePath();
        if (!entry.IsObject()) {
            Resources::LogOnce(source + ": node " + Quoted(parent.Name()) +
                               ": a child must be an object, not " + entry.TypeName() + " (skipped)");
            return;
        }
        std::unique_ptr<Node> child;
        if (entry.Has("template")) {
            child = Instance(entry, source);
            if (!child) return;
        } else {
            child = std::make_unique<Node>("Node");
        }
        // Uses the outer context even for an instance: log lines about these overrides name the
        // template holding `entry`, and components added here get the outer tree's context,
        // because the nested tree's deferred work has already run.
        Apply(*child, entry, ctx);
        parent.AddChild(std::move(child));
    }

    std::vector<std::string> chain_;
};

}  // namespace

std::unique_ptr<Node> Template::Instantiate(std::string_view path) {
    std::optional<std::string> normalized = Resources::NormalizePath(path);
    if (!normalized) return nullptr;
    std::optional<std::string> file = Resources::FilePath(*normalized, ResourceKind::Text);
    if (normalized->empty() || !file || !file->ends_with(".json")) {
        Resources::LogOnce("Resources: missing template " + Quoted(*normalized) + " (no .json file under " +
                           Paths::AssetsDirsText() + ")");
        return nullptr;
    }
    std::optional<JsonValue> doc =
        Resources::LoadJson(*normalized);  // a malformed file is reported by the loader
    if (!doc) return nullptr;
    // The chain starts with the normalised path, the form Instance compares, so a template that
    // names itself is caught at its first nesting.
    Builder builder(*normalized);
    return builder.Build(*doc, *normalized, LastSegment(*normalized));
}

std::unique_ptr<Node> Template::InstantiateFromText(std::string_view text, std::string_view sourceName) {
    JsonError err;
    std::optional<JsonValue> doc = ParseJson(text, &err);
    if (!doc) {
        Resources::LogOnce(err.ToString(sourceName));
        return nullptr;
    }
    const std::string source(sourceName);
    // The source name stands in for a path: it opens the chain, labels log lines, and its last
    // segment is the root's default name, so "tests/Panel" gives "Panel".
    Builder builder(source);
    return builder.Build(*doc, source, LastSegment(source));
}

}  // namespace engine
