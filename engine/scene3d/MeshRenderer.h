#pragma once
// What a node looks like in 3D: a mesh and a material by resource name, with
// a colour tint. Headless this is data only; the window renderer reads it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    const char* TypeName() const override { return "MeshRenderer"; }

    std::string mesh;      // resource path of the mesh
    std::string material;  // resource path of the material
    Color color{};         // multiplies the material's colour and the vertex colours
    bool castShadows = true;
    bool receiveShadows = true;
    // Drawn in this order among renderers of one camera, lowest first
    // (3D effects placed in front of or behind the screens set it).
    int sortingOrder = 0;
    // Never moves once built: may be merged into a static batch.
    bool isStatic = false;
};

}  // namespace engine
