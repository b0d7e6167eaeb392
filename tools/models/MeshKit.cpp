#include "tools/models/MeshKit.h"

#include <algorithm>
#include <cmath>

namespace models {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Color Hex(const char* hex) {
    Color c;
    engine::ParseHexColor(hex, c);
    return c;
}

Color Mix(Color a, Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

MeshKit::MeshKit(Detail detail) : detail_(detail) {
    AddNode("Root", -1, {});
}

int MeshKit::AddNode(const std::string& name, int parent, Vec3 pivot) {
    engine::ModelNode node;
    node.name = name;
    node.parent = parent;
    node.translation = parent >= 0 ? pivot - pivots_[size_t(parent)] : pivot;
    const int index = int(parts_.nodes.size());
    if (parent >= 0) parts_.nodes[size_t(parent)].children.push_back(index);
    parts_.nodes.push_back(node);
    pivots_.push_back(pivot);
    faces_.emplace_back();
    return index;
}

void MeshKit::Face(int node, Vec3 a, Vec3 b, Vec3 c, Color color, const FaceColor& faceColor) {
    Vec3 n = engine::Cross(b - a, c - a);
    if (n.Length() < 1e-9f) return;  // degenerate (a pole of a sphere, a zero-radius cap)
    n = engine::Normalized(n);
    if (faceColor) color = faceColor((a + b + c) * (1.0f / 3.0f), n);
    const Vec3 pivot = pivots_[size_t(node)];
    for (Vec3 p : {a, b, c}) {
        engine::ModelVertex v;
        v.position = p - pivot;
        v.normal = n;
        v.color = color;
        faces_[size_t(node)].push_back(v);
    }
}

void MeshKit::Triangle(int node, Vec3 a, Vec3 b, Vec3 c, Color color) {
    Face(node, a, b, c, color, {});
}

void MeshKit::Quad(int node, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Face(node, a, b, c, color, {});
    Face(node, a, c, d, color, {});
}

void MeshKit::Ellipsoid(int node, Vec3 centre, Vec3 radii, Color color, int segments, int rings,
                        Quat rotation, const FaceColor& faceColor) {
    if (Coarse()) {
        // Facets by size (the middle radius, so a long thin ear counts as
        // thin): a body or a head keeps enough to stay round and to carry
        // its stripes or spots, a muzzle or an ear a few, an eye, a foot or
        // a nose is a small diamond. Long round parts (bushy tails, the
        // flower's jaws) keep a smooth outline; flat ones (leaves, ear
        // plates) need no more than a top, a rim and a bottom.
        float r[3] = {radii.x, radii.y, radii.z};
        std::sort(r, r + 3);
        // A glint in an eye is less than a pixel there.
        if (detail_ == Detail::Far && r[2] < 0.02f) return;
        // At the farthest cut an eye, a nose or a cheek is under two pixels too.
        if (detail_ == Detail::Farthest && r[2] < 0.06f) return;
        const bool flat = r[0] < 0.25f * r[2];
        int maxSegments = r[1] >= 0.17f ? 8 : r[1] >= 0.088f ? 6 : r[1] >= 0.045f ? 5 : 4;
        int maxRings = r[1] >= 0.17f ? 5 : r[1] >= 0.088f ? 3 : 2;
        if (r[2] >= 0.15f && r[1] >= 0.088f)
            maxSegments = 8, maxRings = std::max(maxRings, 3);
        else if (r[2] >= 0.15f && !flat)
            maxSegments = std::max(maxSegments, 6), maxRings = std::max(maxRings, 3);
        if (flat) {
            if (r[2] < 0.19f) maxSegments = std::min(maxSegments, 6);
            maxRings = std::min(maxRings, 3);
        }
        if (detail_ == Detail::Far) {
            // A few dozen pixels: the outline and the colour carry the
            // figure; facets stop counting long before the board cut's.
            maxSegments = r[1] >= 0.17f ? 5 : r[1] >= 0.045f ? 4 : 3;
            maxRings = r[1] >= 0.17f || (r[2] >= 0.15f && !flat) ? 3 : 2;
            if (r[2] >= 0.15f && r[1] >= 0.088f) maxSegments = 5;
        }
        if (detail_ == Detail::Farthest) {
            maxSegments = r[1] >= 0.045f ? 4 : 3;
            maxRings = r[1] >= 0.17f || (r[2] >= 0.15f && !flat) ? 3 : 2;
        }
        segments = std::min(segments, maxSegments);
        rings = std::min(rings, maxRings);
    }
    // An odd ring count has no ring on the equator, so a coarse ellipsoid
    // comes out visibly slimmer (by 13% at three rings); the board cut
    // pushes its rings out until the widest one is the true width.
    const float widen = Coarse() && rings % 2 == 1 ? 1.0f / std::cos(kPi / float(2 * rings)) : 1.0f;
    auto point = [&](int ring, int seg) {
        float theta = kPi * float(ring) / float(rings);  // 0 at the top pole
        float phi = 2 * kPi * float(seg) / float(segments);
        // sin(kPi) is not quite 0 in floats: the bottom pole is put exactly
        // on the axis so its faces come out degenerate and are dropped.
        const float ringRadius = ring == rings ? 0.0f : std::sin(theta) * widen;
        Vec3 unit{ringRadius * std::sin(phi), ring == rings ? -1.0f : std::cos(theta),
                  ringRadius * std::cos(phi)};
        return centre + rotation.Rotate(engine::Scale(unit, radii));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            Face(node, a, b, c, color, faceColor);
            Face(node, a, c, d, color, faceColor);
        }
}

void MeshKit::Box(int node, Vec3 centre, Vec3 size, Color color, Quat rotation, float bevel,
                  const FaceColor& faceColor, bool bottom) {
    const Vec3 h = size * 0.5f;
    // Corners of an outer ring (x/z at full size) and, when bevelled, inner
    // top and bottom rings pulled in by the bevel.
    auto p = [&](float x, float y, float z) { return centre + rotation.Rotate({x, y, z}); };
    const float b = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
    const float yi = h.y - b;  // where the sides end and the bevel begins
    Vec3 top[4] = {p(-h.x + b, h.y, -h.z + b), p(h.x - b, h.y, -h.z + b), p(h.x - b, h.y, h.z - b),
                   p(-h.x + b, h.y, h.z - b)};
    Vec3 bot[4] = {p(-h.x + b, -h.y, -h.z + b), p(h.x - b, -h.y, -h.z + b), p(h.x - b, -h.y, h.z - b),
                   p(-h.x + b, -h.y, h.z - b)};
    Vec3 up[4] = {p(-h.x, yi, -h.z), p(h.x, yi, -h.z), p(h.x, yi, h.z), p(-h.x, yi, h.z)};
    Vec3 dn[4] = {p(-h.x, -yi, -h.z), p(h.x, -yi, -h.z), p(h.x, -yi, h.z), p(-h.x, -yi, h.z)};
    auto quad = [&](Vec3 a, Vec3 b2, Vec3 c, Vec3 d) {
        Face(node, a, b2, c, color, faceColor);
        Face(node, a, c, d, color, faceColor);
    };
    quad(top[0], top[3], top[2], top[1]);  // top, facing +y
    if (bottom) quad(bot[0], bot[1], bot[2], bot[3]);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        quad(dn[i], up[i], up[j], dn[j]);  // side
        if (b > 0) {
            quad(up[i], top[i], top[j], up[j]);
            // Kept without a bottom face too: this bevel is what shows a
            // dark seam between neighbouring tiles.
            quad(bot[i], dn[i], dn[j], bot[j]);
        }
    }
}

void MeshKit::Slab(int node, Vec3 centre, Vec3 size, Color color, Quat rotation, float bevel,
                   const FaceColor& faceColor) {
    const Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return centre + rotation.Rotate({x, y, z}); };
    const float b = std::min({bevel, h.x * 0.9f, h.z * 0.9f});
    Vec3 top[4] = {p(-h.x + b, h.y, -h.z + b), p(h.x - b, h.y, -h.z + b), p(h.x - b, h.y, h.z - b),
                   p(-h.x + b, h.y, h.z - b)};
    Vec3 dn[4] = {p(-h.x, -h.y, -h.z), p(h.x, -h.y, -h.z), p(h.x, -h.y, h.z), p(-h.x, -h.y, h.z)};
    auto quad = [&](Vec3 a, Vec3 b2, Vec3 c, Vec3 d) {
        Face(node, a, b2, c, color, faceColor);
        Face(node, a, c, d, color, faceColor);
    };
    quad(top[0], top[3], top[2], top[1]);
    for (int i = 0; i < 4; ++i) quad(dn[i], top[i], top[(i + 1) % 4], dn[(i + 1) % 4]);
}

