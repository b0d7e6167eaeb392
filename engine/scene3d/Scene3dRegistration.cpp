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

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool HexColour(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const int hi = HexValue(s[1 + 2 * i]), lo = HexValue(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Reads one component's fields, saying once what it cannot use.
class FieldReader {
public:
    FieldReader(const JsonValue& f, TemplateContext& ctx, const char* type) : f_(f), ctx_(ctx), type_(type) {}

    void Number(std::string_view key, float& out) {
        const JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        float x;
        if (v.Read(x) && std::isfinite(x))
            out = x;
        else
            Problem(key, std::string("must be a number, not ") + v.TypeName());
    }
    void Flag(std::string_view key, bool& out) {
        const JsonValue v = f_.Get(key);
        if (!v.IsNull() && !v.Read(out)) Problem(key, std::string("must be true or false, not ") + v.TypeName());
    }
    void Whole(std::string_view key, int& out) {
        const JsonValue v = f_.Get(key);
        if (!v.IsNull() && !v.Read(out)) Problem(key, "must be a whole number");
    }
    void Text(std::string_view key, std::string& out) {
        const JsonValue v = f_.Get(key);
        if (!v.IsNull() && !v.Read(out)) Problem(key, std::string("must be a text, not ") + v.TypeName());
    }
    void Vector(std::string_view key, Vec3& out) {
        const JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        float e[3];
        bool ok = v.IsArray() && v.Size() == 3;
        for (size_t i = 0; ok && i < 3; ++i) ok = v[i].Read(e[i]) && std::isfinite(e[i]);
        if (ok)
            out = {e[0], e[1], e[2]};
        else
            Problem(key, "must be [x, y, z]");
    }
    void Colour(std::string_view key, Color& out) {
        const JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        if (v.IsString()) {
            if (!HexColour(v.AsString(), out)) Problem(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        float ch[4] = {1, 1, 1, 1};
        bool ok = v.IsArray() && (v.Size() == 3 || v.Size() == 4);
        for (size_t i = 0; ok && i < v.Size(); ++i) ok = v[i].Read(ch[i]);
        if (!ok) {
            Problem(key, "must be [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
            return;
        }
        if (!std::all_of(ch, ch + 4, [](float c) { return c >= 0 && c <= 1; }))
            Problem(key, "has channels outside 0..1 (clamped)");
        for (float& c : ch) c = std::clamp(c, 0.0f, 1.0f);
        out = {ch[0], ch[1], ch[2], ch[3]};
    }
    // A layer mask: bits as a whole number, -1 for every layer.
    void Mask(std::string_view key, uint32_t& out) {
        const JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        int64_t bits;
        if (v.Read(bits) && bits >= -1 && bits <= int64_t(0xFFFFFFFF))
            out = bits == -1 ? 0xFFFFFFFFu : uint32_t(bits);
        else
            Problem(key, "must be a layer mask (0..4294967295, or -1 for every layer)");
    }
    template <class E>
    void Enum(std::string_view key, E& out, EnumNames<E> names) {
        const JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        std::string name;
        if (v.Read(name))
            for (const auto& [n, e] : names)
                if (n == name) {
                    out = e;
                    return;
                }
        std::string known;
        for (const auto& [n, e] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Problem(key, "must be one of " + known);
    }

    void Problem(std::string_view key, const std::string& what) const {
        Resources::LogOnce(ctx_.TemplatePath() + ": " + type_ + " \"" + std::string(key) + "\" " + what);
    }
    const JsonValue& Fields() const { return f_; }

private:
    const JsonValue& f_;
    TemplateContext& ctx_;
    const char* type_;
};

void ReadCollider(FieldReader& r, Collider& c) {
    r.Vector("center", c.center);
    r.Flag("isTrigger", c.isTrigger);
}

void ReadClips(FieldReader& r, Animator& a) {
    const JsonValue clips = r.Fields().Get("clips");
    std::vector<std::string> byLengthOnly;
    if (!clips.IsNull() && !clips.IsObject())
        r.Problem("clips", "must be an object of clip names to lengths or {\"length\", \"loop\", \"hold\"}");
    else if (clips.IsObject())
        for (const auto& [name, v] : clips.Members()) {
            AnimatorClip clip{std::string(name)};
            const std::string field = "clips." + clip.name;
            bool ok;
            if (v.IsNumber()) {
                ok = v.Read(clip.length);
                byLengthOnly.push_back(clip.name);
            } else if (v.IsObject()) {
                ok = v.Read("length", clip.length);
                const JsonValue loop = v.Get("loop"), hold = v.Get("hold");
                if ((!loop.IsNull() && !loop.Read(clip.loop)) || (!hold.IsNull() && !hold.Read(clip.hold)))
                    r.Problem(field, "\"loop\" and \"hold\" must be true or false");
            } else {
                ok = false;
            }
            if (!ok || !std::isfinite(clip.length) || clip.length < 0) {
                r.Problem(field, "must be a length of 0 or more seconds, or {\"length\": ...} (clip skipped)");
                continue;
            }
            a.AddClip(std::move(clip));
        }
    std::string def;
    r.Text("default", def);
    if (!def.empty()) {
        if (a.FindClip(def))
            a.SetDefaultClip(def);
        else
            r.Problem("default", "names no clip \"" + def + "\" (the first clip is the default)");
    }
    // A clip given by its length alone loops when it is the resting clip.
    for (const std::string& name : byLengthOnly)
        if (const AnimatorClip* c = a.FindClip(name); c && name == a.DefaultClip()) {
            AnimatorClip looping = *c;
            looping.loop = true;
            a.AddClip(std::move(looping));
        }
}

}  // namespace

void RegisterScene3dComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "MeshRenderer");
        r.Text("mesh", c.mesh);
        r.Text("material", c.material);
        r.Colour("color", c.color);
        r.Flag("castShadows", c.castShadows);
        r.Flag("receiveShadows", c.receiveShadows);
        r.Whole("sortingOrder", c.sortingOrder);
        r.Flag("isStatic", c.isStatic);
    });

    ComponentRegistry::Register<Camera>("Camera", [](Camera& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Camera");
        r.Number("fieldOfView", c.fieldOfView);
        r.Number("nearClipPlane", c.nearClipPlane);
        r.Number("farClipPlane", c.farClipPlane);
        r.Flag("orthographic", c.orthographic);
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
        r.Enum<LightType>("lightType", c.type, {{"Directional", LightType::Directional}});
        r.Colour("color", c.color);
        r.Number("intensity", c.intensity);
    });

    ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const JsonValue& f, TemplateContext& ctx) {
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

    ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Rigidbody");
        r.Flag("isKinematic", c.isKinematic);
    });

    ComponentRegistry::Register<Animator>("Animator", [](Animator& c, const JsonValue& f, TemplateContext& ctx) {
        FieldReader r(f, ctx, "Animator");
        ReadClips(r, c);
        r.Number("speed", c.speed);
    });

    ComponentRegistry::Register<ParticleSystem>(
        "ParticleSystem", [](ParticleSystem& c, const JsonValue& f, TemplateContext& ctx) {
            FieldReader r(f, ctx, "ParticleSystem");
            r.Number("duration", c.duration);
            r.Flag("loop", c.loop);
            r.Flag("playOnAwake", c.playOnAwake);
            r.Number("simulationSpeed", c.simulationSpeed);
        });
}

}  // namespace engine
