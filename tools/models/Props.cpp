#include "tools/models/Props.h"

#include <cmath>

#include "tools/models/MeshKit.h"

namespace models {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// Points of a square with rounded corners in the x-z plane, ordered so the
// polygon faces +y (angle decreasing around the centre).
std::vector<Vec3> RoundedSquare(float half, float radius, int perCorner, float y) {
    std::vector<Vec3> out;
    const float h = half - radius;
    const float cx[] = {h, h, -h, -h};
    const float cz[] = {h, -h, -h, h};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= perCorner; ++k) {
            float a = (90.0f - 90.0f * float(c) - 90.0f * float(k) / float(perCorner)) * kPi / 180.0f;
            out.push_back({cx[c] + radius * std::cos(a), y, cz[c] + radius * std::sin(a)});
        }
    return out;
}

std::vector<Vec3> Star(float outer, float inner, float z) {
    std::vector<Vec3> out;
    for (int k = 0; k < 10; ++k) {
        float a = kPi / 2 + float(k) * kPi / 5;
        float r = k % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    return out;
}

// `far`: the cut drawn when the piece is small on screen (a 15 x 15 board
// seen whole draws some four hundred tiles and walls a frame).
engine::Model::Parts Tile(bool far) {
    MeshKit kit(far ? Detail::Far : Detail::Fine);
    const Color top = Hex("#F6F1E6"), side = Hex("#E3D9C6");
    // Built as a bevelled slab with y as its thickness, then turned so +y
    // points to -z (the tile's up in the floor container).
    // Its back lies on the board, so it has no back face.
    const auto faces = [=](Vec3, Vec3 n) { return n.z < -0.9f ? top : side; };
    const Quat turn = Quat::AxisAngle({1, 0, 0}, -90);
    if (far)
        kit.Slab(0, {0, 0, 0.05f}, {0.96f, 0.1f, 0.96f}, top, turn, 0.035f, faces);
    else
        kit.Box(0, {0, 0, 0.05f}, {0.96f, 0.1f, 0.96f}, top, turn, 0.035f, faces, false);
    return kit.Finish("Tile");
}

engine::Model::Parts UnitBox(const char* name, const char* topHex, const char* sideHex, float bevel,
                             bool far = false) {
    MeshKit kit(far ? Detail::Far : Detail::Fine);
    const Color top = Hex(topHex), side = Hex(sideHex);
    // Walls and bars stand on the floor: no bottom face.
    const auto faces = [=](Vec3, Vec3 n) { return n.y > 0.5f ? top : side; };
    if (far)
        kit.Slab(0, {0, 0, 0}, {1, 1, 1}, side, {}, bevel, faces);
    else
        kit.Box(0, {0, 0, 0}, {1, 1, 1}, side, {}, bevel, faces, false);
    return kit.Finish(name);
}

engine::Model::Parts TipQuad(bool far) {
    MeshKit kit(far ? Detail::Far : Detail::Fine);
    // Thin enough to read as a decal, thick enough not to flicker with the
    // floor. Far off its corners are a few pixels: cut, not rounded.
    auto outline = RoundedSquare(0.5f, 0.12f, far ? 1 : 4, 0.005f);
    kit.Prism(0, outline, {0, 1, 0}, 0.01f, Hex("#FFFFFF"));
    return kit.Finish("TipQuad");
}

engine::Model::Parts GoldKey(float idleLength) {
    MeshKit kit;
    const Color gold = Hex("#FFC93C"), deep = Hex("#E09A1E");
    int key = kit.AddNode("Key", 0, {0, 0.45f, 0});
    // Bow: a ring of short segments, standing upright facing z.
    const Vec3 bowC{0, 0.68f, 0};
    for (int k = 0; k < 12; ++k) {
        float a0 = float(k) / 12 * kTau, a1 = float(k + 1) / 12 * kTau;
        Vec3 p0 = bowC + Vec3{std::cos(a0) * 0.14f, std::sin(a0) * 0.14f, 0};
        Vec3 p1 = bowC + Vec3{std::cos(a1) * 0.14f, std::sin(a1) * 0.14f, 0};
        kit.Frustum(key, p0, p1, 0.045f, 0.045f, gold, 6);
        kit.Ellipsoid(key, p1, {0.045f, 0.045f, 0.045f}, gold, 6, 3);
    }
    kit.Ellipsoid(key, bowC, {0.05f, 0.05f, 0.03f}, Hex("#FF6A6A"), 6, 3);  // a jewel in the bow
    kit.Frustum(key, {0, 0.55f, 0}, {0, 0.12f, 0}, 0.04f, 0.04f, gold, 8);
    kit.Box(key, {0.07f, 0.16f, 0}, {0.1f, 0.05f, 0.05f}, deep);
    kit.Box(key, {0.06f, 0.26f, 0}, {0.08f, 0.05f, 0.05f}, deep);
    kit.Ellipsoid(key, {0, 0.1f, 0}, {0.05f, 0.03f, 0.05f}, gold, 6, 3);
    ClipKit idle("idle", idleLength, 24);
    idle.Translate(key, {0, 0.45f, 0}, [](float p) { return Vec3{0, 0.05f * std::sin(kTau * p), 0}; });
    idle.Rotate(key, [](float p) { return Quat::AxisAngle({0, 1, 0}, 360.0f * p); });
    kit.Parts().clips.push_back(idle.Take());
    return kit.Finish("GoldKey");
}

engine::Model::Parts Stars() {
    MeshKit kit;
    const Color colours[] = {Hex("#FFE14A"), Hex("#FFD02A"), Hex("#FFF08A")};
    for (int k = 0; k < 3; ++k) {
        float a = float(k) / 3 * kTau;
        Vec3 c{std::cos(a) * 0.3f, 0.05f * float(k % 2), std::sin(a) * 0.3f};
        auto outline = Star(0.12f, 0.055f, 0);
        Quat turn = Quat::AxisAngle({0, 1, 0}, -a * 180 / kPi + 90);
        for (Vec3& p : outline) p = c + turn.Rotate(p);
        kit.Prism(0, outline, turn.Rotate({0, 0, 1}), 0.04f, colours[k]);
    }
    return kit.Finish("Stars");
}

engine::Model::Parts Coin() {
    MeshKit kit;
    const Color gold = Hex("#FFC93C"), rim = Hex("#E8A21E"), star = Hex("#FFF08A");
    kit.Frustum(0, {0, 0, -0.04f}, {0, 0, 0.04f}, 0.25f, 0.25f, rim, 20);
    kit.Frustum(0, {0, 0, -0.045f}, {0, 0, 0.045f}, 0.2f, 0.2f, gold, 20);
    auto front = Star(0.12f, 0.055f, 0.05f);
    kit.Prism(0, front, {0, 0, 1}, 0.012f, star);
    auto back = Star(0.12f, 0.055f, -0.05f);
    kit.Prism(0, back, {0, 0, 1}, 0.012f, star);
    return kit.Finish("Coin");
}

engine::Model::Parts Diamond() {
    MeshKit kit;
    const Color light = Hex("#8FF0FF"), mid = Hex("#4CC8F0"), dark = Hex("#2A8CD8");
    // Crown (table to girdle) and pavilion (girdle to the point), eight facets.
    auto facets = [=](Vec3, Vec3 n) {
        float a = std::atan2(n.x, n.z);
        int k = int(std::floor((a + kPi) / (kTau / 8)));
        return n.y > 0.9f ? light : (k % 2 ? mid : dark);
    };
    kit.Frustum(0, {0, 0.1f, 0}, {0, 0.22f, 0}, 0.25f, 0.15f, mid, 8, facets);
    kit.Frustum(0, {0, 0.1f, 0}, {0, -0.22f, 0}, 0.25f, 0.0f, dark, 8, facets);
    return kit.Finish("Diamond");
}

engine::Model::Parts Silver() {
    MeshKit kit;
    // A small silver ingot: a bevelled box, brighter on top.
    const Color top = Hex("#F2F5FA"), side = Hex("#B8C2D0");
    kit.Box(0, {0, 0.08f, 0}, {0.42f, 0.16f, 0.24f}, side, {}, 0.05f,
            [=](Vec3, Vec3 n) { return n.y > 0.9f ? top : side; });
    return kit.Finish("Silver");
}

}  // namespace

