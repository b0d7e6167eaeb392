#include "engine/backends/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/backends/sdl/GlCanvas.h"
#include "engine/backends/sdl/GlProgram.h"
#include "engine/backends/sdl/GlTextureCache.h"
#include "engine/backends/sdl/ParticleSimulator.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/resources/Resources.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

namespace {

constexpr int kInstanceFloats = 20;  // model matrix, tint
constexpr int kMaxLights = 4;
// A model drawn smaller than this on screen (its bounding sphere across, in
// pixels) draws its far cut, "<mesh>_LOD1", when there is one: on a board
// seen whole the pieces are a couple of dozen pixels and the board cut's
// facets are finer than the pixels that show them.
constexpr float kFarCutPixels = 48;
constexpr const char* kFarCutSuffix = "_LOD1";
// Under this the farthest cut, "<mesh>_LOD2", when there is one: the full
// 15 x 15 board's pieces (28-39 px) are hundreds of animated parts whose
// vertices Mesa transforms and bins on the main thread. The whole board
// falls under it, so its pieces are not split between two cuts (which
// would split their instanced draws too).
constexpr float kFarthestCutPixels = 40;
constexpr const char* kFarthestCutSuffix = "_LOD2";

// Faceted parts are drawn with shared vertices and a flat colour: each
// triangle takes its face's light and colour from its last (provoking)
// vertex, so a corner shared by several faces is shaded once instead of once
// per face. Smooth models (an artist's, with shared normals) interpolate.
const char* kFlatPrefix = "#version 330 core\n#define COLOR_QUALIFIER flat\n";
const char* kSmoothPrefix = "#version 330 core\n#define COLOR_QUALIFIER\n";

// Lighting runs per vertex: the models are faceted (every face has its own
// vertices carrying the face normal), so per-vertex light of a face is the
// per-pixel light, and on a software rasteriser the fragment stage is where
// the time goes. Soft, friendly light: diffuse wrapped past the terminator
// so shadowed sides stay readable, a warm sky term over the scene's ambient.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform int uVertexColors;
uniform vec4 uColor;
uniform int uUnlit;
uniform int uTransparent;
uniform float uAlphaCutoff;
uniform vec3 uAmbient;
uniform vec3 uWarm;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
COLOR_QUALIFIER out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
    vec4 base = uColor * (uVertexColors != 0 ? aColor : vec4(1.0)) * iTint;
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        // The inverse transpose of a translate-rotate-scale matrix is the
        // matrix itself with each axis divided by its squared length.
        vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
        vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-12))));
        vec3 light = uAmbient + uWarm * (0.6 + 0.4 * n.y);
        for (int i = 0; i < uLightCount; ++i) {
            float d = dot(n, -uLightDir[i]);
            light += uLightColor[i] * clamp((d + 0.35) / 1.35, 0.0, 1.0) * 0.7;
        }
        c *= light;
    }
    // Alpha matters to blended and to masked materials only.
    vColor = vec4(c, uTransparent != 0 || uAlphaCutoff >= 0.0 ? base.a : 1.0);
    vUv = aUv;
}
)";

// Untextured, opaque or blended: the colour is all worked out per vertex.
const char* kMeshFragmentPlain = R"(
COLOR_QUALIFIER in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A base-colour texture and the alpha cutoff of masked materials. Lit
// colour times texture is the same as lighting the textured colour.
const char* kMeshFragmentTextured = R"(
COLOR_QUALIFIER in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
uniform int uTransparent;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    float a = vColor.a * t.a;
    if (uAlphaCutoff >= 0.0 && a < uAlphaCutoff) discard;
    fragColor = vec4(vColor.rgb * t.rgb, uTransparent != 0 ? a : 1.0);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << unsigned(layer)) : 0u;
}

// A unit cube centred on the origin, flat-shaded, white: what a missing
// mesh draws as.
std::shared_ptr<const Model> PlaceholderCube() {
    Model::Parts parts;
    parts.name = "placeholder-cube";
    ModelNode cubeNode;
    cubeNode.name = "cube";
    parts.nodes.push_back(cubeNode);
    ModelPrimitive prim;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Cross(n, u);
        uint32_t base = uint32_t(prim.vertices.size());
        const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& k : s) {
            ModelVertex mv;
            mv.position = (n + u * k[0] + v * k[1]) * 0.5f;
            mv.normal = n;
            mv.uv = {k[0] * 0.5f + 0.5f, k[1] * 0.5f + 0.5f};
            prim.vertices.push_back(mv);
            prim.bounds.Add(mv.position);
        }
        prim.indices.insert(prim.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    parts.primitives.push_back(std::move(prim));
    return std::make_shared<Model>(std::move(parts));
}

