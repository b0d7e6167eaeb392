#pragma once
// Object templates (prefabs): a node tree with components and their fields,
// kept as a .json resource ("UIPrefab/UIPlay" is UIPrefab/UIPlay.json).
//
// A node:
//   {
//     "name": "UIPlay",              default: the template's file name for
//                                    the root, "Node" for a child
//     "active": true,                default true
//     "tag": "", "layer": 0,
//     "position": [x, y, z],         local; [x, y] keeps z (0, or what a
//                                    nested template gave it)
//     "rotation": [x, y, z],         Euler degrees
//     "scale": [x, y, z] or 1.5,     a number scales all three axes
//     "components": [ {"type": "Image", "enabled": true, ...fields}, ... ],
//     "children": [ node, ... ]      in sibling (draw) order
//   }
// Members starting with "_" are notes for people and are ignored.
//
// A node may instead be an instance of another template:
//   {"template": "UIPrefab/Common/Button", "name": "PlayBtn", "position": [0, -200, 0]}
// The other template's tree is built (its node references resolved inside
// itself), then the members given here override its root: name, active,
// tag, layer and transform replace, "components" and "children" are added
// after its own. The root of a template may itself be such an instance (a
// variant). Instances nest up to kMaxTemplateNesting deep; a template that
// includes itself is refused with a line showing the chain.
//
// Components are created through ComponentRegistry by their "type"; their
// fields are read by the type's registered reader. Node references ("target":
// "Panel/CloseBtn") are bound after the whole tree exists, relative to the
// root of the template that names them (see TemplateContext).
//
// Problems are logged once each, naming the template: a malformed file as
// "<file>: line L, column C: <problem>" (no tree at all), an unknown
// component type (that component is skipped, the rest of the tree builds),
// a member of the wrong kind (its default stays), a missing or cyclic
// nested template (that child is skipped).
#include <memory>
#include <string_view>

#include "engine/core/Node.h"

namespace engine {

class Template {
  public:
    static constexpr int kMaxTemplateNesting = 16;

    // A new, detached node tree built from the template at a resource path,
    // or nullptr (logged) when the template is missing or malformed. The
    // caller adds it to the scene; the components wake up then, with their
    // fields already set.
    static std::unique_ptr<Node> Instantiate(std::string_view path);
    // The same from a JSON text; `sourceName` names it in log lines.
    static std::unique_ptr<Node> InstantiateFromText(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
