/*
 * Assembles plant models from ellipsoids, frusta and cones, and gives each the clips it plays.
 * Every builder takes the same path: nodes are added parent first, shapes are placed on them in
 * model space, clips are pushed into the kit's parts, then Finish hands over the result and
 * FitToSize adjusts it. Clips must go in before Finish, because the kit is spent afterwards. The
 * catalogue plants share one pair of clips that drives just two nodes, a swaying base and a
 * nodding top, while the man-eating flower keys its jaws as well. Clip functions take a phase from
 * 0 to 1, and rotation angles are in degrees.
 */
#include "tools/models/Plants.h"

#include <cmath>

#include "tools/models/MeshKit.h"

namespace models {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// A clip missing from the table, or listed with a zero or negative length, gets the fallback, so
// no clip ends up without a duration.
float Length(const ClipLengths& clips, const char* name, float fallback) {
    auto it = clips.find(name);
    return it != clips.end() && it->second > 0 ? it->second : fallback;
}

// Two friendly eyes on a face looking along +z.
void Face(MeshKit& kit, int node, Vec3 centre, float spread, float size) {
    for (int side = -1; side <= 1; side += 2) {
        Vec3 p = centre + Vec3{float(side) * spread, 0, 0};
        kit.Ellipsoid(node, p, {size * 0.8f, size, size * 0.5f}, Hex("#1E1A1A"), 6, 4);
        // The highlight pokes out of the pupil: its centre lies 0.4 of `size` forward and it is
        // 0.2 deep, reaching 0.6, while the pupil ends at 0.5. The 0.004 shift has the same sign
        // for both eyes, so they seem lit from one side.
        kit.Ellipsoid(node, p + Vec3{0.004f, size * 0.4f, size * 0.4f},
                      {size * 0.3f, size * 0.3f, size * 0.2f}, Hex("#FFFFFF"), 4, 2);
    }
}

void Leaf(MeshKit& kit, int node, Vec3 base, float yawDeg, float length, float width, Color color,
          float lift = 25) {
    // The tilt acts first and the yaw second, so `lift` raises the tip whichever way the leaf
    // points. Yaw 0 points along +z and 90 along +x. Shifting the centre by half the length keeps
    // the near end on `base`; `length` is the full length, but `width` is a radius.
    Quat q = Quat::AxisAngle({0, 1, 0}, yawDeg) * Quat::AxisAngle({1, 0, 0}, -lift);
    kit.Ellipsoid(node, base + q.Rotate({0, 0, length * 0.5f}), {width, 0.018f, length * 0.5f}, color, 8, 4,
                  q);
}

// The unit clips: a gentle sway for idle, a springy hop for walk.
void UnitClips(MeshKit& kit, int sway, int top, const ClipLengths& clips) {
    const auto& nodes = kit.Parts().nodes;
    ClipKit idle("idle", Length(clips, "idle", 1.0f), 16);
    // Whole sine cycles make the first and last keys equal, so the clip loops without a jump. The
    // top's phase offset of 1 radian keeps it from moving in step with the base.
    idle.Rotate(sway, [](float p) { return Quat::AxisAngle({0, 0, 1}, 5 * std::sin(kTau * p)); });
    idle.Rotate(top, [](float p) { return Quat::AxisAngle({1, 0, 0}, 4 * std::sin(kTau * p + 1)); });
    kit.Parts().clips.push_back(idle.Take());
    ClipKit walk("walk", Length(clips, "walk", 0.8f), 16);
    const Vec3 bind = nodes[size_t(sway)].translation;
    // The absolute sine gives two hops per clip, touching down at phases 0, 0.5 and 1.
    walk.Translate(sway, bind, [](float p) { return Vec3{0, 0.06f * std::fabs(std::sin(kTau * p)), 0}; });
    walk.Scale(sway, [](float p) {
        // Runs at twice the sine's rate to match the two hops. On landing (phase 0) the height is
        // 0.94 and the width 1.03; at the top of a hop (phase 0.25) they are 1.06 and 0.97.
        // Changing the hop count means changing both formulas.
        float squash = 0.06f * std::cos(2 * kTau * p);
        return Vec3{1 + squash * 0.5f, 1 - squash, 1 + squash * 0.5f};
    });
    walk.Rotate(top, [](float p) { return Quat::AxisAngle({0, 0, 1}, 8 * std::sin(kTau * p)); });
    kit.Parts().clips.push_back(walk.Take());
}

engine::Model::Parts Sunflower(const std::string& name, const ClipLengths& clips, Detail detail) {
    MeshKit kit(detail);
    const Color stem = Hex("#4FA83D"), leaf = Hex("#6CC24A"), petal = Hex("#FFD21F"), centre = Hex("#7A4A1E");
    int plant = kit.AddNode("Stem", 0, {0, 0, 0});
    kit.Frustum(plant, {0, 0, 0}, {0, 0.62f, 0}, 0.045f, 0.035f, stem, 7);
    kit.Ellipsoid(plant, {0, 0.03f, 0}, {0.16f, 0.05f, 0.16f}, Hex("#6E4A2E"), 8, 3);  // soil mound
    Leaf(kit, plant, {0, 0.22f, 0}, 90, 0.26f, 0.09f, leaf);
    Leaf(kit, plant, {0, 0.34f, 0}, -90, 0.24f, 0.08f, leaf);
    // The pivot is the top of the stem, not the middle of the flower, so the head nods from its
    // neck.
    int head = kit.AddNode("Head", plant, {0, 0.62f, 0});
    const Vec3 hc{0, 0.74f, 0.03f};
    for (int k = 0; k < 12; ++k) {
        float a = float(k) / 12.0f * kTau;
        // The same angle as `a`, in degrees: for k = 3 both are a quarter turn. This keeps each
        // petal's long axis radial. Petals span 0.08 to 0.26 from the centre, so the 0.13 disc
        // covers their inner ends.
        Quat q = Quat::AxisAngle({0, 0, 1}, float(k) * 30.0f);
        Vec3 p = hc + Vec3{std::cos(a) * 0.17f, std::sin(a) * 0.17f, -0.01f};
        Color c = k % 2 ? petal : Hex("#FFB81A");
        kit.Ellipsoid(head, p, {0.09f, 0.045f, 0.02f}, c, 6, 3, q);
    }
    kit.Ellipsoid(head, hc, {0.13f, 0.13f, 0.05f}, centre, 10, 4);
    Face(kit, head, hc + Vec3{0, 0.02f, 0.045f}, 0.045f, 0.022f);
    kit.Ellipsoid(head, hc + Vec3{0, -0.04f, 0.045f}, {0.03f, 0.012f, 0.01f}, Hex("#F7A1A8"), 6, 2);
    UnitClips(kit, plant, head, clips);
    auto parts = kit.Finish(name);
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

// A snapping trap: two shells hinged at the back, red inside, fringed.
void Trap(MeshKit& kit, int node, Vec3 hinge, float size, Color outside, Color inside, int& jawTop,
          int& jawBottom, const std::string& prefix) {
    // Both jaws pivot on the hinge, so turning them about x opens and shuts the trap: a negative
    // angle lifts the top jaw, a positive one lowers the bottom jaw. The node indices go back to
    // the caller for placing eyes or keying clips.
    jawTop = kit.AddNode(prefix + "JawTop", node, hinge);
    jawBottom = kit.AddNode(prefix + "JawBottom", node, hinge);
    const Vec3 c = hinge + Vec3{0, 0, size * 0.9f};
    // Each shell is tilted 18 degrees about its own centre, so the trap already gapes at the front
    // when the jaw nodes are not rotated.
    Quat up = Quat::AxisAngle({1, 0, 0}, -18), down = Quat::AxisAngle({1, 0, 0}, 18);
    // The lining is chosen by normal alone: facets of the upper shell that face down, and of the
    // lower shell that face up, take the inside colour.
    kit.Ellipsoid(jawTop, c + Vec3{0, size * 0.22f, 0}, {size * 0.8f, size * 0.22f, size}, outside, 10, 5, up,
                  [=](Vec3 p, Vec3 n) { return n.y < 0 ? inside : outside; });
    kit.Ellipsoid(jawBottom, c - Vec3{0, size * 0.22f, 0}, {size * 0.8f, size * 0.22f, size}, outside, 10, 5,
                  down, [=](Vec3 p, Vec3 n) { return n.y > 0 ? inside : outside; });
    // Seven teeth per jaw, fanned from -1.2 to 1.2 radians around the front, which leaves the
    // hinge side bare. `rim` follows the shell's own outline, 0.8 of `size` wide and one `size`
    // deep. Upper and lower tips meet at hinge height, and each tooth belongs to its jaw's node so
    // that it moves with it.
    for (int k = -3; k <= 3; ++k) {
        float a = float(k) / 3.0f * 1.2f;
        Vec3 rim{std::sin(a) * size * 0.8f, 0, size * 0.9f + std::cos(a) * size};
        Vec3 top = hinge + rim + Vec3{0, size * 0.3f, 0}, bottom = hinge + rim - Vec3{0, size * 0.3f, 0};
        kit.Frustum(jawTop, top, top + Vec3{0, -size * 0.3f, size * 0.05f}, size * 0.07f, 0.0f,
                    Hex("#FFFFFF"), 4);
        kit.Frustum(jawBottom, bottom, bottom + Vec3{0, size * 0.3f, size * 0.05f}, size * 0.07f, 0.0f,
                    Hex("#FFFFFF"), 4);
    }
}

engine::Model::Parts VenusFlytrap(const std::string& name, const ClipLengths& clips, Detail detail) {
    MeshKit kit(detail);
    const Color green = Hex("#8BD14A"), dark = Hex("#4E9A2E"), red = Hex("#E8404A");
    int plant = kit.AddNode("Stem", 0, {0, 0, 0});
    for (int k = 0; k < 5; ++k) Leaf(kit, plant, {0, 0.03f, 0}, float(k) * 72.0f + 20, 0.3f, 0.08f, dark, 12);
    kit.Frustum(plant, {0, 0, 0}, {0, 0.45f, 0.02f}, 0.04f, 0.03f, dark, 6);
    int head = kit.AddNode("Head", plant, {0, 0.45f, 0.02f});
    int top = 0, bottom = 0;
    Trap(kit, head, {0, 0.5f, -0.05f}, 0.2f, green, red, top, bottom, "");
    // The eyes sit on the upper jaw rather than the head, so they follow that jaw if it is ever
    // keyed. The unit clips leave both jaws at rest.
    Face(kit, top, {0, 0.62f, 0.18f}, 0.06f, 0.025f);
    UnitClips(kit, plant, head, clips);
    auto parts = kit.Finish(name);
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

engine::Model::Parts Saguaro(const std::string& name, const ClipLengths& clips, Detail detail) {
    MeshKit kit(detail);
    const Color green = Hex("#3FAF6A"), rib = Hex("#2E8A52"), flower = Hex("#FF8AC8");
    // Splits the compass around y into 16 sectors and darkens the odd ones. A normal 30 degrees
    // from +z towards +x gives (0.52 + 3.14) / 0.39 = 9.3, sector 9, a rib. The count must stay
    // even, or two equal stripes would meet at the back.
    auto ribs = [=](Vec3, Vec3 n) {
        return (int(std::floor((std::atan2(n.x, n.z) + kPi) / (kTau / 16))) % 2) ? rib : green;
    };
    int plant = kit.AddNode("Stem", 0, {0, 0, 0});
    kit.Ellipsoid(plant, {0, 0.03f, 0}, {0.2f, 0.05f, 0.2f}, Hex("#E8C27A"), 8, 3);  // sand
    kit.Frustum(plant, {0, 0, 0}, {0, 0.72f, 0}, 0.15f, 0.14f, green, 16, ribs);
    int top = kit.AddNode("Top", plant, {0, 0.72f, 0});
    // Centred on the node's pivot with the trunk's top radius of 0.14, so the dome stays seated on
    // the trunk as it nods.
    kit.Ellipsoid(top, {0, 0.72f, 0}, {0.14f, 0.12f, 0.14f}, green, 16, 5, {}, ribs);
    kit.Ellipsoid(top, {0.03f, 0.84f, 0}, {0.05f, 0.03f, 0.05f}, flower, 6, 3);
    for (int side = -1; side <= 1; side += 2) {
        float sx = float(side);
        float h = side > 0 ? 0.32f : 0.42f;
        // The arm starts at 0.1, inside the trunk's radius of about 0.145, which hides its open
        // end at the coarser cuts. A ball of the same radius at `b` fills the elbow, and another
        // rounds off the tip at `c`.
        Vec3 a{sx * 0.1f, h, 0}, b{sx * 0.27f, h, 0}, c{sx * 0.27f, h + 0.22f, 0};
        kit.Frustum(plant, a, b, 0.07f, 0.07f, green, 10, ribs);
        kit.Ellipsoid(plant, b, {0.07f, 0.07f, 0.07f}, green, 10, 4, {}, ribs);
        kit.Frustum(plant, b, c, 0.07f, 0.065f, green, 10, ribs);
        kit.Ellipsoid(plant, c, {0.065f, 0.06f, 0.065f}, green, 10, 4, {}, ribs);
    }
    Face(kit, plant, {0, 0.56f, 0.145f}, 0.055f, 0.025f);
    kit.Ellipsoid(plant, {0, 0.5f, 0.145f}, {0.03f, 0.012f, 0.01f}, Hex("#F7A1A8"), 6, 2);
    UnitClips(kit, plant, top, clips);
    auto parts = kit.Finish(name);
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

engine::Model::Parts PitcherPlant(const std::string& name, const ClipLengths& clips, Detail detail) {
    MeshKit kit(detail);
    const Color green = Hex("#A8D84A"), red = Hex("#C8283C"), lip = Hex("#F25A5A");
    int plant = kit.AddNode("Stem", 0, {0, 0, 0});
    for (int k = 0; k < 4; ++k)
        Leaf(kit, plant, {0, 0.03f, 0}, float(k) * 90.0f + 45, 0.28f, 0.07f, Hex("#5AAE3A"), 10);
    int head = kit.AddNode("Pitchers", plant, {0, 0.05f, 0});
    struct Cup {
        Vec3 base;
        float height, radius;
    };
    const Cup cups[] = {{{0, 0.05f, 0.04f}, 0.62f, 0.13f},
                        {{-0.2f, 0.04f, -0.05f}, 0.42f, 0.09f},
                        {{0.2f, 0.04f, -0.06f}, 0.36f, 0.08f}};
    for (const Cup& c : cups) {
        Vec3 top = c.base + Vec3{0, c.height, 0};
        float h0 = c.base.y;
        float h = c.height;
        // Facets whose centre lies above 55% of the cup's height turn red; for the tall cup that
        // is above 0.05 + 0.55 * 0.62 = 0.39.
        kit.Frustum(head, c.base, top, c.radius * 0.45f, c.radius, green, 10,
                    [=](Vec3 p, Vec3) { return (p.y - h0) / h > 0.55f ? red : green; });
        kit.Frustum(head, top - Vec3{0, 0.02f, 0}, top + Vec3{0, 0.01f, 0}, c.radius * 1.12f, c.radius * 1.1f,
                    lip, 10);
        // The lid is set towards the back and tilted so that its front edge rises, leaving the
        // mouth open towards +z.
        kit.Ellipsoid(head, top + Vec3{0, 0.09f, -c.radius * 0.6f},
                      {c.radius * 0.9f, 0.02f, c.radius * 0.75f}, red, 8, 3, Quat::AxisAngle({1, 0, 0}, -35));
    }
    // 0.04 is the tall cup's own z and 0.1 its radius at this height: 0.0585 + 0.53 * 0.0715 is
    // about 0.097. Changing that cup's size or place means moving the eyes too.
    Face(kit, head, {0, 0.38f, 0.04f + 0.1f}, 0.045f, 0.022f);
    UnitClips(kit, plant, head, clips);
    auto parts = kit.Finish(name);
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

}  // namespace

// The match is exact, including case and spaces. `name` only picks the builder; `modelName` is
// what the finished model is called.
std::optional<engine::Model::Parts> BuildPlantUnit(std::string_view name, const std::string& modelName,
                                                   const ClipLengths& clips, Detail detail) {
    if (name == "Sunflower") return Sunflower(modelName, clips, detail);
    if (name == "Venus Flytrap") return VenusFlytrap(modelName, clips, detail);
    if (name == "Saguaro Cactus") return Saguaro(modelName, clips, detail);
    if (name == "Tropical Pitcher Plant") return PitcherPlant(modelName, clips, detail);
    return std::nullopt;
}

engine::Model::Parts BuildManEatingFlower(const ClipLengths& clips, Detail detail) {
    // A request for the fine cut is lowered to the board cut; the coarser cuts pass through
    // unchanged.
    MeshKit kit(detail == Detail::Fine ? Detail::Board : detail);
    const Color stem = Hex("#3E8E3A"), leaf = Hex("#57B04A"), head = Hex("#A23BC8"), inside = Hex("#E83A5A"),
                spot = Hex("#FFD84A");
    int stemNode = kit.AddNode("Stem", 0, {0, 0, 0});
    for (int k = 0; k < 4; ++k)
        Leaf(kit, stemNode, {0, 0.04f, 0}, float(k) * 90.0f + 45, 0.32f, 0.1f, leaf, 15);
    kit.Frustum(stemNode, {0, 0, 0}, {0, 0.3f, 0.02f}, 0.06f, 0.05f, stem, 7);
    kit.Frustum(stemNode, {0, 0.3f, 0.02f}, {0, 0.52f, 0.0f}, 0.05f, 0.045f, stem, 7);
    Leaf(kit, stemNode, {0, 0.3f, 0.02f}, 100, 0.18f, 0.06f, leaf, 35);
    Leaf(kit, stemNode, {0, 0.34f, 0.02f}, -100, 0.18f, 0.06f, leaf, 35);
    int headNode = kit.AddNode("Head", stemNode, {0, 0.52f, 0});
    // A fixed function of position, so every build gives the same spots. Mirroring x flips the
    // sign of the product, so a spot never has a twin on the other side of the head.
    auto spots = [=](Vec3 p, Vec3 n) {
        if (std::sin(p.x * 40.0f) * std::sin(p.z * 37.0f + 1.0f) * std::sin(p.y * 33.0f) > 0.3f) return spot;
        return head;
    };
    kit.Ellipsoid(headNode, {0, 0.6f, -0.02f}, {0.15f, 0.13f, 0.15f}, head, 10, 6, {}, spots);
    int top = 0, bottom = 0;
    Trap(kit, headNode, {0, 0.64f, 0.02f}, 0.2f, head, inside, top, bottom, "");
    Face(kit, top, {0, 0.78f, 0.14f}, 0.065f, 0.028f);

    const auto& nodes = kit.Parts().nodes;
    const Vec3 headBind = nodes[size_t(headNode)].translation;
    {
        ClipKit idle("idle", Length(clips, "idle", 1.2f), 24);
        idle.Rotate(stemNode, [](float p) { return Quat::AxisAngle({0, 0, 1}, 5 * std::sin(kTau * p)); });
        idle.Rotate(headNode, [](float p) {
            return Quat::AxisAngle({1, 0, 0}, 6 * std::sin(kTau * p + 0.8f));
        });
        // The upper jaw swings between -8 and -16 degrees and the lower between 4 and 8, in step,
        // so the mouth breathes without closing.
        idle.Rotate(top, [](float p) {
            return Quat::AxisAngle({1, 0, 0}, -8 - 8 * (0.5f + 0.5f * std::sin(kTau * p)));
        });
        idle.Rotate(bottom, [](float p) {
            return Quat::AxisAngle({1, 0, 0}, 4 + 4 * (0.5f + 0.5f * std::sin(kTau * p)));
        });
        kit.Parts().clips.push_back(idle.Take());
    }
    {
        // Rear back, open wide, lunge forward and snap shut at ~0.35 s, recover.
        ClipKit atk("atk", Length(clips, "atk", 0.6f), 24);
        // Runs 0, -0.4, 1, 0 at phases 0, 0.25, 0.55 and 1, and the pieces meet at each join.
        // Scaled by 28, the stem leans back 11.2 degrees and then forward 28.
        auto curve = [](float p) {
            if (p < 0.25f) return -0.4f * (p / 0.25f);                  // wind up
            if (p < 0.55f) return -0.4f + 1.4f * ((p - 0.25f) / 0.3f);  // lunge
            return 1.0f - (p - 0.55f) / 0.45f;                          // recover
        };
        atk.Rotate(stemNode, [=](float p) { return Quat::AxisAngle({1, 0, 0}, 28 * curve(p)); });
        // The clamp holds the head on its neck until the curve turns positive at about phase 0.34;
        // after that it stretches forward by up to 0.12.
        atk.Translate(headNode, headBind, [=](float p) {
            return Vec3{0, 0, 0.12f * std::max(0.0f, curve(p))};
        });
        // The jaws are shut by phase 0.5, just before the lunge peaks at 0.55.
        auto open = [](float p) {
            if (p < 0.4f) return p / 0.4f;               // jaws open during wind-up and lunge
            if (p < 0.5f) return 1 - (p - 0.4f) / 0.1f;  // snap
            return 0.0f;
        };
        atk.Rotate(top, [=](float p) { return Quat::AxisAngle({1, 0, 0}, -45 * open(p)); });
        atk.Rotate(bottom, [=](float p) { return Quat::AxisAngle({1, 0, 0}, 25 * open(p)); });
        kit.Parts().clips.push_back(atk.Take());
    }
    {
        // Wilt: the stem droops and the head sags, then the whole plant sinks.
        ClipKit die("die", Length(clips, "die", 1.0f), 20);
        // Smooth start and stop, but only for inputs from 0 to 1; callers that speed up or delay
        // the phase must clamp it. Unclamped, ease(1.4) is 0.39 and the drooped stem would rise
        // again, while ease(-0.43) is 0.71 and the plant would start out half sunk.
        auto ease = [](float p) { return p * p * (3 - 2 * p); };
        die.Rotate(stemNode, [=](float p) {
            return Quat::AxisAngle({0, 0, 1}, 35 * ease(std::min(1.0f, p * 1.4f))) *
                   Quat::AxisAngle({1, 0, 0}, 20 * ease(p));
        });
        die.Rotate(headNode, [=](float p) {
            return Quat::AxisAngle({1, 0, 0}, 50 * ease(std::min(1.0f, p * 1.3f)));
        });
        die.Rotate(top, [](float) { return Quat::AxisAngle({1, 0, 0}, 0); });
        // Keys the root, whose bind position is the origin, so the whole plant goes down together,
        // starting at phase 0.3.
        die.Translate(0, {}, [=](float p) {
            return Vec3{0, -0.5f * ease(std::max(0.0f, (p - 0.3f) / 0.7f)), 0};
        });
        // The stem's pivot is at ground level, so the plant shrinks towards its foot, down to 0.55
        // of its size.
        die.Scale(stemNode, [=](float p) {
            float s = 1 - 0.45f * ease(std::max(0.0f, (p - 0.2f) / 0.8f));
            return Vec3{s, s, s};
        });
        kit.Parts().clips.push_back(die.Take());
    }
    auto parts = kit.Finish("ShiRenHua");
    FitToSize(parts, 0.95f, 0.9f);
    return parts;
}

}  // namespace models