// Normal matrix rows for a model matrix, as the shader computes it.
Mat4 NormalMatrix(const Mat4& m) {
    Mat4 inv = m.Inverse();
    Mat4 t;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) t.m[c * 4 + r] = inv.m[r * 4 + c];
    return t;
}

void PutInstance(float* out, const Mat4& m, Color tint) {
    std::copy(m.m, m.m + 16, out);
    out[16] = tint.r;
    out[17] = tint.g;
    out[18] = tint.b;
    out[19] = tint.a;
}

// Makes a vertex array with its own buffer holding the vertices, laid out
// as the mesh shader reads them (position, normal, colour, uv at 0..3). The
// array is left bound, so a caller may add its index buffer to it.
void UploadModelVertices(const std::vector<ModelVertex>& vertices, GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(ModelVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
}

// True when every triangle's three corners carry the same normal and
// colour: a faceted part, which may share its corners between faces.
bool IsFaceted(const ModelPrimitive& prim) {
    if (prim.indices.size() % 3 != 0) return false;
    for (size_t t = 0; t < prim.indices.size(); t += 3) {
        const ModelVertex& a = prim.vertices[prim.indices[t]];
        for (size_t k = 1; k < 3; ++k) {
            const ModelVertex& b = prim.vertices[prim.indices[t + k]];
            if (!(a.normal == b.normal) || !(a.color == b.color)) return false;
        }
    }
    return true;
}

// Re-indexes a faceted part for flat shading from the provoking (last)
// vertex: every triangle gets one vertex of its own, holding its normal and
// colour, and ends on it; its other two corners reuse any vertex at the same
// position and uv. A closed low-poly mesh drops from three vertices a
// triangle to about one, and the vertex stage is shaded that much less.
void ShareFacetedCorners(const ModelPrimitive& prim, std::vector<ModelVertex>& vertices,
                         std::vector<uint32_t>& indices) {
    struct Key {
        float x, y, z, u, v;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = 1469598103934665603ull;
            for (float f : {k.x, k.y, k.z, k.u, k.v}) {
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                h = (h ^ bits) * 1099511628211ull;
            }
            return h;
        }
    };
    auto keyOf = [](const ModelVertex& v) {
        return Key{v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y};
    };
    std::unordered_map<Key, uint32_t, KeyHash> at;
    at.reserve(prim.indices.size());
    vertices.clear();
    indices.clear();
    vertices.reserve(prim.indices.size() / 3 + 16);
    indices.reserve(prim.indices.size());
    for (size_t t = 0; t < prim.indices.size(); t += 3) {
        const uint32_t corner[3] = {prim.indices[t], prim.indices[t + 1], prim.indices[t + 2]};
        // Prefer a corner no vertex stands on yet as the provoking one, so
        // that it also serves its neighbours.
        int lead = 2;
        for (int k = 0; k < 3; ++k)
            if (!at.count(keyOf(prim.vertices[corner[k]]))) {
                lead = k;
                break;
            }
        const uint32_t own = uint32_t(vertices.size());
        vertices.push_back(prim.vertices[corner[lead]]);
        at.try_emplace(keyOf(vertices.back()), own);
        // Rotating the corners keeps the winding.
        for (int step = 1; step <= 2; ++step) {
            const ModelVertex& v = prim.vertices[corner[(lead + step) % 3]];
            auto [it, fresh] = at.try_emplace(keyOf(v), uint32_t(vertices.size()));
            if (fresh) vertices.push_back(v);
            indices.push_back(it->second);
        }
        indices.push_back(own);
    }
}

}  // namespace

// One variant of the mesh shader and where its uniforms are. The camera's
// uniforms (view, lights) are set on a variant when it is first used for a
// camera, so switching variants mid-camera costs only the switch.
struct GlRenderer::MeshShader {
    GlProgram program;
    GLint viewProj = -1, color = -1, tex = -1, unlit = -1, vertexColors = -1, transparent = -1,
          alphaCutoff = -1, ambient = -1, warm = -1, lightCount = -1, lightDir = -1, lightColor = -1;
    unsigned cameraStamp = 0;  // the camera pass whose uniforms it holds

    bool Build(const char* name, bool textured, bool flat) {
        const std::string prefix = flat ? kFlatPrefix : kSmoothPrefix;
        const std::string vs = prefix + kMeshVertex;
        const std::string fs = prefix + (textured ? kMeshFragmentTextured : kMeshFragmentPlain);
        if (!program.Build(name, vs.c_str(), fs.c_str())) return false;
        viewProj = program.Uniform("uViewProj");
        color = program.Uniform("uColor");
        tex = program.Uniform("uTex");
        unlit = program.Uniform("uUnlit");
        vertexColors = program.Uniform("uVertexColors");
        transparent = program.Uniform("uTransparent");
        alphaCutoff = program.Uniform("uAlphaCutoff");
        ambient = program.Uniform("uAmbient");
        warm = program.Uniform("uWarm");
        lightCount = program.Uniform("uLightCount");
        lightDir = program.Uniform("uLightDir");
        lightColor = program.Uniform("uLightColor");
        return true;
    }
};

