#pragma once
// The window renderer (OpenGL 3.3 core): every active camera in depth order
// (its clear flags and colour, the whole drawable), lit by the directional
// lights over a warm ambient; then the canvases on top.
//
// 3D drawing, per camera:
//  - opaque renderers that share a mesh, a material and a sorting order are
//    one instanced draw per mesh part (the pose of an animated model is
//    part of each instance's matrix, so playing clips do not split them);
//  - opaque isStatic renderers are merged once, per material, into a
//    static batch of world-space vertices; it is rebuilt only when the set
//    of static renderers (or their mesh, material, tint or activity)
//    changes;
//  - particle effects: CPU billboards, alpha-blended;
//  - transparent renderers last, by sortingOrder, then back to front.
// A model that is small on screen draws its far cut ("<mesh>_LOD1", same
// nodes and clips, fewer facets) when one exists, and when smaller still
// its farthest cut ("<mesh>_LOD2"); without them it draws as is.
// Faceted parts (each face its own normal and colour) are drawn from
// shared corners with a flat colour, smooth ones interpolate.
// A mesh that is missing draws as a unit cube (Model has said it is missing),
// so a hole in the art shows instead of hiding.
//
// Screenshots read the back buffer after drawing and before presenting. A
// request made during a frame (the input script) is served at that frame's
// end; one made between frames (at exit) draws the scene once more without
// presenting and reads that, which is the frame last shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/image/Png.h"
#include "engine/platform/Backend.h"

namespace engine {

class SdlPlatform;
class Scene;
class Camera;
class Model;
struct Material;
class MeshRenderer;
class ParticleSystem;
class TextEngine;
class GlTextureCache;
class GlCanvas;
class GlProgram;
class ParticleSimulator;

struct RenderStats {
    int drawCalls = 0;    // every draw call of the frame
    int meshDraws = 0;    // instanced mesh draws (opaque and transparent)
    int staticDraws = 0;  // static batch draws
    int particleDraws = 0;
    int canvasDraws = 0;
    int meshInstances = 0;    // renderer parts drawn through instancing
    int farCutInstances = 0;  // of those, parts drawn from a model's far cut (small on screen)
    int staticRenderers = 0;  // renderers in the static batch
    int cameras = 0;
};

class GlRenderer : public Renderer {
  public:
    // The platform's GL context must be current. Use Init() before drawing.
    explicit GlRenderer(SdlPlatform& platform, TextEngine* text = nullptr);
    ~GlRenderer() override;
    // Compiles the shaders; false (logged) when the GL cannot.
    bool Init();

    // Draws the current engine's scene, serves screenshot requests, presents.
    void RenderFrame() override;
    bool Screenshot(const std::string& pngPath) override;

    // Draws the scene of `scene` into the back buffer (no present); dt moves
    // the particle effects on.
    void Draw(Scene& scene, float dt);
    // The back buffer as an image (top row first).
    ImageRgba ReadBackBuffer() const;

    const RenderStats& LastFrame() const { return stats_; }
    // How many times the static batch was built.
    int StaticBatchBuilds() const { return staticBuilds_; }

  private:
    struct GpuPart;
    struct GpuModel;
    struct Item;
    struct StaticBatch;
    struct ParticleState;
    struct MeshShader;
    struct CameraUniforms {
        Mat4 viewProj;
        Color ambient;
        int lightCount = 0;
        float lightDir[12] = {}, lightColor[12] = {};
    };

    GpuModel* ModelFor(const std::string& mesh);
    void Collect(Scene& scene);
    void DrawCamera(const Camera& camera, int width, int height);
    // Makes a mesh shader variant current (built on first use), with this
    // camera's uniforms set; null only when even the basic one cannot build.
    MeshShader* UseShader(bool textured, bool flat);
    void SetMaterial(const Material& material, const struct ModelMaterial* modelMaterial,
                     bool forceVertexColors, bool transparent, bool flat);
    // Draws `count` instances whose data start at float `offset` of this
    // pass's instance buffer.
    void DrawInstances(const GpuPart& part, size_t offset, int count);
    void UpdateStaticBatch();
    void DrawStatic(uint32_t cullingMask);
    void StepParticles(float dt);
    void DrawParticles(const Camera& camera, const Mat4& viewProj, uint32_t cullingMask);
    bool WriteShot(const std::string& path);

    SdlPlatform& platform_;
    TextEngine* text_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlCanvas> canvas_;
    std::unique_ptr<MeshShader> shaders_[4];
    bool shaderFailed_[4] = {};
    MeshShader* currentShader_ = nullptr;
    CameraUniforms cameraUniforms_;
    unsigned cameraStamp_ = 0;
    std::unique_ptr<GlProgram> particleProgram_;
    unsigned instanceVbo_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0, particleTexture_ = 0;
    bool ready_ = false;

    std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;
    std::unique_ptr<GpuModel> placeholder_;
    std::vector<Item> items_;  // this frame's dynamic renderers
    // Scene walk cache: renderers and effects, refreshed when the scene's
    // structure version moves.
    unsigned sceneVersion_ = 0;
    const Scene* scene_ = nullptr;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<ParticleSystem>> effects_;

    std::unique_ptr<StaticBatch> static_;
    int staticBuilds_ = 0;

    std::unordered_map<const void*, std::unique_ptr<ParticleState>> particles_;

    std::vector<std::string> pendingShots_;
    RenderStats stats_;
    // Per-frame lists, kept so their storage is reused frame to frame.
    struct QueuedDraw {
        const Item* item;  // the group's first item (its model and material)
        const GpuPart* part;
        size_t offset;  // into instanceData_, in floats
        int count;
        bool blended, isStatic;
    };
    std::vector<float> scratch_;  // this frame's poses, 16 floats a node
    std::vector<Mat4> pose_;
    std::vector<const Item*> opaque_, transparent_;
    std::vector<QueuedDraw> draws_;
    std::vector<float> instanceData_, particleVertices_;
    size_t instanceCapacity_ = 0;
};

}  // namespace engine
