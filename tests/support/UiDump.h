#pragma once
// Reading what the game dumped (`--dump-ui`, a script's `dump`, or an
// in-process Application::BuildDump): the screen stack, a node of a screen's
// tree by its path of names or by name alone, whether it is shown, its text,
// and the board's cells; and the record files a run leaves (one JSON object
// a line). The tree readers take either JSON type (an in-process dump is
// ordered).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawtrove::test::dump {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The dump file at `path`; a run that did not write it fails the test and
// reads as an empty object.
template <class Json = nlohmann::json>
Json Read(const std::string& path) {
    const std::string text = Slurp(path);
    if (text.empty()) {
        ADD_FAILURE() << "no dump " << path;
        return Json::object();
    }
    return Json::parse(text);
}

// Every line of a record file (analytics.jsonl, ads.jsonl), blank ones left out.
inline std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(Slurp(path));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The screen on top of the dump's stack, "" for none.
template <class Json>
std::string Top(const Json& dump) {
    auto stack = dump.find("ui_stack");
    return stack != dump.end() && stack->is_array() && !stack->empty()
               ? (*stack)[0].template get<std::string>()
               : "";
}

template <class Json>
bool OnStack(const Json& dump, const std::string& tag) {
    if (auto stack = dump.find("ui_stack"); stack != dump.end())
        for (const Json& t : *stack)
            if (t == tag) return true;
    return false;
}

// A screen's dumped tree; an empty object when the dump has no such screen.
template <class Json>
const Json& Screen(const Json& dump, const std::string& tag) {
    static const Json kNone = Json::object();
    auto screens = dump.find("screens");
    if (screens == dump.end()) return kNone;
    auto it = screens->find(tag);
    return it == screens->end() ? kNone : *it;
}

// The child of `node` named `name`, or null.
template <class Json>
const Json* Child(const Json& node, const std::string& name) {
    if (node.is_object() && node.contains("children"))
        for (const Json& c : node["children"])
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The node at `path` ("Root/InputName/Text") below `tree`, or null.
template <class Json>
const Json* Find(const Json& tree, const std::string& path) {
    const Json* at = &tree;
    std::stringstream parts(path);
    for (std::string part; at && std::getline(parts, part, '/');) at = Child(*at, part);
    return at;
}

// The first node named `name` at or below `tree`, depth first, or null.
template <class Json>
const Json* FindByName(const Json& tree, const std::string& name) {
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    if (tree.contains("children"))
        for (const Json& c : tree["children"])
            if (const Json* hit = FindByName(c, name)) return hit;
    return nullptr;
}

// Shown: the node at `path` and every node above it (from `tree` down) are active.
template <class Json>
bool Shown(const Json& tree, const std::string& path) {
    const Json* at = &tree;
    std::stringstream parts(path);
    for (std::string part; at && at->value("active", false) && std::getline(parts, part, '/');)
        at = Child(*at, part);
    return at && at->value("active", false);
}

// Shown, for a node named `name` somewhere below `tree`.
template <class Json>
bool ShownByName(const Json& tree, const std::string& name) {
    if (!tree.is_object() || !tree.value("active", false)) return false;
    if (tree.value("name", "") == name) return true;
    if (tree.contains("children"))
        for (const Json& child : tree["children"])
            if (ShownByName(child, name)) return true;
    return false;
}

// The node named `name` is itself active (whatever its parents are).
template <class Json>
bool ActiveByName(const Json& tree, const std::string& name) {
    const Json* n = FindByName(tree, name);
    return n && n->value("active", false);
}

// The node's own text, "<none>" when there is no such node or it has none.
template <class Json>
std::string TextOf(const Json* node) {
    return node && node->contains("text") ? (*node)["text"].template get<std::string>() : "<none>";
}
template <class Json>
std::string Text(const Json& tree, const std::string& path) {
    return TextOf(Find(tree, path));
}
template <class Json>
std::string TextByName(const Json& tree, const std::string& name) {
    return TextOf(FindByName(tree, name));
}

// The first text at or below the node named `name` (a button's caption is
// often on a child), "<none>" when there is none.
template <class Json>
std::string TextUnder(const Json& tree, const std::string& name) {
    std::vector<const Json*> todo = {FindByName(tree, name)};
    while (!todo.empty()) {
        const Json* at = todo.back();
        todo.pop_back();
        if (!at) continue;
        if (at->contains("text")) return (*at)["text"];
        if (at->contains("children"))
            for (auto it = (*at)["children"].rbegin(); it != (*at)["children"].rend(); ++it)
                todo.push_back(&*it);
    }
    return "<none>";
}

// How many board cells `side` ("animals", "plants") owns; 0 without a board.
template <class Json>
int Owned(const Json& dump, const std::string& side) {
    int n = 0;
    if (auto board = dump.find("board"); board != dump.end() && board->is_object())
        for (const Json& c : (*board)["cells"]) n += c["owner"] == side ? 1 : 0;
    return n;
}

}  // namespace pawtrove::test::dump