struct GlRenderer::GpuPart {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int material = -1;
    int node = 0;
    bool flat = false;  // faceted, corners shared (see ShareFacetedCorners)
};

struct GlRenderer::GpuModel {
    std::shared_ptr<const Model> model;
    std::vector<GpuPart> parts;
    std::vector<Mat4> bindPose;
    bool anyBlend = false;
    GpuModel* farCut = nullptr;       // same nodes and clips, fewer facets; null when there is none
    GpuModel* farthestCut = nullptr;  // the same again, fewer still, for the smallest size
    float radius = 0;                 // of the bind pose's bounding sphere, model space
    ~GpuModel() {
        for (GpuPart& p : parts) {
            glDeleteBuffers(1, &p.vbo);
            glDeleteBuffers(1, &p.ibo);
            glDeleteVertexArrays(1, &p.vao);
        }
    }
};

struct GlRenderer::Item {
    GpuModel* model = nullptr;
    GpuModel* drawn = nullptr;  // model or its far cut, chosen per camera
    std::shared_ptr<const Material> material;
    Mat4 world;
    Color tint;
    int sortingOrder = 0;
    bool transparent = false;
    uint32_t layerBit = 0;
    int pose = -1;  // index into poses, -1: the model's bind pose
    float depth = 0;
};

struct GlRenderer::StaticBatch {
    struct Entry {
        const ObjectLife* life;
        std::string mesh, material;
        Color color;
        int layer;
        bool operator==(const Entry&) const = default;
    };
    struct Group {
        std::shared_ptr<const Material> material;
        std::shared_ptr<const Model> model;  // keeps modelMaterial alive
        const ModelMaterial* modelMaterial = nullptr;
        uint32_t layerBit = 0;
        bool flat = true;  // every part merged in is faceted: drawn from shared corners
        unsigned vao = 0, vbo = 0, ibo = 0;
        int vertexCount = 0;                // or, when flat, the index count
        std::vector<ModelVertex> vertices;  // while building
    };
    std::vector<Entry> signature;
    std::vector<Group> groups;
    std::vector<Ref<MeshRenderer>> pending;  // this frame's static renderers
    ~StaticBatch() { Release(); }
    void Release() {
        for (Group& g : groups) {
            if (g.vbo) glDeleteBuffers(1, &g.vbo);
            if (g.ibo) glDeleteBuffers(1, &g.ibo);
            if (g.vao) glDeleteVertexArrays(1, &g.vao);
        }
        groups.clear();
    }
};

struct GlRenderer::ParticleState {
    Ref<ParticleSystem> system;
    int64_t playCount = -1;
    ParticleSimulator sim;
    Color color{1.0f, 0.86f, 0.35f, 1};
    uint32_t layerBit = 1;
    explicit ParticleState(uint32_t seed) : sim(seed) {}
};

GlRenderer::GlRenderer(SdlPlatform& platform, TextEngine* text)
    : platform_(platform),
      text_(text ? text : &TextEngine::Instance()),
      static_(std::make_unique<StaticBatch>()) {}

GlRenderer::~GlRenderer() {
    models_.clear();
    placeholder_.reset();
    static_.reset();
    canvas_.reset();
    textures_.reset();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleTexture_) glDeleteTextures(1, &particleTexture_);
}

bool GlRenderer::Init() {
#if defined(__GLIBC__)
    // The software rasteriser builds each frame's bins in a few megabytes
    // of heap and frees them after the present; by default the C library
    // hands the top of the heap back to the system each time, and every
    // frame then faults the same pages in afresh (a tenth of a board frame
    // on two cores). Keep freed heap for reuse instead; peak memory is
    // unchanged, since it is the same pages every frame.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    textures_ = std::make_unique<GlTextureCache>();
    canvas_ = std::make_unique<GlCanvas>(*textures_, *text_);
    particleProgram_ = std::make_unique<GlProgram>();
    // The untextured faceted variant is what the generated models use; the
    // others are built when a material first needs one: each program costs
    // the first frame a compile.
    if (!UseShader(false, true) ||
        !particleProgram_->Build("particles", kParticleVertex, kParticleFragment) || !canvas_->Init())
        return false;
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    // A soft round spark, made here rather than shipped as a file.
    ImageRgba dot(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = (float(x) + 0.5f - 16) / 16, dy = (float(y) + 0.5f - 16) / 16;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = dot.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255 * std::min(1.0f, a * 1.6f)));
        }
    particleTexture_ = GlTextureCache::Upload(dot).id;
    ready_ = true;
    return true;
}