std::vector<NamedModel> BuildProps(float keyIdle) {
    std::vector<NamedModel> out;
    out.push_back({"Meshes/Board/Tile", Tile(false)});
    out.push_back({"Meshes/Board/Tile_LOD1", Tile(true)});
    out.push_back({"Meshes/Board/Wall", UnitBox("Wall", "#A08C7C", "#7C6A5C", 0.12f)});
    out.push_back({"Meshes/Board/Wall_LOD1", UnitBox("Wall", "#A08C7C", "#7C6A5C", 0.12f, true)});
    // The bar has no bevel: ten triangles already, no far cut.
    out.push_back({"Meshes/Board/Bar", UnitBox("Bar", "#E2B47C", "#B8844E", 0.0f)});
    out.push_back({"Meshes/Board/GoldKey", GoldKey(keyIdle)});
    out.push_back({"Meshes/Board/TipQuad", TipQuad(false)});
    out.push_back({"Meshes/Board/TipQuad_LOD1", TipQuad(true)});
    out.push_back({"Meshes/Effect/Stars", Stars()});
    out.push_back({"Meshes/Items/Coin", Coin()});
    out.push_back({"Meshes/Items/Diamond", Diamond()});
    out.push_back({"Meshes/Items/Silver", Silver()});
    return out;
}

}  // namespace models
