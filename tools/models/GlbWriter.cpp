/*
 * Turns a model's parts into the bytes of a binary glTF file and puts bytes on disk. EncodeGlb
 * walks meshes, nodes, materials and clips in turn, building the JSON description while an Encoder
 * collects the raw numbers. The JSON refers to those numbers only by the accessor indices the
 * Encoder hands back, so the Encoder's lists join the document after the last array has been
 * added. The two halves are then padded and framed as the chunks of one byte vector.
 * WriteFileAtomic knows nothing of the format and takes any bytes.
 */
#include "tools/models/GlbWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/json/Json.h"

namespace models {

namespace {

// The OpenGL enum values that glTF uses for component types and buffer view targets.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Grows the binary data together with the JSON lists that describe it. A call to Accessor adds one
// view and one accessor, so both lists stay the same length and share their indices.
class Encoder {
  public:
    // Appends data as its own 4-byte aligned buffer view; returns an accessor.
    int Accessor(const void* data, size_t bytes, int componentType, const char* type, size_t count,
                 int target, const std::vector<float>* min = nullptr,
                 const std::vector<float>* max = nullptr) {
        while (bin_.size() % 4) bin_.push_back(0);
        engine::JsonWriter view;
        view["buffer"] = 0;
        // Read after the padding and before the insert, so it is where this data starts. Three
        // 16-bit indices take 6 bytes; the next view then starts at 8, while this one's byteLength
        // stays 6.
        view["byteOffset"] = bin_.size();
        view["byteLength"] = bytes;
        // Zero stands for no target: animation keys are neither vertex nor index data, so their
        // views leave the field out.
        if (target) view["target"] = target;
        const auto* p = static_cast<const uint8_t*>(data);
        bin_.insert(bin_.end(), p, p + bytes);
        views_.push_back(view);
        engine::JsonWriter acc;
        acc["bufferView"] = views_.size() - 1;
        acc["componentType"] = componentType;
        acc["count"] = count;
        acc["type"] = type;
        if (min) acc["min"] = *min;
        if (max) acc["max"] = *max;
        accessors_.push_back(acc);
        return int(accessors_.size() - 1);
    }
    std::vector<uint8_t> bin_;
    engine::JsonWriter views_ = engine::JsonWriter::array();
    engine::JsonWriter accessors_ = engine::JsonWriter::array();
};

// Appends v lowest byte first, as GLB requires, whatever the host's byte order: 0x46546C67 comes
// out as 67 6C 54 46, which reads "glTF".
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

// Nodes and materials are written in the model's own order with none skipped, so the indices in
// children, ch.node and p.material go into the file unchanged. Only meshes are renumbered.
std::vector<uint8_t> EncodeGlb(const engine::Model::Parts& model) {
    Encoder enc;
    engine::JsonWriter doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "pawtrove-models"}};
    doc["scene"] = 0;

    engine::JsonWriter meshes = engine::JsonWriter::array();
    // Mesh index by node, -1 for a node without geometry. With an empty root followed by two nodes
    // that have faces, it holds -1, 0, 1.
    std::vector<int> meshOfNode(model.nodes.size(), -1);
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        engine::JsonWriter prims = engine::JsonWriter::array();
        for (const engine::ModelPrimitive& p : model.primitives) {
            if (p.node != int(n) || p.vertices.empty()) continue;
            std::vector<float> pos, nor, col;
            engine::Bounds b;
            for (const engine::ModelVertex& v : p.vertices) {
                pos.insert(pos.end(), {v.position.x, v.position.y, v.position.z});
                nor.insert(nor.end(), {v.normal.x, v.normal.y, v.normal.z});
                col.insert(col.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
                b.Add(v.position);
            }
            // glTF requires min and max on POSITION; they are taken from the very vertices
            // written.
            std::vector<float> mn{b.min.x, b.min.y, b.min.z}, mx{b.max.x, b.max.y, b.max.z};
            engine::JsonWriter attrs;
            attrs["POSITION"] = enc.Accessor(pos.data(), pos.size() * 4, kFloat, "VEC3", p.vertices.size(),
                                             kArrayBuffer, &mn, &mx);
            attrs["NORMAL"] =
                enc.Accessor(nor.data(), nor.size() * 4, kFloat, "VEC3", p.vertices.size(), kArrayBuffer);
            attrs["COLOR_0"] =
                enc.Accessor(col.data(), col.size() * 4, kFloat, "VEC4", p.vertices.size(), kArrayBuffer);
            engine::JsonWriter prim;
            prim["attributes"] = attrs;
            // 65535 vertices have 65534 as their highest index. One vertex more would need index
            // 65535, which glTF reserves as the primitive restart value, so from there on the
            // indices take 32 bits.
            if (p.vertices.size() <= 65535) {
                std::vector<uint16_t> idx(p.indices.begin(), p.indices.end());
                prim["indices"] = enc.Accessor(idx.data(), idx.size() * 2, kUnsignedShort, "SCALAR",
                                               idx.size(), kElementArrayBuffer);
            } else {
                prim["indices"] = enc.Accessor(p.indices.data(), p.indices.size() * 4, kUnsignedInt, "SCALAR",
                                               p.indices.size(), kElementArrayBuffer);
            }
            if (p.material >= 0) prim["material"] = p.material;
            prims.push_back(prim);
        }
        // A glTF mesh must have at least one primitive; the node itself is still written below,
        // just without a mesh.
        if (prims.empty()) continue;
        engine::JsonWriter mesh;
        mesh["name"] = model.nodes[n].name;
        mesh["primitives"] = prims;
        meshOfNode[n] = int(meshes.size());
        meshes.push_back(mesh);
    }

