/*
 * Loads glTF files through tinygltf, checks them, and turns them into immutable models that can be
 * posed by animation clips. LoadFile and LoadGlb both restrict which files tinygltf may open, let
 * it parse, and pass the result to Finish, which runs a Converter and builds the Model from its
 * Parts. The conversion stops at the first problem, which becomes the error text. It also
 * renumbers the nodes so that parents come before children, an order Pose depends on. Load adds a
 * cache by resource path on top of LoadFile.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <unordered_map>

#include <tiny_gltf.h>

#include "engine/core/Globals.h"
#include "engine/resources/Resources.h"

namespace engine {

// The first point replaces both corners, because min and max mean nothing while the box is empty.
void Bounds::Add(Vec3 p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Add(const Bounds& b) {
    // The corners of an empty box are not real points and would stretch this one. For a filled box
    // its two extreme corners are enough.
    if (b.empty) return;
    Add(b.min);
    Add(b.max);
}

namespace {

// Everything the checks found wrong ends up here as one sentence; the first
// problem wins because later ones are usually its consequences.
struct Failure {
    std::string message;
};

// Bytes per component, 0 for a type we do not read. View matches the type against the caller's
// encodings before it uses this size, so the 0 does not reach its stride arithmetic.
int ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// A result of 0 is in none of the count lists the callers pass, so View refuses such an accessor.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;  // matrices are never vertex data we read
    }
}

// A checked window onto an accessor's bytes: every element lies inside its
// buffer view and buffer, so reading element i < count is always in bounds.
struct AccessorView {
    // Points into the tinygltf buffer and owns nothing, so a view must not outlive the parsed
    // file.
    const uint8_t* base = nullptr;
    // Bytes from one element to the next; larger than the element itself when attributes are
    // interleaved.
    size_t stride = 0;
    size_t count = 0;
    int components = 0;
    int componentType = 0;
    bool normalized = false;

    // Component c of element i as a float. The bytes may lie at any alignment, hence memcpy
    // instead of a cast. Normalized integers map to 0..1 or -1..1; the signed ones have one value
    // too many at the low end, so a byte of -128 gives -1.008 and is raised to -1.
    float Float(size_t i, int c) const {
        const uint8_t* p = base + i * stride + size_t(c) * size_t(ComponentSize(componentType));
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, p, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? float(*p) / 255.0f : float(*p);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto v = int8_t(*p);
                return normalized ? std::max(float(v) / 127.0f, -1.0f) : float(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? float(v) / 65535.0f : float(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return float(v);
            }
            default:
                return 0;
        }
    }
    // Meant for views made with the index encodings, which are unsigned 8, 16 and 32 bit; that is
    // why the default case can read four bytes.
    uint32_t Index(size_t i) const {
        const uint8_t* p = base + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }
};

// An allowed (component type, normalized) pair for an attribute.
struct Encoding {
    int componentType;
    bool normalized;
};
constexpr Encoding kFloat{TINYGLTF_COMPONENT_TYPE_FLOAT, false};
constexpr Encoding kUByteNorm{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, true};
constexpr Encoding kUShortNorm{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, true};
constexpr Encoding kByteNorm{TINYGLTF_COMPONENT_TYPE_BYTE, true};
constexpr Encoding kShortNorm{TINYGLTF_COMPONENT_TYPE_SHORT, true};

// Converts one parsed file, once. The steps share newIndex_ and meshCache_, and every check
// reports through Fail, so a false result can be passed straight up to Convert.
class Converter {
  public:
    explicit Converter(const tinygltf::Model& m) : m_(m) {}

    bool Convert(Model::Parts& out, std::string& error);

  private:
    // Keeps the first message and returns false, so that a check can report and leave in one
    // statement.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    bool View(int accessorIndex, const std::string& what, std::initializer_list<int> componentCounts,
              std::initializer_list<Encoding> encodings, AccessorView& out);
    bool ReadFloats(const AccessorView& v, const std::string& what, std::vector<float>& out);
    bool ConvertMaterials(Model::Parts& out);
    bool ConvertNodes(Model::Parts& out);
    bool ConvertMesh(int meshIndex, int node, Model::Parts& out);
    bool ConvertPrimitive(const tinygltf::Primitive& p, const std::string& what, ModelPrimitive& out);
    bool ConvertAnimations(Model::Parts& out);

    // Not owned: the parsed file must outlive the converter and every AccessorView made from it.
    const tinygltf::Model& m_;
    std::string error_;
    std::vector<int> newIndex_;  // file node index -> our node index, -1 when not in the scene
    // Converted primitives by file mesh index, without their final node; ConvertMesh copies them
    // for each node that uses the mesh.
    std::unordered_map<int, std::vector<ModelPrimitive>> meshCache_;
};

// The gate between the file's numbers and raw memory. It checks that the accessor exists, has an
// allowed shape and encoding, is not empty, and lies inside its buffer view, which in turn must
// lie inside its buffer. `out` is written only once all checks have passed, and AccessorView then
// reads without checks of its own.
bool Converter::View(int accessorIndex, const std::string& what, std::initializer_list<int> componentCounts,
                     std::initializer_list<Encoding> encodings, AccessorView& out) {
    if (accessorIndex < 0 || size_t(accessorIndex) >= m_.accessors.size())
        return Fail(what + " names accessor " + std::to_string(accessorIndex) + ", which does not exist");
    const tinygltf::Accessor& a = m_.accessors[size_t(accessorIndex)];
    const std::string name = what + " (accessor " + std::to_string(accessorIndex) + ")";
    if (a.sparse.isSparse) return Fail(name + " is sparse, which is not supported");
    const int components = ComponentCount(a.type);
    if (std::find(componentCounts.begin(), componentCounts.end(), components) == componentCounts.end())
        return Fail(name + " has the wrong element type");
    // The normalized flag must match for integers, where it changes the value, but is ignored for
    // floats, where it has no effect.
    bool encodingOk = false;
    for (const Encoding& e : encodings)
        if (e.componentType == a.componentType &&
            (e.normalized == a.normalized || e.componentType == kFloat.componentType))
            encodingOk = true;
    if (!encodingOk) return Fail(name + " has the wrong component type");
    if (a.count == 0) return Fail(name + " has no elements");
    if (a.bufferView < 0 || size_t(a.bufferView) >= m_.bufferViews.size())
        return Fail(name + " has no valid buffer view");
    const tinygltf::BufferView& bv = m_.bufferViews[size_t(a.bufferView)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= m_.buffers.size()) return Fail(name + " has no valid buffer");
    const tinygltf::Buffer& buffer = m_.buffers[size_t(bv.buffer)];
    const uint64_t bufferSize = buffer.data.size();
    // 64-bit sums of values each far below 2^62: no overflow is possible.
    if (uint64_t(bv.byteOffset) > bufferSize ||
        uint64_t(bv.byteLength) > bufferSize - uint64_t(bv.byteOffset))
        return Fail(name + ": its buffer view runs past the end of the buffer");
    const uint64_t elementSize = uint64_t(components) * uint64_t(ComponentSize(a.componentType));
    // A byteStride of 0 means tightly packed, so the elements follow each other directly.
    const uint64_t stride = bv.byteStride ? uint64_t(bv.byteStride) : elementSize;
    if (stride < elementSize) return Fail(name + " has a stride shorter than its elements");
    // Each element takes at least one byte, so a count above the byte length cannot fit. Refusing
    // it here also keeps the multiplication below small.
    if (uint64_t(a.count) > bv.byteLength) return Fail(name + " runs past the end of its buffer view");
    // The last element needs only its own size, not a full stride. Four float triples of 12 bytes
    // at stride 32 end at 3 * 32 + 12 = 108 bytes, not 128.
    const uint64_t end = uint64_t(a.byteOffset) + stride * (uint64_t(a.count) - 1) + elementSize;
    if (uint64_t(a.byteOffset) > bv.byteLength || end > bv.byteLength)
        return Fail(name + " runs past the end of its buffer view");
    out.base = buffer.data.data() + bv.byteOffset + a.byteOffset;
    out.stride = size_t(stride);
    out.count = a.count;
    out.components = components;
    out.componentType = a.componentType;
    out.normalized = a.normalized;
    return true;
}

// Unpacks a view into a dense array without stride: component c of element i lands at i *
// components + c, so the y of the third VEC3 is at 2 * 3 + 1 = 7. Infinities and NaN are refused
// here because they would spread into bounds, normals and matrices.
bool Converter::ReadFloats(const AccessorView& v, const std::string& what, std::vector<float>& out) {
    out.resize(v.count * size_t(v.components));
    for (size_t i = 0; i < v.count; ++i)
        for (int c = 0; c < v.components; ++c) {
            float f = v.Float(i, c);
            if (!std::isfinite(f)) return Fail(what + " holds a value that is not a finite number");
            out[i * size_t(v.components) + size_t(c)] = f;
        }
    return true;
}

// Pushes one entry for each file material, in file order, because primitives keep the file's
// material index unchanged.
bool Converter::ConvertMaterials(Model::Parts& out) {
    for (size_t i = 0; i < m_.materials.size(); ++i) {
        const tinygltf::Material& src = m_.materials[i];
        ModelMaterial mat;
        mat.name = src.name;
        const auto& f = src.pbrMetallicRoughness.baseColorFactor;
        // Any other length leaves the base colour at the default ModelMaterial gives it.
        if (f.size() == 4) mat.baseColor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
        mat.doubleSided = src.doubleSided;
        if (src.alphaMode == "MASK")
            mat.alphaMode = ModelAlphaMode::Mask;
        else if (src.alphaMode == "BLEND")
            mat.alphaMode = ModelAlphaMode::Blend;
        mat.alphaCutoff = float(src.alphaCutoff);
        mat.unlit = src.extensions.count("KHR_materials_unlit") > 0;
        const int tex = src.pbrMetallicRoughness.baseColorTexture.index;
        // A negative index means no texture. A texture that does not exist fails the load, while
        // one without a usable image only leaves the material untextured.
        if (tex >= 0) {
            if (size_t(tex) >= m_.textures.size())
                return Fail("material " + std::to_string(i) + " names texture " + std::to_string(tex) +
                            ", which does not exist");
            const int source = m_.textures[size_t(tex)].source;
            if (source >= 0 && size_t(source) < m_.images.size()) {
                const tinygltf::Image& img = m_.images[size_t(source)];
                // tinygltf expands 8-bit images to RGBA; anything else we
                // leave untextured rather than guess at its layout.
                if (img.width > 0 && img.height > 0 && img.component == 4 && img.bits == 8 &&
                    img.image.size() == size_t(img.width) * size_t(img.height) * 4) {
                    auto image = std::make_shared<ImageRgba>(img.width, img.height);
                    image->pixels = img.image;
                    mat.baseColorTexture = std::move(image);
                }
                // Only an image in a file of its own has a path worth keeping; a "data:" URI
                // carries the picture itself. The path is kept even when the pixels were not taken
                // over above.
                if (!img.uri.empty() && img.uri.rfind("data:", 0) != 0) mat.baseColorTexturePath = img.uri;
            }
        }
        out.materials.push_back(std::move(mat));
    }
    return true;
}

// Splits a node matrix into translation, rotation and scale. glTF only
// allows matrices that are such a product, so nothing is lost for a valid
// file; a mirrored matrix keeps its flip in the x scale.
void Decompose(const std::vector<double>& mat, ModelNode& node) {
    // glTF stores matrices column by column: the three axes start at 0, 4 and 8, and the
    // translation at 12.
    float m[16];
    for (int i = 0; i < 16; ++i) m[i] = float(mat[size_t(i)]);
    node.translation = {m[12], m[13], m[14]};
    Vec3 cx{m[0], m[1], m[2]}, cy{m[4], m[5], m[6]}, cz{m[8], m[9], m[10]};
    Vec3 s{cx.Length(), cy.Length(), cz.Length()};
    // A negative determinant means the matrix mirrors, which no quaternion can express. Negating
    // the x scale makes the division below flip the x axis as well, and what remains is a pure
    // rotation.
    if (Dot(Cross(cx, cy), cz) < 0) s.x = -s.x;
    node.scale = s;
    // With an axis of length zero the rotation cannot be recovered, and the divisions below would
    // be by zero. The node keeps its default rotation.
    if (s.x == 0 || s.y == 0 || s.z == 0) return;
    cx = cx * (1 / s.x);
    cy = cy * (1 / s.y);
    cz = cz * (1 / s.z);
    // Rotation matrix to quaternion (Shepperd's method, picks the stable branch).
    float r00 = cx.x, r11 = cy.y, r22 = cz.z, trace = r00 + r11 + r22;
    // Each branch divides by four times the component it computes from k, chosen so that this is
    // not near zero. The identity has trace 3, so k = 4 and w = 1. A half turn about x has
    // diagonal 1, -1, -1 and trace -1, so the second branch gives k = 4 and x = 1.
    Quat q;
    if (trace > 0) {
        float k = std::sqrt(trace + 1) * 2;
        q = {(cy.z - cz.y) / k, (cz.x - cx.z) / k, (cx.y - cy.x) / k, k / 4};
    } else if (r00 > r11 && r00 > r22) {
        float k = std::sqrt(1 + r00 - r11 - r22) * 2;
        q = {k / 4, (cy.x + cx.y) / k, (cz.x + cx.z) / k, (cy.z - cz.y) / k};
    } else if (r11 > r22) {
        float k = std::sqrt(1 + r11 - r00 - r22) * 2;
        q = {(cy.x + cx.y) / k, k / 4, (cz.y + cy.z) / k, (cz.x - cx.z) / k};
    } else {
        float k = std::sqrt(1 + r22 - r00 - r11) * 2;
        q = {(cz.x + cx.z) / k, (cz.y + cy.z) / k, k / 4, (cx.y - cy.x) / k};
    }
    // Removes the small length error left by float rounding.
    node.rotation = q.Normalized();
}

// Finds each node's parent, picks the roots of the scene to show, numbers the nodes reachable from
// them, and only then builds nodes and meshes. Nodes outside the scene get no number and do not
// appear in the output.
bool Converter::ConvertNodes(Model::Parts& out) {
    const size_t count = m_.nodes.size();
    newIndex_.assign(count, -1);
    std::vector<int> parentOf(count, -1);
    // glTF lists children only, so the parents are derived here. A second parent is refused, which
    // also catches a child listed twice by the same node.
    for (size_t i = 0; i < count; ++i)
        for (int c : m_.nodes[i].children) {
            if (c < 0 || size_t(c) >= count)
                return Fail("node " + std::to_string(i) + " names child " + std::to_string(c) +
                            ", which does not exist");
            if (parentOf[size_t(c)] >= 0 || size_t(c) == i)
                return Fail("node " + std::to_string(c) + " has more than one parent");
            parentOf[size_t(c)] = int(i);
        }
    std::vector<int> roots;
    // The file's default scene wins, then the first scene. Without a usable scene, every node that
    // has no parent becomes a root.
    int sceneIndex = m_.defaultScene >= 0 ? m_.defaultScene : (m_.scenes.empty() ? -1 : 0);
    if (sceneIndex >= 0 && size_t(sceneIndex) < m_.scenes.size()) {
        for (int n : m_.scenes[size_t(sceneIndex)].nodes) {
            if (n < 0 || size_t(n) >= count)
                return Fail("the scene names node " + std::to_string(n) + ", which does not exist");
            // A child named as a root would be reached a second time through its parent.
            if (parentOf[size_t(n)] >= 0)
                return Fail("the scene names node " + std::to_string(n) + ", a child");
            roots.push_back(n);
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            if (parentOf[i] < 0) roots.push_back(int(i));
    }
    // Breadth first, so every parent precedes its children; a node reached
    // twice would mean a cycle or a root listed twice.
    std::vector<int> order(roots.begin(), roots.end());
    // `order` grows while it is walked, and a node's position in it is its new index. If the only
    // root is 2 and its child is 0, then newIndex_[2] = 0 and newIndex_[0] = 1, while an
    // unconnected node 1 stays at -1.
    for (size_t k = 0; k < order.size(); ++k) {
        const int n = order[k];
        if (newIndex_[size_t(n)] >= 0) return Fail("node " + std::to_string(n) + " is reached twice");
        newIndex_[size_t(n)] = int(k);
        for (int c : m_.nodes[size_t(n)].children) order.push_back(c);
        // Each node may appear only once, so a longer list than there are nodes proves a repeat
        // and stops the list from growing on.
        if (order.size() > count) return Fail("the node hierarchy has a cycle");
    }
    // A separate pass, because children have higher numbers than their parent and all of them must
    // be known before node.children is filled.
    for (size_t k = 0; k < order.size(); ++k) {
        const tinygltf::Node& src = m_.nodes[size_t(order[k])];
        ModelNode node;
        node.name = src.name;
        const int parent = parentOf[size_t(order[k])];
        node.parent = parent >= 0 ? newIndex_[size_t(parent)] : -1;
        for (int c : src.children) node.children.push_back(newIndex_[size_t(c)]);
        // A full matrix takes the place of separate translation, rotation and scale. Of those, a
        // missing one keeps the ModelNode default.
        if (src.matrix.size() == 16) {
            Decompose(src.matrix, node);
        } else {
            if (src.translation.size() == 3)
                node.translation = {float(src.translation[0]), float(src.translation[1]),
                                    float(src.translation[2])};
            if (src.rotation.size() == 4)
                node.rotation = Quat{float(src.rotation[0]), float(src.rotation[1]), float(src.rotation[2]),
                                     float(src.rotation[3])}
                                    .Normalized();
            if (src.scale.size() == 3)
                node.scale = {float(src.scale[0]), float(src.scale[1]), float(src.scale[2])};
        }
        out.nodes.push_back(std::move(node));
    }
    // Meshes are converted only through nodes of the scene, so a broken mesh that no shown node
    // uses does not fail the load.
    for (size_t k = 0; k < order.size(); ++k) {
        const int mesh = m_.nodes[size_t(order[k])].mesh;
        if (mesh < 0) continue;
        if (size_t(mesh) >= m_.meshes.size())
            return Fail("node " + std::to_string(order[k]) + " names mesh " + std::to_string(mesh) +
                        ", which does not exist");
        if (!ConvertMesh(mesh, int(k), out)) return false;
    }
    return true;
}

// Converts a mesh the first time a node names it and adds a copy of its primitives for each such
// node. Two nodes sharing one mesh thus give two sets of primitives that differ only in `node`.
bool Converter::ConvertMesh(int meshIndex, int node, Model::Parts& out) {
    auto it = meshCache_.find(meshIndex);
    if (it == meshCache_.end()) {
        std::vector<ModelPrimitive> prims;
        const tinygltf::Mesh& mesh = m_.meshes[size_t(meshIndex)];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            ModelPrimitive prim;
            const std::string what = "mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p);
            if (!ConvertPrimitive(mesh.primitives[p], what, prim)) return false;
            // Points and lines come back from ConvertPrimitive without indices, as do strips and
            // fans of fewer than three; none of them has anything to draw.
            if (!prim.indices.empty()) prims.push_back(std::move(prim));
        }
        it = meshCache_.emplace(meshIndex, std::move(prims)).first;
    }
    // Copied by value on purpose: the copy is moved into the output while the cached one stays
    // whole for the next node.
    for (ModelPrimitive prim : it->second) {
        prim.node = node;
        out.primitives.push_back(std::move(prim));
    }
    return true;
}

// Reads the attributes into flat arrays, brings the indices into the form of a plain triangle
// list, and then builds the vertices. Points and lines succeed with an empty result, which
// ConvertMesh drops. A mode of -1 is treated as plain triangles.
bool Converter::ConvertPrimitive(const tinygltf::Primitive& p, const std::string& what, ModelPrimitive& out) {
    // Points and lines have no place in this game's scenes.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
        p.mode != TINYGLTF_MODE_TRIANGLE_FAN && p.mode != -1)
        return true;
    if (p.material >= 0 && size_t(p.material) >= m_.materials.size())
        return Fail(what + " names material " + std::to_string(p.material) + ", which does not exist");
    // Negative when the primitive names no material.
    out.material = p.material;

    // Gives -1 for an attribute the primitive does not have.
    auto attribute = [&](const char* name) {
        auto a = p.attributes.find(name);
        return a == p.attributes.end() ? -1 : a->second;
    };
    const int posIndex = attribute("POSITION");
    if (posIndex < 0) return Fail(what + " has no POSITION");
    AccessorView pos;
    std::vector<float> positions;
    if (!View(posIndex, what + " POSITION", {3}, {kFloat}, pos) ||
        !ReadFloats(pos, what + " POSITION", positions))
        return false;
    const size_t vertexCount = pos.count;

    // An absent attribute is a success that leaves `components` at 0, and the vertex builder below
    // takes 0 as "not there". A present one must match the positions in number, since one index
    // reads all the arrays.
    auto optional = [&](const char* name, std::initializer_list<int> counts,
                        std::initializer_list<Encoding> enc, std::vector<float>& values, int& components) {
        const int index = attribute(name);
        if (index < 0) return true;
        AccessorView v;
        const std::string label = what + " " + name;
        if (!View(index, label, counts, enc, v) || !ReadFloats(v, label, values)) return false;
        if (v.count != vertexCount)
            return Fail(label + " has " + std::to_string(v.count) + " elements for " +
                        std::to_string(vertexCount) + " positions");
        components = v.components;
        return true;
    };
    std::vector<float> normals, colors, uvs;
    int normalComps = 0, colorComps = 0, uvComps = 0;
    if (!optional("NORMAL", {3}, {kFloat}, normals, normalComps)) return false;
    if (!optional("COLOR_0", {3, 4}, {kFloat, kUByteNorm, kUShortNorm}, colors, colorComps)) return false;
    if (!optional("TEXCOORD_0", {2}, {kFloat, kUByteNorm, kUShortNorm}, uvs, uvComps)) return false;

    std::vector<uint32_t> indices;
    if (p.indices >= 0) {
        AccessorView iv;
        const Encoding kU8{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, false};
        const Encoding kU16{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, false};
        const Encoding kU32{TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, false};
        if (!View(p.indices, what + " indices", {1}, {kU8, kU16, kU32}, iv)) return false;
        indices.resize(iv.count);
        for (size_t i = 0; i < iv.count; ++i) {
            indices[i] = iv.Index(i);
            // The vertex builder uses these values as array positions without another check, so a
            // bad index has to stop here.
            if (indices[i] >= vertexCount)
                return Fail(what + " index " + std::to_string(indices[i]) + " is out of range (" +
                            std::to_string(vertexCount) + " vertices)");
        }
    } else {
        // Without an index accessor the vertices are used in order, as 0, 1, 2 and so on, and the
        // code below needs no second path.
        indices.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) indices[i] = uint32_t(i);
    }
    if (p.mode == TINYGLTF_MODE_TRIANGLE_STRIP || p.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        std::vector<uint32_t> list;
        // Each index from the third on closes one triangle. Indices 0 1 2 3 give (0,1,2) and
        // (0,2,3) as a fan, and (0,1,2) and (2,1,3) as a strip. Every second strip triangle swaps
        // its first two corners, as its winding would otherwise be reversed and back-face culling
        // would hide it.
        for (size_t i = 2; i < indices.size(); ++i) {
            if (p.mode == TINYGLTF_MODE_TRIANGLE_FAN)
                list.insert(list.end(), {indices[0], indices[i - 1], indices[i]});
            else if (i % 2 == 0)
                list.insert(list.end(), {indices[i - 2], indices[i - 1], indices[i]});
            else
                list.insert(list.end(), {indices[i - 1], indices[i - 2], indices[i]});
        }
        indices = std::move(list);
    } else if (indices.size() % 3 != 0) {
        return Fail(what + " has " + std::to_string(indices.size()) + " indices, not whole triangles");
    }

    // Gathers vertex i from the flat arrays. An attribute that is absent leaves the ModelVertex
    // default, and a colour of three components gets alpha 1.
    auto vertex = [&](size_t i) {
        ModelVertex v;
        v.position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
        if (normalComps) v.normal = {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
        if (colorComps) {
            const float* c = &colors[i * size_t(colorComps)];
            v.color = {c[0], c[1], c[2], colorComps == 4 ? c[3] : 1.0f};
        }
        if (uvComps) v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
        return v;
    };
    // With normals in the file, vertices stay shared between triangles and the indices can be used
    // as they are.
    if (normalComps) {
        out.vertices.reserve(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) out.vertices.push_back(vertex(i));
        out.indices = std::move(indices);
    } else {
        // No normals: glTF asks for flat shading, which needs every triangle
        // to have vertices of its own carrying the face normal.
        out.vertices.reserve(indices.size());
        // Sharing is given up: a cube of 8 positions and 36 indices becomes 36 vertices. The cross
        // product follows the winding, so counter-clockwise corners give a normal towards the
        // viewer.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            ModelVertex a = vertex(indices[t]), b = vertex(indices[t + 1]), c = vertex(indices[t + 2]);
            Vec3 n = Normalized(Cross(b.position - a.position, c.position - a.position));
            a.normal = b.normal = c.normal = n;
            for (const ModelVertex& v : {a, b, c}) {
                out.indices.push_back(uint32_t(out.vertices.size()));
                out.vertices.push_back(v);
            }
        }
    }
    // In the mesh's own space; the Model constructor applies the node transforms.
    for (const ModelVertex& v : out.vertices) out.bounds.Add(v.position);
    return true;
}

// Needs the node numbers from ConvertNodes to translate channel targets. Channels that move
// something we do not show are skipped, while malformed ones fail the whole file.
bool Converter::ConvertAnimations(Model::Parts& out) {
    for (size_t a = 0; a < m_.animations.size(); ++a) {
        const tinygltf::Animation& src = m_.animations[a];
        AnimationClip clip;
        // An unnamed clip is named by its position, so the first clip in the file becomes
        // "animation0" and can still be found by name.
        clip.name = src.name.empty() ? "animation" + std::to_string(a) : src.name;
        const std::string what = "animation \"" + clip.name + "\"";
        for (size_t c = 0; c < src.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = src.channels[c];
            const std::string label = what + " channel " + std::to_string(c);
            AnimationChannel channel;
            if (ch.target_path == "translation")
                channel.path = AnimationPath::Translation;
            else if (ch.target_path == "rotation")
                channel.path = AnimationPath::Rotation;
            else if (ch.target_path == "scale")
                channel.path = AnimationPath::Scale;
            else
                continue;  // morph weights: we have no morph targets
            if (ch.target_node < 0 || size_t(ch.target_node) >= m_.nodes.size())
                return Fail(label + " targets node " + std::to_string(ch.target_node) +
                            ", which does not exist");
            // From here on the channel uses our numbering, the one Pose indexes by.
            channel.node = newIndex_[size_t(ch.target_node)];
            if (channel.node < 0) continue;  // a node outside the scene we show
            if (ch.sampler < 0 || size_t(ch.sampler) >= src.samplers.size())
                return Fail(label + " names sampler " + std::to_string(ch.sampler) +
                            ", which does not exist");
            const tinygltf::AnimationSampler& s = src.samplers[size_t(ch.sampler)];
            if (s.interpolation.empty() || s.interpolation == "LINEAR")
                channel.interpolation = AnimationInterpolation::Linear;
            else if (s.interpolation == "STEP")
                channel.interpolation = AnimationInterpolation::Step;
            else if (s.interpolation == "CUBICSPLINE")
                channel.interpolation = AnimationInterpolation::CubicSpline;
            else
                return Fail(label + " has unknown interpolation \"" + s.interpolation + "\"");

            AccessorView in, outView;
            if (!View(s.input, label + " input", {1}, {kFloat}, in) ||
                !ReadFloats(in, label + " input", channel.times))
                return false;
            // Sample searches the times with upper_bound, which needs them sorted. Equal
            // neighbours are allowed.
            for (size_t k = 1; k < channel.times.size(); ++k)
                if (channel.times[k] < channel.times[k - 1])
                    return Fail(label + " has key times out of order");
            // front() has an element to return because View refuses an accessor without any.
            if (channel.times.front() < 0) return Fail(label + " has a negative key time");
            const bool rotation = channel.path == AnimationPath::Rotation;
            // Floats per key: a quaternion has four, a translation or scale three.
            const int width = rotation ? 4 : 3;
            std::vector<float> values;
            if (rotation) {
                if (!View(s.output, label + " output", {4},
                          {kFloat, kByteNorm, kUByteNorm, kShortNorm, kUShortNorm}, outView))
                    return false;
            } else if (!View(s.output, label + " output", {3}, {kFloat}, outView)) {
                return false;
            }
            if (!ReadFloats(outView, label + " output", values)) return false;
            const bool cubic = channel.interpolation == AnimationInterpolation::CubicSpline;
            // A cubic spline stores three elements for each key, so 5 keys need 15 values, while
            // the other modes need 5.
            const size_t expected = channel.times.size() * (cubic ? 3 : 1);
            if (outView.count != expected)
                return Fail(label + " has " + std::to_string(outView.count) + " values for " +
                            std::to_string(channel.times.size()) + " keys");
            if (cubic) {
                // Keep the middle (value) element of each in-tangent, value,
                // out-tangent triple; the tangents only shape the curve.
                channel.values.reserve(channel.times.size() * size_t(width));
                // The value of key k is element k * 3 + 1. For key 1 of a translation that is
                // element 4, the floats 12 to 14.
                for (size_t k = 0; k < channel.times.size(); ++k)
                    for (int j = 0; j < width; ++j)
                        channel.values.push_back(values[(k * 3 + 1) * size_t(width) + size_t(j)]);
            } else {
                channel.values = std::move(values);
            }
            // A clip lasts until the latest last key of its channels: channels ending at 1.5 and 2
            // seconds give 2.
            clip.length = std::max(clip.length, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        out.clips.push_back(std::move(clip));
    }
    return true;
}

// The order matters: ConvertAnimations reads the numbering ConvertNodes makes. After a failure
// `out` may be partly filled, and Finish then discards it.
bool Converter::Convert(Model::Parts& out, std::string& error) {
    const bool ok = ConvertMaterials(out) && ConvertNodes(out) && ConvertAnimations(out);
    if (!ok) error = error_.empty() ? "the file could not be read" : error_;
    return ok;
}

// The common end of LoadFile and LoadGlb: turns either a failed parse or a failed conversion into
// a null model with a reason, and a good one into a Model. `error` may be null.
std::shared_ptr<const Model> Finish(bool loaded, tinygltf::Model& gltf, const std::string& loadError,
                                    std::string name, std::string* error) {
    std::string why;
    if (!loaded) {
        why = loadError.empty() ? "not a readable glTF file" : loadError;
        // tinygltf ends its messages with a newline; one line is what we log.
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
        std::replace(why.begin(), why.end(), '\n', ' ');
        if (error) *error = why;
        return nullptr;
    }
    Model::Parts parts;
    parts.name = std::move(name);
    Converter converter(gltf);
    if (!converter.Convert(parts, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return std::make_shared<const Model>(std::move(parts));
}

// Ignores case in `s` only, so the suffix has to be given in lower case: "Tile.GLTF" ends with
// ".gltf".
bool EndsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// External buffers and images a .gltf names must lie in its own folder (or
// below): a model file must not make us read anything else on the disk. A
// .glb read from memory has no folder and may name no files at all.
struct FileScope {
    std::string folder;  // "" refuses every file
};

// Decides on the text of the path alone. With folder "/a/m", "/a/m/tex/x.png" passes,
// "/a/mesh/x.png" fails because no slash follows the folder, and "/a/m/../x.png" fails on its ".."
// segment. The length test comes first so that the character after the folder exists.
bool InScope(const std::string& path, void* user) {
    const std::string& folder = static_cast<FileScope*>(user)->folder;
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        path[folder.size()] != '/')
        return false;
    // No ".." segment anywhere after the folder.
    const std::string rest = "/" + path.substr(folder.size() + 1) + "/";
    return rest.find("/../") == std::string::npos && rest.find('\\') == std::string::npos;
}

// Replaces tinygltf's file access with callbacks that ask InScope first. The loader keeps a
// pointer to `scope`, so the scope must live until loading is done.
void ScopeFiles(tinygltf::TinyGLTF& loader, FileScope& scope) {
    tinygltf::FsCallbacks fs;
    fs.FileExists = [](const std::string& path, void* user) {
        return InScope(path, user) && tinygltf::FileExists(path, nullptr);
    };
    // Returned unchanged, so the path InScope judges is the same one that is opened.
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path,
                          void* user) {
        if (!InScope(path, user)) {
            if (err) *err += "refused to read " + path + ", outside the model's folder";
            return false;
        }
        return tinygltf::ReadWholeFile(out, err, path, nullptr);
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "models are never written while loading";
        return false;
    };
    fs.user_data = &scope;
    loader.SetFsCallbacks(fs);
}

std::unordered_map<std::string, std::shared_ptr<const Model>>& Cache() {
    // By resource name; a reset forgets it with the resource roots it was read from.
    static Global<std::unordered_map<std::string, std::shared_ptr<const Model>>> cache{"engine::Model cache"};
    return *cache;
}

}  // namespace

Model::Model(Parts parts)
    : name_(std::move(parts.name)),
      primitives_(std::move(parts.primitives)),
      materials_(std::move(parts.materials)),
      nodes_(std::move(parts.nodes)),
      clips_(std::move(parts.clips)) {
    // By now the parts have been moved into the members, so the code below reads those and no
    // longer `parts`.
    std::vector<Mat4> world;
    BindPose(world);
    for (const ModelPrimitive& p : primitives_) {
        if (p.bounds.empty) continue;
        const Mat4& m = (p.node >= 0 && size_t(p.node) < world.size()) ? world[size_t(p.node)] : Mat4{};
        // The three low bits of `corner` pick min or max for x, y and z: corner 5, binary 101, is
        // max x, min y, max z. All eight are transformed because a rotation can make any of them
        // the outermost. The box encloses the rest pose but may be looser than the mesh.
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 c{(corner & 1) ? p.bounds.max.x : p.bounds.min.x,
                   (corner & 2) ? p.bounds.max.y : p.bounds.min.y,
                   (corner & 4) ? p.bounds.max.z : p.bounds.min.z};
            bounds_.Add(m.TransformPoint(c));
        }
    }
}

// The path is made absolute and its ".." parts are resolved first, because InScope compares paths
// as text and refuses any ".." after the folder. If that fails, the name is used as given.
std::shared_ptr<const Model> Model::LoadFile(const std::string& fileName, std::string* error) {
    std::error_code ec;
    std::string filePath = std::filesystem::absolute(fileName, ec).lexically_normal().string();
    if (ec) filePath = fileName;
    tinygltf::TinyGLTF loader;
    FileScope scope;
    // Without a slash the folder stays empty, and InScope then refuses every file.
    if (auto slash = filePath.find_last_of('/'); slash != std::string::npos)
        scope.folder = filePath.substr(0, slash);
    ScopeFiles(loader, scope);
    tinygltf::Model gltf;
    std::string err, warn;
    // The extension alone decides: ".gltf" is read as JSON text, everything else as binary.
    bool loaded = EndsWith(filePath, ".gltf") ? loader.LoadASCIIFromFile(&gltf, &err, &warn, filePath)
                                              : loader.LoadBinaryFromFile(&gltf, &err, &warn, filePath);
    return Finish(loaded, gltf, err, filePath, error);
}

std::shared_ptr<const Model> Model::LoadGlb(const void* bytes, size_t size, std::string* error) {
    // tinygltf takes the size as an unsigned int, and the cast below would silently cut a larger
    // one down.
    if (size > std::numeric_limits<unsigned int>::max()) {
        if (error) *error = "the file is too large";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    FileScope scope;  // no folder: a .glb in memory must be self-contained
    ScopeFiles(loader, scope);
    tinygltf::Model gltf;
    std::string err, warn;
    bool loaded = loader.LoadBinaryFromMemory(&gltf, &err, &warn, static_cast<const unsigned char*>(bytes),
                                              static_cast<unsigned int>(size), "");
    return Finish(loaded, gltf, err, "memory", error);
}

std::shared_ptr<const Model> Model::Load(std::string_view resourcePath) {
    auto normalized = Resources::NormalizePath(resourcePath);
    if (!normalized) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(*normalized); it != cache.end()) return it->second;
    std::shared_ptr<const Model> model;
    if (auto file = Resources::ModelPath(*normalized)) {
        std::string error;
        model = LoadFile(*file, &error);
        if (!model) Resources::LogOnce("Model " + *file + ": " + error);
    }
    // A null is stored as well, so a broken file is not parsed again on each request until the
    // cache is cleared.
    cache.emplace(*normalized, model);
    return model;
}

// Models already handed out live on through their shared pointers; only the next Load reads the
// file again.
void Model::ClearCache() {
    Cache().clear();
}

// Returns the first match if names repeat. The pointer leads into this model and is valid only as
// long as the model is.
const AnimationClip* Model::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

// An unknown clip gives 0, the same as a clip whose only keys are at time 0.
float Model::ClipLength(std::string_view name) const {
    const AnimationClip* c = FindClip(name);
    return c ? c->length : 0.0f;
}

// Counts what is stored: a mesh used by two nodes counts twice, and flat-shaded triangles count
// three vertices each.
size_t Model::VertexCount() const {
    size_t n = 0;
    for (const ModelPrimitive& p : primitives_) n += p.vertices.size();
    return n;
}

size_t Model::TriangleCount() const {
    size_t n = 0;
    for (const ModelPrimitive& p : primitives_) n += p.indices.size() / 3;
    return n;
}

namespace {

// One node's local transform while a pose is being built. It starts as the rest pose, and each
// channel overwrites a single part.
struct NodeTRS {
    Vec3 t;
    Quat r;
    Vec3 s;
};

// Writes the channel's value at `time` into the one part of `trs` it drives. Before the first key
// and after the last, that key's value holds. Cubic splines are blended like linear ones, as
// ConvertAnimations kept only their key values.
void Sample(const AnimationChannel& ch, float time, NodeTRS& trs) {
    const std::vector<float>& times = ch.times;
    if (times.empty()) return;
    const size_t width = ch.path == AnimationPath::Rotation ? 4 : 3;
    // One value per key is expected for every interpolation, since cubic triples were already
    // reduced to their middle element.
    if (ch.values.size() < times.size() * width) return;
    size_t k0 = 0, k1 = 0;
    float u = 0;
    if (time <= times.front()) {
        k0 = k1 = 0;
    } else if (time >= times.back()) {
        k0 = k1 = times.size() - 1;
    } else {
        // The first key later than `time`, which here lies strictly between the first and last
        // key, so k0 and k1 are both valid. With keys at 0, 1 and 2, time 1.5 gives k1 = 2, k0 = 1
        // and u = 0.5. Of several keys at the same time, the last becomes k0.
        k1 = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
        k0 = k1 - 1;
        const float span = times[k1] - times[k0];
        u = span > 0 ? (time - times[k0]) / span : 0;
        // A step holds the earlier key until the next one is reached.
        if (ch.interpolation == AnimationInterpolation::Step) u = 0;
    }
    const float* a = &ch.values[k0 * width];
    const float* b = &ch.values[k1 * width];
    // Stored quaternions may be slightly off unit length, for example after packing into bytes, so
    // both are normalized before the blend.
    if (ch.path == AnimationPath::Rotation) {
        trs.r =
            Slerp(Quat{a[0], a[1], a[2], a[3]}.Normalized(), Quat{b[0], b[1], b[2], b[3]}.Normalized(), u);
        return;
    }
    Vec3 v = Lerp(Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]}, u);
    if (ch.path == AnimationPath::Translation)
        trs.t = v;
    else
        trs.s = v;
}

}  // namespace

// Starts from the rest pose, lets the clip's channels overwrite what they drive, and multiplies
// down the hierarchy. An empty or unknown clip name gives the rest pose.
void Model::Pose(std::string_view clip, float time, std::vector<Mat4>& nodeWorld) const {
    std::vector<NodeTRS> local(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i)
        local[i] = {nodes_[i].translation, nodes_[i].rotation, nodes_[i].scale};
    if (const AnimationClip* c = clip.empty() ? nullptr : FindClip(clip)) {
        // Time does not wrap here: past the end the last pose holds, so a looping caller has to
        // wrap it first. NaN and infinities count as 0.
        const float t = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, c->length);
        for (const AnimationChannel& ch : c->channels)
            if (ch.node >= 0 && size_t(ch.node) < local.size()) Sample(ch, t, local[size_t(ch.node)]);
    }
    nodeWorld.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Mat4 m = ComposeTRS(local[i].t, local[i].r, local[i].s);
        const int parent = nodes_[i].parent;
        // One forward pass is enough because ConvertNodes puts parents first, so the parent's
        // world matrix is already final. A parent index that is not lower than the node's own
        // would read an unfinished matrix, and such a node is treated as a root.
        nodeWorld[i] = (parent >= 0 && size_t(parent) < i) ? nodeWorld[size_t(parent)] * m : m;
    }
}

}  // namespace engine