void MeshKit::Frustum(int node, Vec3 a, Vec3 b, float ra, float rb, Color color, int segments,
                      const FaceColor& faceColor) {
    const bool board = Coarse();
    if (detail_ == Detail::Farthest)
        segments = 3;
    else if (detail_ == Detail::Far)
        segments = std::min(segments, std::max(ra, rb) >= 0.09f ? 4 : 3);
    else if (board)
        segments = std::min(segments, std::max(ra, rb) >= 0.06f ? 5 : 4);
    Vec3 axis = engine::Normalized(b - a);
    // A leg's end faces the ground; at the farthest cut no camera sees it.
    const bool capB = !(detail_ == Detail::Farthest && axis.y < -0.7f);
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = engine::Normalized(engine::Cross(helper, axis));
    Vec3 v = engine::Cross(axis, u);
    auto ring = [&](Vec3 c, float r, int i) {
        float phi = 2 * kPi * float(i) / float(segments);
        return c + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
    };
    for (int i = 0; i < segments; ++i) {
        Vec3 a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1), b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
        Face(node, a0, a1, b1, color, faceColor);
        Face(node, a0, b1, b0, color, faceColor);
        if (!board) Face(node, a, a1, a0, color, faceColor);  // cap at a
        if (capB) Face(node, b, b0, b1, color, faceColor);    // cap at b
    }
}