    engine::JsonWriter nodes = engine::JsonWriter::array();
    engine::JsonWriter roots = engine::JsonWriter::array();
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const engine::ModelNode& src = model.nodes[n];
        engine::JsonWriter node;
        node["name"] = src.name;
        if (!src.children.empty()) node["children"] = src.children;
        if (meshOfNode[n] >= 0) node["mesh"] = meshOfNode[n];
        // glTF reads a missing translation as zero, a missing rotation as identity and a missing
        // scale as one, so only values that differ from the engine's defaults are written.
        if (!(src.translation == engine::Vec3{}))
            node["translation"] = {src.translation.x, src.translation.y, src.translation.z};
        if (!(src.rotation == engine::Quat{}))
            node["rotation"] = {src.rotation.x, src.rotation.y, src.rotation.z, src.rotation.w};
        if (!(src.scale == engine::Vec3{1, 1, 1})) node["scale"] = {src.scale.x, src.scale.y, src.scale.z};
        nodes.push_back(node);
        if (src.parent < 0) roots.push_back(n);
    }
    doc["scenes"] = {{{"nodes", roots}}};
    doc["nodes"] = nodes;
    if (!meshes.empty()) doc["meshes"] = meshes;

    engine::JsonWriter materials = engine::JsonWriter::array();
    for (const engine::ModelMaterial& m : model.materials) {
        engine::JsonWriter mat;
        mat["name"] = m.name;
        // glTF takes a missing metallicFactor as 1, which would render the model as metal, so 0
        // has to be spelled out. The base colour multiplies the vertex colours.
        mat["pbrMetallicRoughness"] = {
            {"baseColorFactor", {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a}},
            {"metallicFactor", 0.0},
            {"roughnessFactor", 1.0}};
        if (m.doubleSided) mat["doubleSided"] = true;
        if (m.alphaMode == engine::ModelAlphaMode::Blend) mat["alphaMode"] = "BLEND";
        materials.push_back(mat);
    }
    if (!materials.empty()) doc["materials"] = materials;

    engine::JsonWriter animations = engine::JsonWriter::array();
    for (const engine::AnimationClip& clip : model.clips) {
        engine::JsonWriter samplers = engine::JsonWriter::array(), channels = engine::JsonWriter::array();
        for (const engine::AnimationChannel& ch : clip.channels) {
            const bool rotation = ch.path == engine::AnimationPath::Rotation;
            // The first and last keys serve as min and max, which glTF requires for key times.
            // This relies on a channel having at least one key and on its times ascending.
            std::vector<float> mn{ch.times.front()}, mx{ch.times.back()};
            int input = enc.Accessor(ch.times.data(), ch.times.size() * 4, kFloat, "SCALAR", ch.times.size(),
                                     0, &mn, &mx);
            // The count is in keys, not floats, and has to match the input's: 49 rotation keys
            // hold 196 floats, and 196 / 4 = 49.
            int output = enc.Accessor(ch.values.data(), ch.values.size() * 4, kFloat,
                                      rotation ? "VEC4" : "VEC3", ch.values.size() / (rotation ? 4 : 3), 0);
            const char* interpolation =
                ch.interpolation == engine::AnimationInterpolation::Step ? "STEP" : "LINEAR";
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", interpolation}});
            const char* path = rotation                                  ? "rotation"
                               : ch.path == engine::AnimationPath::Scale ? "scale"
                                                                         : "translation";
            // The sampler was pushed just above, so the last index is this channel's own.
            channels.push_back(
                {{"sampler", samplers.size() - 1}, {"target", {{"node", ch.node}, {"path", path}}}});
        }
        animations.push_back({{"name", clip.name}, {"samplers", samplers}, {"channels", channels}});
    }
    if (!animations.empty()) doc["animations"] = animations;
    doc["accessors"] = enc.accessors_;
    doc["bufferViews"] = enc.views_;
    while (enc.bin_.size() % 4) enc.bin_.push_back(0);
    doc["buffers"] = {{{"byteLength", enc.bin_.size()}}};

    // Chunk lengths must be multiples of four. Spaces after the JSON text keep it valid, and both
    // paddings come before any length is written.
    std::string json = engine::DumpJson(doc);
    while (json.size() % 4) json.push_back(' ');
    std::vector<uint8_t> out;
    Put32(out, 0x46546C67);  // "glTF"
    Put32(out, 2);
    // Total file length: the 12-byte header, then an 8-byte header before each chunk. With 1000
    // bytes of JSON and 600 of data that makes 1628.
    Put32(out, uint32_t(12 + 8 + json.size() + 8 + enc.bin_.size()));
    Put32(out, uint32_t(json.size()));
    Put32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    Put32(out, uint32_t(enc.bin_.size()));
    Put32(out, 0x004E4942);  // "BIN\0"
    out.insert(out.end(), enc.bin_.begin(), enc.bin_.end());
    return out;
}

bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size, std::string* error) {
    std::error_code ec;
    // The result is not examined here: a bare file name has no parent to create, and a directory
    // that could not be made shows up when the file is opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    {
        // The enclosing scope closes the stream, and so flushes it, before the rename. The
        // temporary file lies beside the target, which keeps the rename within one directory.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
        f.write(static_cast<const char*>(bytes), std::streamsize(size));
        if (!f) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    // Sets ec afresh, so an error left by create_directories does not count as a failed rename.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace models