GlRenderer::GpuModel* GlRenderer::ModelFor(const std::string& mesh) {
    auto it = models_.find(mesh);
    if (it != models_.end()) return it->second ? it->second.get() : placeholder_.get();
    std::shared_ptr<const Model> model = mesh.empty() ? nullptr : Model::Load(mesh);
    bool placeholder = !model;
    if (placeholder && placeholder_) {
        models_.emplace(mesh, nullptr);
        return placeholder_.get();
    }
    if (placeholder) model = PlaceholderCube();
    auto gm = std::make_unique<GpuModel>();
    gm->model = model;
    model->BindPose(gm->bindPose);
    for (const ModelMaterial& mm : model->Materials())
        if (mm.alphaMode == ModelAlphaMode::Blend) gm->anyBlend = true;
    for (const ModelPrimitive& prim : model->Primitives()) {
        if (prim.indices.empty()) continue;
        GpuPart part;
        part.indexCount = int(prim.indices.size());
        part.material = prim.material;
        part.node = prim.node;
        part.flat = IsFaceted(prim);
        std::vector<ModelVertex> shared;
        std::vector<uint32_t> sharedIndices;
        if (part.flat) ShareFacetedCorners(prim, shared, sharedIndices);
        const std::vector<ModelVertex>& vertices = part.flat ? shared : prim.vertices;
        const std::vector<uint32_t>& indices = part.flat ? sharedIndices : prim.indices;
        UploadModelVertices(vertices, part.vao, part.vbo);
        glGenBuffers(1, &part.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const GLsizei istride = kInstanceFloats * sizeof(float);
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(GLuint(4 + i));
            glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, istride,
                                  reinterpret_cast<void*>(size_t(i) * 4 * sizeof(float)));
            glVertexAttribDivisor(GLuint(4 + i), 1);
        }
        glBindVertexArray(0);
        gm->parts.push_back(part);
    }
    const Bounds& bounds = model->BindBounds();
    gm->radius = bounds.empty ? 0.0f : bounds.Size().Length() * 0.5f;
    GpuModel* raw = gm.get();
    if (placeholder) {
        placeholder_ = std::move(gm);
        models_.emplace(mesh, nullptr);
        return raw;
    }
    models_.emplace(mesh, std::move(gm));
    const bool isCut =
        mesh.size() > 5 && (mesh.ends_with(kFarCutSuffix) || mesh.ends_with(kFarthestCutSuffix));
    if (isCut) return raw;
    // Poses are sampled from the main model and applied node by node, so a
    // cut must have the same nodes; one that does not is not drawn.
    auto cut = [&](const char* suffix) -> GpuModel* {
        const std::string path = mesh + suffix;
        if (!Resources::Exists(path, ResourceKind::Model)) return nullptr;
        GpuModel* c = ModelFor(path);
        bool same = c && c != placeholder_.get() && c->model->Nodes().size() == model->Nodes().size();
        for (size_t n = 0; same && n < model->Nodes().size(); ++n)
            same = c->model->Nodes()[n].name == model->Nodes()[n].name;
        if (same) return c;
        Log::Warning("GlRenderer: " + path + " does not have the nodes of " + mesh + "; not drawing it for " +
                     mesh);
        return nullptr;
    };
    raw->farCut = cut(kFarCutSuffix);
    raw->farthestCut = cut(kFarthestCutSuffix);
    return raw;
}

void GlRenderer::Collect(Scene& scene) {
    if (&scene != scene_ || scene.Version() != sceneVersion_) {
        scene_ = &scene;
        sceneVersion_ = scene.Version();
        renderers_.clear();
        effects_.clear();
        std::vector<Node*> stack{scene.Root()};
        // Depth-first, children in order, so equal sorting orders keep the
        // scene's order.
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            bool effect = false;
            for (auto& c : n->Components())
                if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                    effects_.emplace_back(ps);
                    effect = true;
                }
            if (!effect)
                for (auto& c : n->Components())
                    if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) renderers_.emplace_back(mr);
            for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->Child(i));
        }
    }
    items_.clear();
    static_->pending.clear();
    for (const Ref<MeshRenderer>& ref : renderers_) {
        MeshRenderer* mr = ref.Get();
        if (!mr || !mr->IsActiveAndEnabled()) continue;
        Item it;
        it.model = ModelFor(mr->mesh);
        it.material = Material::Load(mr->material);
        it.tint = mr->color;
        it.transparent = it.material->transparent || it.tint.a < 0.999f || it.model->anyBlend;
        // The static batch is opaque; a see-through static renderer is
        // sorted and blended with the other transparent ones instead.
        if (mr->isStatic && !it.transparent) {
            static_->pending.push_back(ref);
            continue;
        }
        Node* node = mr->GetNode();
        it.world = node->WorldMatrix();
        it.sortingOrder = mr->sortingOrder;
        it.layerBit = LayerBit(node->layer);
        if (const Animator* anim = node->GetComponent<Animator>();
            anim && !anim->CurrentClip().empty() && it.model->model->FindClip(anim->CurrentClip())) {
            // Poses live in one flat pool of floats, 16 per model node.
            it.pose = int(scratch_.size());
            it.model->model->Pose(anim->CurrentClip(), anim->ClipTime(), pose_);
            for (const Mat4& m : pose_) scratch_.insert(scratch_.end(), m.m, m.m + 16);
        }
        items_.push_back(std::move(it));
    }
}

