#pragma once
// Reading what `pawtrove --dump-ui` wrote: a node of a screen's tree by its
// path of names or by name alone, whether it is shown, and its text.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace pawtrove::test::dump {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The node at `path` ("Root/InputName/Text") below `tree`, or null.
inline const nlohmann::json* Find(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* at = &tree;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const nlohmann::json* next = nullptr;
        if (at->contains("children"))
            for (const nlohmann::json& c : (*at)["children"])
                if (c.value("name", "") == part) {
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// The first node named `name` at or below `tree`, depth first, or null.
inline const nlohmann::json* FindByName(const nlohmann::json& tree, const std::string& name) {
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    if (tree.contains("children"))
        for (const nlohmann::json& c : tree["children"])
            if (const nlohmann::json* hit = FindByName(c, name)) return hit;
    return nullptr;
}

// Shown: the node and every node above it (from `tree` down) are active.
inline bool Shown(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* at = &tree;
    if (!at->value("active", false)) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const nlohmann::json* next = nullptr;
        if (at->contains("children"))
            for (const nlohmann::json& c : (*at)["children"])
                if (c.value("name", "") == part) {
                    next = &c;
                    break;
                }
        if (!next || !next->value("active", false)) return false;
        at = next;
    }
    return true;
}

// The node's text, "<none>" when there is no such node or it has none.
inline std::string Text(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* n = Find(tree, path);
    return n && n->contains("text") ? (*n)["text"].get<std::string>() : "<none>";
}

}  // namespace pawtrove::test::dump
