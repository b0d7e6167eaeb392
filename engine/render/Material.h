#pragma once
// How a mesh looks on screen: a Material resource "Materials/..." is a small
// JSON text file a MeshRenderer names beside its mesh:
//
//   {"color": "#FFD27FFF", "texture": "Sprites/Board/Tile", "vertexColors": true,
//    "unlit": false, "transparent": false, "doubleSided": false}
//
// Every member is optional (defaults below). The surface colour of a pixel is
//   color x texture (this material's texture if set, else the model
//   material's base-colour texture, else white)
//         x the model material's baseColor
//         x the vertex colour (when vertexColors, else white)
//         x the MeshRenderer's own colour,
// lit by the scene's lights unless `unlit` (or the model material is unlit).
// `transparent` blends by alpha and skips depth writes; otherwise alpha is
// ignored except for a model material in Mask mode. `doubleSided` (or a
// double-sided model material) turns off back-face culling.
//
// A missing or malformed resource gives the default material (white, lit,
// vertex colours on, opaque, single-sided) and logs one line, once.
// Main thread only: the cache does not lock.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct Material {
    std::string name;     // the resource path it was loaded from, "" for the default
    Color color;          // multiplies everything else; white by default
    std::string texture;  // an Image resource path, "" for none
    bool vertexColors = true;
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;

    // The material of a resource, cached by path; never null (the shared
    // default when the resource is missing or bad).
    static std::shared_ptr<const Material> Load(std::string_view resourcePath);
    // The shared default material.
    static std::shared_ptr<const Material> Default();
    // Parses a material's JSON text. Nothing, with a one-line reason in
    // *error (line and column for a syntax error), when it is not a JSON
    // object or a member has the wrong type or an unreadable colour.
    static std::optional<Material> Parse(std::string_view text, std::string* error = nullptr);
    // The JSON text of a material (what the asset generator writes).
    std::string ToJson() const;
    static void ClearCache();
};

}  // namespace engine