void MeshKit::Prism(int node, const std::vector<Vec3>& outline, Vec3 normal, float thickness, Color color) {
    const Vec3 n = engine::Normalized(normal);
    const Vec3 off = n * (thickness * 0.5f);
    const size_t count = outline.size();
    // Fanned from the centroid, which also suits star shapes.
    Vec3 centre;
    for (const Vec3& p : outline) centre += p;
    centre = centre * (1.0f / float(count));
    for (size_t i = 0; i < count; ++i) {
        size_t j = (i + 1) % count;
        Face(node, centre + off, outline[i] + off, outline[j] + off, color, {});
        Face(node, centre - off, outline[j] - off, outline[i] - off, color, {});
    }
    for (size_t i = 0; i < count; ++i) {
        size_t j = (i + 1) % count;
        Face(node, outline[i] - off, outline[j] - off, outline[j] + off, color, {});
        Face(node, outline[i] - off, outline[j] + off, outline[i] + off, color, {});
    }
}

engine::Model::Parts MeshKit::Finish(std::string name) {
    parts_.name = std::move(name);
    engine::ModelMaterial material;
    material.name = "VertexColour";
    parts_.materials = {material};
    for (size_t n = 0; n < faces_.size(); ++n) {
        if (faces_[n].empty()) continue;
        engine::ModelPrimitive prim;
        prim.node = int(n);
        prim.material = 0;
        prim.vertices = std::move(faces_[n]);
        for (size_t i = 0; i < prim.vertices.size(); ++i) {
            prim.indices.push_back(uint32_t(i));
            prim.bounds.Add(prim.vertices[i].position);
        }
        parts_.primitives.push_back(std::move(prim));
    }
    faces_.clear();
    return std::move(parts_);
}

engine::AnimationChannel ClipKit::Channel(int node, engine::AnimationPath path) {
    engine::AnimationChannel ch;
    ch.node = node;
    ch.path = path;
    for (int i = 0; i <= steps_; ++i) ch.times.push_back(clip_.length * float(i) / float(steps_));
    return ch;
}

void ClipKit::Translate(int node, Vec3 bind, const std::function<Vec3(float)>& offset) {
    auto ch = Channel(node, engine::AnimationPath::Translation);
    for (int i = 0; i <= steps_; ++i) {
        Vec3 v = bind + offset(float(i) / float(steps_));
        ch.values.insert(ch.values.end(), {v.x, v.y, v.z});
    }
    clip_.channels.push_back(std::move(ch));
}

void ClipKit::Rotate(int node, const std::function<Quat(float)>& rotation) {
    auto ch = Channel(node, engine::AnimationPath::Rotation);
    for (int i = 0; i <= steps_; ++i) {
        Quat q = rotation(float(i) / float(steps_)).Normalized();
        ch.values.insert(ch.values.end(), {q.x, q.y, q.z, q.w});
    }
    clip_.channels.push_back(std::move(ch));
}

void ClipKit::Scale(int node, const std::function<Vec3(float)>& scale) {
    auto ch = Channel(node, engine::AnimationPath::Scale);
    for (int i = 0; i <= steps_; ++i) {
        Vec3 v = scale(float(i) / float(steps_));
        ch.values.insert(ch.values.end(), {v.x, v.y, v.z});
    }
    clip_.channels.push_back(std::move(ch));
}

}  // namespace models
