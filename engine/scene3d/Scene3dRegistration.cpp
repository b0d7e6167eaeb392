/*
 * Tells the component registry how to fill each 3D component from the JSON fields of an object
 * template. For each type a lambda wraps the fields in a FieldReader named after that type, then
 * binds each field name to a member of the component. Fields common to both colliders, and the
 * animator's clips, go through two helpers that work on the caller's reader. Problems the helpers
 * find are reported through that reader and reading carries on, so one bad entry does not stop the
 * ones after it.
 */
#include "engine/scene3d/Scene3dRegistration.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/Rigidbody.h"

namespace engine {

namespace {

// Takes the caller's reader rather than making one, so the shared fields are read under the
// concrete collider's type name.
void ReadCollider(FieldReader& r, Collider& c) {
    r.Vector("center", c.center);
    r.Plain("isTrigger", c.isTrigger);
}

// Works in three passes whose order matters: clips are added first, so that "default" can be
// looked up among them, and looping is settled last, once the default clip is known.
void ReadClips(FieldReader& r, Animator& a) {
    const JsonValue clips = r.Fields().Get("clips");
    // Names of clips written as a bare number. Whether such a clip loops depends on the default,
    // which is not known until all clips are in.
    std::vector<std::string> byLengthOnly;
    // A null value passes without a report and simply adds no clips.
    if (!clips.IsNull() && !clips.IsObject())
        r.Problem("clips", "must be an object of clip names to lengths or {\"length\", \"loop\", \"hold\"}");
    else if (clips.IsObject())
        for (const auto& [name, v] : clips.Members()) {
            AnimatorClip clip{std::string(name)};
            const std::string field = "clips." + clip.name;
            bool ok;
            if (v.IsNumber()) {
                ok = v.Read(clip.length);
                // Noted before the length is checked; the null test in the last loop deals with a
                // name whose clip was skipped.
                byLengthOnly.push_back(clip.name);
            } else if (v.IsObject()) {
                ok = v.Read("length", clip.length);
                // Both are optional: a null leaves the clip's own default in place. A value that
                // is not a boolean is reported, but the clip is still added if its length is good.
                const JsonValue loop = v.Get("loop"), hold = v.Get("hold");
                if ((!loop.IsNull() && !loop.Read(clip.loop)) || (!hold.IsNull() && !hold.Read(clip.hold)))
                    r.Problem(field, "\"loop\" and \"hold\" must be true or false");
            } else {
                // Strings, booleans, arrays and null end up here and are skipped by the check
                // below.
                ok = false;
            }
            // The finite test is needed beside the sign test because NaN < 0 is false. So 0 and
            // 1.5 pass, while -0.5, NaN and infinity are reported and skipped.
            if (!ok || !std::isfinite(clip.length) || clip.length < 0) {
                r.Problem(field,
                          "must be a length of 0 or more seconds, or {\"length\": ...} (clip skipped)");
                continue;
            }
            a.AddClip(std::move(clip));
        }
    std::string def;
    r.Plain("default", def);
    // An empty name leaves the animator's own choice of default alone, and an unknown one is
    // reported instead of being set.
    if (!def.empty()) {
        if (a.FindClip(def))
            a.SetDefaultClip(def);
        else
            r.Problem("default", "names no clip \"" + def + "\" (the first clip is the default)");
    }
    // A clip given by its length alone loops when it is the resting clip.
    for (const std::string& name : byLengthOnly)
        if (const AnimatorClip* c = a.FindClip(name); c && name == a.DefaultClip()) {
            // FindClip gives read access only, so a changed copy goes back through AddClip under
            // the same name. With clips {"idle": 2, "wave": 1} and "default": "idle", idle gets
            // loop = true and wave is left as it was. A clip written as an object keeps the loop
            // it was given.
            AnimatorClip looping = *c;
            looping.loop = true;
            a.AddClip(std::move(looping));
        }
}

}  // namespace

// Only stores the readers; no component is touched until a template uses one. The lambdas capture
// nothing, so no state is carried from one component to the next.
void RegisterScene3dComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer",
                                              [](MeshRenderer& c, const JsonValue& f, TemplateContext& ctx) {
                                                  FieldReader r(f, ctx, "MeshRenderer");
                                                  r.Plain("mesh", c.mesh);
                                                  r.Plain("material", c.material);
                                                  r.Colour("color", c.color);
                                                  r.Plain("castShadows", c.castShadows);
                                                  r.Plain("receiveShadows", c.receiveShadows);
                                                  r.Plain("sortingOrder", c.sortingOrder);
                                                  r.Plain("isStatic", c.isStatic);
                                              });

    ComponentRegistry::Register<Camera>("Camera", [](Camera& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Camera");
        r.Number("fieldOfView", c.fieldOfView);
        r.Number("nearClipPlane", c.nearClipPlane);
        r.Number("farClipPlane", c.farClipPlane);
        r.Plain("orthographic", c.orthographic);
        r.Number("orthographicSize", c.orthographicSize);
        r.Colour("clearColor", c.clearColor);
        r.Enum<CameraClearFlags>("clearFlags", c.clearFlags,
                                 {{"SolidColor", CameraClearFlags::SolidColor},
                                  {"DepthOnly", CameraClearFlags::DepthOnly},
                                  {"Nothing", CameraClearFlags::Nothing}});
        r.Number("depth", c.depth);
        r.Mask("cullingMask", c.cullingMask);
    });

    ComponentRegistry::Register<Light>("Light", [](Light& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Light");
        // A further kind of light needs an entry in this table as well as in LightType.
        r.Enum<LightType>("lightType", c.type, {{"Directional", LightType::Directional}});
        r.Colour("color", c.color);
        r.Number("intensity", c.intensity);
    });

    ComponentRegistry::Register<BoxCollider>("BoxCollider",
                                             [](BoxCollider& c, const JsonValue& f, TemplateContext& ctx) {
                                                 FieldReader r(f, ctx, "BoxCollider");
                                                 ReadCollider(r, c);
                                                 r.Vector("size", c.size);
                                             });

    ComponentRegistry::Register<SphereCollider>(
        "SphereCollider", [](SphereCollider& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "SphereCollider");
            ReadCollider(r, c);
            r.Number("radius", c.radius);
        });

    ComponentRegistry::Register<Rigidbody>("Rigidbody",
                                           [](Rigidbody& c, const JsonValue& f, TemplateContext& ctx) {
                                               FieldReader r(f, ctx, "Rigidbody");
                                               r.Plain("isKinematic", c.isKinematic);
                                           });

    ComponentRegistry::Register<Animator>("Animator",
                                          [](Animator& c, const JsonValue& f, TemplateContext& ctx) {
                                              FieldReader r(f, ctx, "Animator");
                                              ReadClips(r, c);
                                              r.Number("speed", c.speed);
                                          });

    ComponentRegistry::Register<ParticleSystem>(
        "ParticleSystem", [](ParticleSystem& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "ParticleSystem");
            r.Number("duration", c.duration);
            r.Plain("loop", c.loop);
            r.Plain("playOnAwake", c.playOnAwake);
            r.Number("simulationSpeed", c.simulationSpeed);
        });
}

}  // namespace engine
