#pragma once
// A 3D model read from a glTF 2.0 file (a Model resource, .glb or .gltf):
// triangle meshes with per-vertex colours, the materials they name, the node
// hierarchy and named animation clips. CPU data only; the window backend
// uploads it to the GPU and draws it.
//
// Models may come from an artist, so a file is checked before anything is
// read from it: accessors must lie inside their buffers, indices inside the
// vertex range, and component types must be the ones glTF allows for each
// attribute. A file failing any check is refused as a whole (Load gives
// null and logs one line naming the file and the problem); nothing is read
// out of bounds.
//
// Layout: every primitive is a triangle list with its own vertex array and
// 32-bit indices. Flat shading is made by unshared vertices (each triangle
// has its own three, all with the face normal), which is how the asset
// generator writes its models; smooth models simply share vertices.
// Positions are in the owning node's space: draw a primitive with
// nodeWorld[primitive.node] from Pose() (times the object's world matrix).
//
// Main thread only: the cache does not lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Png.h"
#include "engine/render/Quat.h"

namespace engine {

// Interleaved, 48 bytes: position(3) normal(3) color(4) uv(2) floats, in
// that order, so the renderer can point attribute arrays at offsetof().
struct ModelVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Color color;  // COLOR_0, or white when the file has none
    Vec2 uv;      // TEXCOORD_0, or 0,0
};
static_assert(sizeof(ModelVertex) == 48, "ModelVertex is uploaded as-is");

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool empty = true;  // no point added yet

    void Add(Vec3 p);
    void Add(const Bounds& b);
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // triangle list, every index < vertices.size()
    int material = -1;              // index into Model::Materials(), -1 for none
    int node = 0;                   // owning node, index into Model::Nodes() (identity if out of range)
    Bounds bounds;                  // of the positions, in the node's space
};

enum class ModelAlphaMode { Opaque, Mask, Blend };

// A glTF material. The template's Material resource (Material.h) is applied
// on top of it; see there for how the two combine.
struct ModelMaterial {
    std::string name;
    Color baseColor;  // baseColorFactor
    // The base-colour texture: decoded pixels when the file embeds or
    // references an image, empty otherwise.
    std::shared_ptr<const ImageRgba> baseColorTexture;
    // For a texture referenced by file name: that file's path, for
    // diagnostics and for renderers that cache textures by path.
    std::string baseColorTexturePath;
    bool doubleSided = false;
    ModelAlphaMode alphaMode = ModelAlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool unlit = false;  // KHR_materials_unlit
};

struct ModelNode {
    std::string name;
    int parent = -1;            // -1 for a root
    std::vector<int> children;  // indices into Model::Nodes()
    // Bind pose, as in the file (a node given by a matrix is decomposed).
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    Mat4 LocalMatrix() const { return ComposeTRS(translation, rotation, scale); }
};

enum class AnimationPath { Translation, Rotation, Scale };
enum class AnimationInterpolation { Linear, Step, CubicSpline };

struct AnimationChannel {
    int node = 0;
    AnimationPath path = AnimationPath::Translation;
    AnimationInterpolation interpolation = AnimationInterpolation::Linear;
    std::vector<float> times;  // ascending key times, seconds
    // Key values, 3 floats a key (4 for rotation, x y z w). CUBICSPLINE keys
    // are stored as their value only (tangents dropped) and play linearly.
    std::vector<float> values;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds: the last key time of any channel
    std::vector<AnimationChannel> channels;
};

class Model {
  public:
    // The model of a Model resource ("Meshes/Animals/Role_01001"), loaded
    // once and cached by resource path. Null (and one log line, once) when
    // the resource is missing or the file is damaged.
    static std::shared_ptr<const Model> Load(std::string_view resourcePath);
    // Reads a .glb/.gltf file directly, uncached and without logging: null
    // with the reason in *error. For tools and tests. Buffers and images a
    // .gltf names must be in the file's folder or below it.
    static std::shared_ptr<const Model> LoadFile(const std::string& filePath, std::string* error = nullptr);
    // Reads a .glb held in memory (no external files). For tests and tools.
    static std::shared_ptr<const Model> LoadGlb(const void* bytes, size_t size, std::string* error = nullptr);
    // Forgets cached models (live shared_ptrs stay valid).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<ModelPrimitive>& Primitives() const { return primitives_; }
    const std::vector<ModelMaterial>& Materials() const { return materials_; }
    // Nodes in an order where every parent comes before its children.
    const std::vector<ModelNode>& Nodes() const { return nodes_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    // Null for an unknown name.
    const AnimationClip* FindClip(std::string_view name) const;
    // Seconds; 0 for an unknown clip.
    float ClipLength(std::string_view name) const;
    // Of every primitive in the bind pose, in model space.
    const Bounds& BindBounds() const { return bounds_; }
    size_t VertexCount() const;
    size_t TriangleCount() const;

    // Each node's model-space matrix (parent chain applied) with the clip
    // sampled at `time` seconds, clamped to [0, length]; looping is the
    // Animator's business. An empty or unknown clip gives the bind pose.
    // nodeWorld is resized to Nodes().size().
    void Pose(std::string_view clip, float time, std::vector<Mat4>& nodeWorld) const;
    void BindPose(std::vector<Mat4>& nodeWorld) const { Pose({}, 0, nodeWorld); }

    // Built by the loader; public so tools can assemble models in memory.
    struct Parts {
        std::string name;
        std::vector<ModelPrimitive> primitives;
        std::vector<ModelMaterial> materials;
        std::vector<ModelNode> nodes;  // parents first
        std::vector<AnimationClip> clips;
    };
    explicit Model(Parts parts);

  private:
    std::string name_;
    std::vector<ModelPrimitive> primitives_;
    std::vector<ModelMaterial> materials_;
    std::vector<ModelNode> nodes_;
    std::vector<AnimationClip> clips_;
    Bounds bounds_;
};

}  // namespace engine