GlRenderer::MeshShader* GlRenderer::UseShader(bool textured, bool flat) {
    // Variants by (textured, flat); one that fails to build falls back to
    // the untextured faceted one, which Init has proven.
    static const char* const kNames[4] = {"mesh-smooth", "mesh", "mesh-textured-smooth", "mesh-textured"};
    const int index = (textured ? 2 : 0) + (flat ? 1 : 0);
    std::unique_ptr<MeshShader>& slot = shaders_[size_t(index)];
    if (!slot && !shaderFailed_[size_t(index)]) {
        auto built = std::make_unique<MeshShader>();
        if (built->Build(kNames[index], textured, flat))
            slot = std::move(built);
        else
            shaderFailed_[size_t(index)] = true;
    }
    MeshShader* shader = slot ? slot.get() : shaders_[1].get();
    if (!shader) return nullptr;
    if (shader != currentShader_) {
        shader->program.Use();
        currentShader_ = shader;
    }
    if (shader->cameraStamp != cameraStamp_) {
        const CameraUniforms& u = cameraUniforms_;
        shader->cameraStamp = cameraStamp_;
        glUniformMatrix4fv(shader->viewProj, 1, GL_FALSE, u.viewProj.m);
        glUniform1i(shader->tex, 0);
        glUniform3f(shader->ambient, u.ambient.r, u.ambient.g, u.ambient.b);
        glUniform3f(shader->warm, 0.17f, 0.13f, 0.07f);
        glUniform1i(shader->lightCount, u.lightCount);
        glUniform3fv(shader->lightDir, kMaxLights, u.lightDir);
        glUniform3fv(shader->lightColor, kMaxLights, u.lightColor);
    }
    return shader;
}

void GlRenderer::SetMaterial(const Material& mat, const ModelMaterial* mm, bool forceVertexColors,
                             bool transparent, bool flat) {
    Color c = mat.color;
    if (mm) c = Mul(c, mm->baseColor);
    GlTexture tex;
    if (!mat.texture.empty()) tex = textures_->Sprite(mat.texture);
    if (!tex && mm && mm->baseColorTexture) tex = textures_->Pixels(mm->baseColorTexture);
    const bool masked = mm && mm->alphaMode == ModelAlphaMode::Mask;
    MeshShader& shader = *UseShader(bool(tex) || masked, flat);
    if (!tex) tex = textures_->White();
    glUniform4f(shader.color, c.r, c.g, c.b, c.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    // Closed models show only their outside: culling the back halves what
    // a software rasteriser fills. Double-sided materials keep both.
    if (mat.doubleSided || (mm && mm->doubleSided))
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glUniform1i(shader.unlit, (mat.unlit || (mm && mm->unlit)) ? 1 : 0);
    glUniform1i(shader.vertexColors, (forceVertexColors || mat.vertexColors) ? 1 : 0);
    glUniform1i(shader.transparent, transparent ? 1 : 0);
    glUniform1f(shader.alphaCutoff, masked ? mm->alphaCutoff : -1.0f);
}

void GlRenderer::DrawInstances(const GpuPart& part, size_t offset, int count) {
    if (count <= 0) return;
    glBindVertexArray(part.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei istride = kInstanceFloats * sizeof(float);
    for (int i = 0; i < 5; ++i)
        glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>((offset + size_t(i) * 4) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    ++stats_.meshDraws;
    stats_.meshInstances += count;
}

void GlRenderer::UpdateStaticBatch() {
    StaticBatch& sb = *static_;
    std::vector<StaticBatch::Entry> sig;
    sig.reserve(sb.pending.size());
    for (const Ref<MeshRenderer>& ref : sb.pending) {
        const MeshRenderer* mr = ref.Get();
        sig.push_back({mr->Life().get(), mr->mesh, mr->material, mr->color, mr->GetNode()->layer});
    }
    stats_.staticRenderers = int(sig.size());
    if (sig == sb.signature) return;
    sb.signature = std::move(sig);
    sb.Release();
    ++staticBuilds_;
    for (const Ref<MeshRenderer>& ref : sb.pending) {
        const MeshRenderer* mr = ref.Get();
        const Node* node = mr->GetNode();
        GpuModel* gm = ModelFor(mr->mesh);
        std::shared_ptr<const Material> mat = Material::Load(mr->material);
        const Mat4 world = node->WorldMatrix();
        const uint32_t layerBit = LayerBit(node->layer);
        const auto& prims = gm->model->Primitives();
        for (const ModelPrimitive& prim : prims) {
            const ModelMaterial* mm =
                prim.material >= 0 && size_t(prim.material) < gm->model->Materials().size()
                    ? &gm->model->Materials()[size_t(prim.material)]
                    : nullptr;
            auto g = std::find_if(sb.groups.begin(), sb.groups.end(), [&](const StaticBatch::Group& x) {
                return x.material == mat && x.modelMaterial == mm && x.layerBit == layerBit;
            });
            if (g == sb.groups.end()) {
                StaticBatch::Group fresh;
                fresh.material = mat;
                fresh.model = gm->model;
                fresh.modelMaterial = mm;
                fresh.layerBit = layerBit;
                sb.groups.push_back(std::move(fresh));
                g = sb.groups.end() - 1;
            }
            if (!IsFaceted(prim)) g->flat = false;
            const Mat4 m =
                world * gm->bindPose[size_t(std::clamp(prim.node, 0, int(gm->bindPose.size()) - 1))];
            const Mat4 nm = NormalMatrix(m);
            for (uint32_t idx : prim.indices) {
                ModelVertex v = prim.vertices[idx];
                v.position = m.TransformPoint(v.position);
                v.normal = Normalized(nm.TransformVector(v.normal));
                v.color = Mul(mat->vertexColors ? v.color : Color{}, mr->color);
                g->vertices.push_back(v);
            }
        }
    }
    for (StaticBatch::Group& g : sb.groups) {
        if (g.flat && !g.vertices.empty()) {
            // The floor is a few hundred faceted pieces side by side: shared
            // corners shade it with a third of the vertices.
            ModelPrimitive merged;
            merged.vertices = std::move(g.vertices);
            merged.indices.resize(merged.vertices.size());
            for (size_t i = 0; i < merged.indices.size(); ++i) merged.indices[i] = uint32_t(i);
            std::vector<uint32_t> indices;
            ShareFacetedCorners(merged, g.vertices, indices);
            g.vertexCount = int(indices.size());
            UploadModelVertices(g.vertices, g.vao, g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        } else {
            g.vertexCount = int(g.vertices.size());
            UploadModelVertices(g.vertices, g.vao, g.vbo);
        }
        glBindVertexArray(0);
        g.vertices.clear();
        g.vertices.shrink_to_fit();
    }
}

void GlRenderer::DrawStatic(uint32_t mask) {
    // Static vertices are in world space and carry their tint: the
    // per-instance inputs are constants (identity, white) for these draws.
    const float id[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (StaticBatch::Group& g : static_->groups) {
        if (!(g.layerBit & mask) || g.vertexCount == 0) continue;
        SetMaterial(*g.material, g.modelMaterial, true, false, g.flat);
        glBindVertexArray(g.vao);
        for (int i = 0; i < 4; ++i) glVertexAttrib4f(GLuint(4 + i), id[i][0], id[i][1], id[i][2], id[i][3]);
        glVertexAttrib4f(8, 1, 1, 1, 1);
        if (g.ibo)
            glDrawElements(GL_TRIANGLES, g.vertexCount, GL_UNSIGNED_INT, nullptr);
        else
            glDrawArrays(GL_TRIANGLES, 0, g.vertexCount);
        ++stats_.drawCalls;
        ++stats_.staticDraws;
    }
}

void GlRenderer::StepParticles(float dt) {
    std::vector<const void*> seen;
    for (const Ref<ParticleSystem>& ref : effects_) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        const void* key = ps->Life().get();
        auto& slot = particles_[key];
        if (!slot) {
            slot = std::make_unique<ParticleState>(
                uint32_t(0x9E3779B9u ^ uint32_t(particles_.size() * 2654435761u)));
            slot->system = ref;
        }
        ParticleState& st = *slot;
        Node* node = ps->GetNode();
        bool live = ps->IsActiveAndEnabled();
        if (st.playCount != ps->PlayCount()) {
            st.sim.Clear();
            st.playCount = ps->PlayCount();
        }
        if (const MeshRenderer* mr = node->GetComponent<MeshRenderer>()) {
            std::shared_ptr<const Material> mat = Material::Load(mr->material);
            if (!mat->name.empty()) st.color = Mul(mat->color, mr->color);
        }
        st.layerBit = LayerBit(node->layer);
        if (live)
            st.sim.Step(dt * std::max(0.0f, ps->simulationSpeed), ps->IsPlaying(), node->WorldPosition());
        else
            st.sim.Clear();
        seen.push_back(key);
    }
    std::erase_if(particles_, [&](const auto& kv) {
        return !kv.second->system.Get() || std::find(seen.begin(), seen.end(), kv.first) == seen.end();
    });
}

void GlRenderer::DrawParticles(const Camera& camera, const Mat4& viewProj, uint32_t mask) {
    const CameraBasis b = camera.Basis();
    std::vector<float>& verts = particleVertices_;
    verts.clear();
    for (auto& [key, st] : particles_) {
        if (!(st->layerBit & mask)) continue;
        for (const Particle& p : st->sim.Particles()) {
            float h = p.size * 0.5f;
            Vec3 r = b.right * h, u = b.up * h;
            Vec3 c[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            float a = st->color.a * p.Alpha();
            for (int k : order)
                verts.insert(verts.end(), {c[k].x, c[k].y, c[k].z, uv[k][0], uv[k][1], st->color.r,
                                           st->color.g, st->color.b, a});
        }
    }
    if (verts.empty()) return;
    particleProgram_->Use();
    glUniformMatrix4fv(particleProgram_->Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, particleTexture_);
    glUniform1i(particleProgram_->Uniform("uTex"), 0);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size() / 9));
    ++stats_.drawCalls;
    ++stats_.particleDraws;
    glBindVertexArray(0);
    currentShader_ = nullptr;
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height) {
    ++stats_.cameras;
    const Color cc = camera.clearColor;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(cc.r, cc.g, cc.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Mat4 view = camera.ViewMatrix();
    const Mat4 viewProj = camera.ProjectionMatrix(float(width) / float(std::max(1, height))) * view;
    const uint32_t mask = camera.cullingMask;

    // Other passes (canvases, particles) use their own programs.
    currentShader_ = nullptr;
    CameraUniforms& u = cameraUniforms_;
    u = {};
    u.viewProj = viewProj;
    u.ambient = RenderSettings::AmbientLight();
    for (const Light* l : Light::ActiveLights()) {
        if (u.lightCount == kMaxLights) break;
        const int n = u.lightCount++;
        Vec3 d = l->Direction();
        u.lightDir[n * 3] = d.x, u.lightDir[n * 3 + 1] = d.y, u.lightDir[n * 3 + 2] = d.z;
        u.lightColor[n * 3] = l->color.r * l->intensity, u.lightColor[n * 3 + 1] = l->color.g * l->intensity,
                         u.lightColor[n * 3 + 2] = l->color.b * l->intensity;
    }
    ++cameraStamp_;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view flips the left-handed world into GL's right-handed one, so
    // outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Opaque: instanced per (sorting order, mesh, material), each group's
    // instances nearest first so the depth test rejects what they hide
    // before it is shaded.
    std::vector<const Item*>& opaque = opaque_;
    std::vector<const Item*>& transparent = transparent_;
    opaque.clear();
    transparent.clear();
    const Vec3 eye = camera.Basis().position, fwd = camera.Basis().forward;
    // Pixels across per world unit: at unit depth for a perspective camera.
    const float pixelsPerUnit =
        camera.orthographic
            ? float(height) / (2 * std::max(1e-6f, camera.orthographicSize))
            : float(height) /
                  (2 * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f));
    for (Item& it : items_) {
        if (!(it.layerBit & mask)) continue;
        const Vec3 centre = it.world.TransformPoint({});
        it.depth = Dot(centre - eye, fwd);
        it.drawn = it.model;
        if (it.model->farCut || it.model->farthestCut) {
            const float* m = it.world.m;
            const float scale = std::sqrt(
                std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                          m[8] * m[8] + m[9] * m[9] + m[10] * m[10]}));
            float across = 2 * it.model->radius * scale * pixelsPerUnit;
            if (!camera.orthographic) across /= std::max(it.depth, std::max(camera.nearClipPlane, 1e-3f));
            if (across < kFarthestCutPixels && it.model->farthestCut)
                it.drawn = it.model->farthestCut;
            else if (across < kFarCutPixels && it.model->farCut)
                it.drawn = it.model->farCut;
        }
        (it.transparent ? transparent : opaque).push_back(&it);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->drawn != b->drawn) return a->drawn < b->drawn;
        if (a->material != b->material) return a->material.get() < b->material.get();
        return a->depth < b->depth;
    });
    // Transparent: by sorting order, then farthest first.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item* a, const Item* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->depth > b->depth;
    });

    // Every instance of the pass goes into one buffer, uploaded once; the
    // draws then point their instance inputs into it.
    instanceData_.clear();
    draws_.clear();
    auto queueGroup = [&](const Item* const* first, size_t count, bool blended) {
        const GpuModel& gm = *first[0]->drawn;
        for (size_t p = 0; p < gm.parts.size(); ++p) {
            const GpuPart& part = gm.parts[p];
            const size_t offset = instanceData_.size();
            instanceData_.resize(offset + count * kInstanceFloats);
            for (size_t i = 0; i < count; ++i) {
                const Item& it = *first[i];
                Mat4 node;
                if (it.pose >= 0)
                    std::copy(scratch_.begin() + it.pose + part.node * 16,
                              scratch_.begin() + it.pose + part.node * 16 + 16, node.m);
                else if (size_t(part.node) < gm.bindPose.size())
                    node = gm.bindPose[size_t(part.node)];
                PutInstance(&instanceData_[offset + i * kInstanceFloats], it.world * node, it.tint);
            }
            draws_.push_back({first[0], &part, offset, int(count), blended, false});
        }
    };
    bool staticQueued = false;
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        while (j < opaque.size() && opaque[j]->sortingOrder == opaque[i]->sortingOrder &&
               opaque[j]->drawn == opaque[i]->drawn && opaque[j]->material == opaque[i]->material)
            ++j;
        if (!staticQueued && opaque[i]->sortingOrder >= 0) {
            draws_.push_back({nullptr, nullptr, 0, 0, false, true});
            staticQueued = true;
        }
        queueGroup(&opaque[i], j - i, false);
        i = j;
    }
    if (!staticQueued) draws_.push_back({nullptr, nullptr, 0, 0, false, true});
    // Transparent ones keep their order. Neighbours in it that share a
    // one-part model, a material and a sorting order go into one instanced
    // draw, which GL draws instance by instance: the same blend as one draw
    // each (the claim tips of a big board are a few dozen). A model of
    // several parts draws part by part, so its pieces are not merged.
    for (size_t i = 0; i < transparent.size();) {
        size_t j = i + 1;
        if (transparent[i]->drawn->parts.size() == 1)
            while (j < transparent.size() && transparent[j]->sortingOrder == transparent[i]->sortingOrder &&
                   transparent[j]->drawn == transparent[i]->drawn &&
                   transparent[j]->material == transparent[i]->material)
                ++j;
        queueGroup(&transparent[i], j - i, true);
        i = j;
    }

    if (!instanceData_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The storage keeps its size (grown by doubling) and is written in
        // place: a fresh glBufferData every frame has the driver free and
        // allocate it, and the pages fault in anew.
        const size_t bytes = instanceData_.size() * sizeof(float);
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());
    }
    bool blending = false;
    for (const QueuedDraw& d : draws_) {
        if (d.isStatic) {
            DrawStatic(mask);
            continue;
        }
        if (d.blended && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const auto& mats = d.item->drawn->model->Materials();
        const GpuPart& part = *d.part;
        const ModelMaterial* mm = part.material >= 0 && size_t(part.material) < mats.size()
                                      ? &mats[size_t(part.material)]
                                      : nullptr;
        SetMaterial(*d.item->material, mm, false, d.blended, part.flat);
        DrawInstances(part, d.offset, d.count);
        if (d.item->drawn != d.item->model) stats_.farCutInstances += d.count;
    }
    DrawParticles(camera, viewProj, mask);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Draw(Scene& scene, float dt) {
    if (!ready_) return;
    stats_ = {};
    const int w = platform_.ScreenWidth(), h = platform_.ScreenHeight();
    if (Canvas::ScreenSize() != Vec2{float(w), float(h)}) Canvas::SetScreenSize(w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scratch_.clear();
    Collect(scene);
    UpdateStaticBatch();
    StepParticles(dt);
    for (const Camera* cam : Camera::ActiveCameras()) DrawCamera(*cam, w, h);
    canvas_->Begin(w, h);
    RenderCanvases(scene, *canvas_);
    stats_.canvasDraws = canvas_->DrawCalls();
    stats_.drawCalls += stats_.canvasDraws;
}

void GlRenderer::RenderFrame() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    Draw(engine->GetScene(), Time::DeltaTime());
    for (const std::string& path : pendingShots_) WriteShot(path);
    pendingShots_.clear();
    platform_.Present();
}

ImageRgba GlRenderer::ReadBackBuffer() const {
    const int w = platform_.ScreenWidth(), h = platform_.ScreenHeight();
    ImageRgba img(w, h);
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom up; PNG's top down.
    const size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + size_t(h - 1 - y) * stride, stride, img.pixels.data() + size_t(y) * stride);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

bool GlRenderer::WriteShot(const std::string& path) {
    std::string why;
    if (!WritePng(path, ReadBackBuffer(), &why)) {
        Log::Error("screenshot " + path + ": " + why);
        return false;
    }
    Log::Info("screenshot written to " + path);
    return true;
}

bool GlRenderer::Screenshot(const std::string& path) {
    Engine* engine = Engine::Current();
    if (!engine || !ready_) {
        Log::Warning("screenshot " + path + ": nothing is being drawn");
        return false;
    }
    if (engine->InFrame()) {
        pendingShots_.push_back(path);
        return true;
    }
    Draw(engine->GetScene(), 0);
    return WriteShot(path);
}

}  // namespace engine
