#include "tools/models/Chest.h"

#include <algorithm>
#include <cmath>

#include "tools/models/MeshKit.h"

namespace models {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// The chest's measures: body half width and half depth, body height, and
// how high the rounded lid rises above the body.
constexpr float kHalfWidth = 0.45f;
constexpr float kHalfDepth = 0.3f;
constexpr float kBodyHeight = 0.45f;
constexpr float kLidRise = 0.22f;

float Length(const ClipLengths& clips, const char* name, float fallback) {
    auto it = clips.find(name);
    return it != clips.end() && it->second > 0 ? it->second : fallback;
}

// The lid's cross-section (a flattened half circle over the body's top, in
// the y-z plane at x = 0), grown by `grow`, ordered so it faces +x.
std::vector<Vec3> LidProfile(float grow, float bottom) {
    std::vector<Vec3> out;
    constexpr int kSteps = 10;
    for (int k = 0; k <= kSteps; ++k) {
        const float a = kPi * float(k) / float(kSteps);
        out.push_back({0, kBodyHeight + (kLidRise + grow) * std::sin(a), (kHalfDepth + grow) * std::cos(a)});
    }
    out.back().y = out.front().y = bottom;
    // Reversed when it winds the other way about +x.
    const Vec3 c = (out[0] + out[kSteps / 2] + out[kSteps]) * (1.0f / 3.0f);
    if (engine::Dot(engine::Cross(out[1] - c, out[2] - c), {1, 0, 0}) < 0)
        std::reverse(out.begin(), out.end());
    return out;
}

// The same profile moved across to x.
std::vector<Vec3> At(std::vector<Vec3> profile, float x) {
    for (Vec3& p : profile) p.x = x;
    return profile;
}

float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

engine::Model::Parts BuildChest(const ClipLengths& clips) {
    MeshKit kit;
    const Color wood = Hex("#B8642C"), woodLight = Hex("#CF7A3C"), woodDark = Hex("#7A3A16");
    const Color inside = Hex("#4A220C");
    const Color gold = Hex("#FFC93C"), goldDeep = Hex("#E09A1E"), keyhole = Hex("#3A1A08");
    const Color coin = Hex("#FFD54A"), coinEdge = Hex("#F0A81E"), gem = Hex("#FF5A6E");

    const int chest = kit.AddNode("Chest", 0, {0, 0, 0});
    const int lid = kit.AddNode("Lid", chest, {0, kBodyHeight, -kHalfDepth});
    const int coins = kit.AddNode("Coins", chest, {0, kBodyHeight, 0});

    // Body: planks with a dark inside where the lid lifts off. Nobody sees
    // its underside.
    const auto bodyFaces = [=](Vec3 centre, Vec3 n) {
        if (n.y > 0.9f) return centre.y > kBodyHeight - 0.01f ? inside : wood;
        return std::fabs(n.x) > 0.9f ? Mix(wood, woodDark, 0.25f) : wood;
    };
    kit.Box(chest, {0, kBodyHeight * 0.5f, 0}, {2 * kHalfWidth, kBodyHeight, 2 * kHalfDepth}, wood, {},
            0.025f, bodyFaces, false);
    // A darker plinth round the foot and a plank seam across the front.
    kit.Box(chest, {0, 0.035f, 0}, {2 * kHalfWidth + 0.03f, 0.07f, 2 * kHalfDepth + 0.03f}, woodDark, {},
            0.012f, {}, false);
    kit.Box(chest, {0, 0.24f, kHalfDepth + 0.002f}, {2 * kHalfWidth - 0.06f, 0.018f, 0.01f}, woodDark);
    // Gold bands up the body, a gold corner cap on each front corner, the
    // lock plate with its keyhole.
    for (float x : {-0.3f, 0.3f})
        kit.Box(chest, {x, (kBodyHeight + 0.002f) * 0.5f, 0},
                {0.075f, kBodyHeight + 0.002f, 2 * kHalfDepth + 0.02f}, gold, {}, 0.012f,
                [=](Vec3, Vec3 n) { return n.y > 0.5f ? gold : (n.z > 0.5f ? gold : goldDeep); });
    for (float x : {-kHalfWidth, kHalfWidth})
        kit.Box(chest, {x, 0.12f, kHalfDepth}, {0.07f, 0.1f, 0.07f}, goldDeep, {}, 0.015f);
    kit.Box(chest, {0, 0.37f, kHalfDepth + 0.012f}, {0.15f, 0.17f, 0.03f}, gold, {}, 0.02f);
    kit.Ellipsoid(chest, {0, 0.385f, kHalfDepth + 0.028f}, {0.022f, 0.022f, 0.008f}, keyhole, 8, 4);
    kit.Box(chest, {0, 0.35f, kHalfDepth + 0.028f}, {0.016f, 0.045f, 0.012f}, keyhole);

    // Lid: the rounded planks, two gold bands over them, a latch at the
    // front that drops over the lock plate.
    kit.Prism(lid, At(LidProfile(0, kBodyHeight), 0), {1, 0, 0}, 2 * kHalfWidth, woodLight);
    for (float x : {-0.3f, 0.3f})
        kit.Prism(lid, At(LidProfile(0.012f, kBodyHeight - 0.002f), x), {1, 0, 0}, 0.075f, gold);
    for (float x : {-kHalfWidth, kHalfWidth})
        kit.Prism(lid, At(LidProfile(0.008f, kBodyHeight - 0.001f), x), {1, 0, 0}, 0.03f, woodDark);
    // The lid's inside, seen once it is up: dark, like the chest's. It sits
    // just under the lid, inside the body while the chest is shut.
    kit.Box(lid, {0, kBodyHeight - 0.0035f, 0}, {2 * kHalfWidth - 0.05f, 0.003f, 2 * kHalfDepth - 0.05f},
            inside);
    kit.Box(lid, {0, kBodyHeight + 0.04f, kHalfDepth + 0.014f}, {0.1f, 0.08f, 0.028f}, goldDeep, {}, 0.015f);

    // The heap of coins under the lid, and a gem on top of it.
    kit.Ellipsoid(coins, {0, kBodyHeight, 0}, {0.36f, 0.1f, 0.22f}, coinEdge, 12, 6);
    const Vec3 loose[] = {{-0.2f, 0.06f, 0.08f},  {-0.05f, 0.09f, -0.06f}, {0.12f, 0.08f, 0.09f},
                          {0.24f, 0.05f, -0.05f}, {0.02f, 0.1f, 0.07f},    {-0.16f, 0.07f, -0.1f}};
    for (size_t i = 0; i < std::size(loose); ++i) {
        const Quat tilt = Quat::AxisAngle({1, 0, 0}, 14.0f - 9.0f * float(i)) *
                          Quat::AxisAngle({0, 0, 1}, -18.0f + 11.0f * float(i));
        kit.Ellipsoid(coins, Vec3{0, kBodyHeight, 0} + loose[i], {0.075f, 0.018f, 0.075f}, coin, 10, 4, tilt,
                      [=](Vec3, Vec3 n) {
                          return std::fabs(engine::Dot(n, tilt.Rotate({0, 1, 0}))) > 0.6f ? coin : coinEdge;
                      });
    }
    kit.Ellipsoid(coins, {0.06f, kBodyHeight + 0.13f, -0.02f}, {0.05f, 0.045f, 0.05f}, gem, 6, 3);

    const auto lidAt = [](float deg) { return Quat::AxisAngle({1, 0, 0}, deg); };
    const Vec3 coinsBind{0, kBodyHeight, 0};

    // Resting, then at 60-85% of the loop a rattle: the chest rocks and
    // hops a little and the lid knocks twice.
    ClipKit closed("closed", Length(clips, "closed", 2.0f), 48);
    const auto rattle = [](float p) {
        const float s = (p - 0.6f) / 0.25f;
        return s > 0 && s < 1 ? s : -1.0f;
    };
    closed.Translate(chest, {}, [=](float p) {
        const float s = rattle(p);
        return Vec3{0, s < 0 ? 0.0f : 0.03f * std::fabs(std::sin(s * 2 * kPi)), 0};
    });
    closed.Rotate(chest, [=](float p) {
        const float s = rattle(p);
        return Quat::AxisAngle({0, 0, 1}, s < 0 ? 0.0f : 5.0f * std::sin(s * 3 * kTau) * std::sin(s * kPi));
    });
    closed.Rotate(lid, [=](float p) {
        const float s = rattle(p);
        return lidAt(s < 0 ? 0.0f : -9.0f * std::max(0.0f, std::sin(s * 2 * kTau)) * std::sin(s * kPi));
    });
    kit.Parts().clips.push_back(closed.Take());

    // Squash for the first 30%, then pop up while the lid swings open past
    // its rest and settles; the chest ends as it started.
    ClipKit opening("opening", Length(clips, "opening", 0.6f), 36);
    const auto squash = [](float p) {
        if (p < 0.3f) return std::sin(p / 0.3f * kPi / 2);
        const float b = (p - 0.3f) / 0.7f;
        return (1 - b) * (1 - b) * std::cos(b * 2.5f * kPi);
    };
    opening.Scale(chest, [=](float p) {
        const float s = squash(p);
        return Vec3{1 + 0.08f * s, 1 - 0.14f * s, 1 + 0.08f * s};
    });
    opening.Translate(chest, {}, [](float p) {
        const float h = p > 0.3f && p < 0.75f ? 0.07f * std::sin((p - 0.3f) / 0.45f * kPi) : 0.0f;
        return Vec3{0, h, 0};
    });
    opening.Rotate(lid, [=](float p) {
        return lidAt(p < 0.3f ? 0.0f : kChestLidOpenDeg * EaseOutBack((p - 0.3f) / 0.7f));
    });
    opening.Translate(coins, coinsBind, [](float p) {
        return Vec3{0, p < 0.3f ? 0.0f : 0.03f * std::sin((p - 0.3f) / 0.7f * kPi), 0};
    });
    kit.Parts().clips.push_back(opening.Take());

    // Open: the lid sways a touch on its hinge and the coins bob.
    ClipKit open("open", Length(clips, "open", 1.5f), 30);
    open.Rotate(lid, [=](float p) { return lidAt(kChestLidOpenDeg + 2.0f * std::sin(kTau * p)); });
    open.Translate(coins, coinsBind, [](float p) { return Vec3{0, 0.012f * std::sin(kTau * p), 0}; });
    kit.Parts().clips.push_back(open.Take());

    return kit.Finish("Chest");
}

engine::Model::Parts BuildMysteryAnimal() {
    MeshKit kit;
    const Color fur = Hex("#8A6A50");
    // Sitting, turned a little toward the viewer: a pear of a body, a big
    // round head, round ears, a paw raised and a curled tail behind.
    kit.Ellipsoid(0, {0, 0.3f, 0}, {0.3f, 0.3f, 0.26f}, fur, 14, 8);
    kit.Ellipsoid(0, {0, 0.68f, 0.04f}, {0.23f, 0.21f, 0.21f}, fur, 14, 8);
    for (float x : {-0.16f, 0.16f}) kit.Ellipsoid(0, {x, 0.87f, 0.02f}, {0.08f, 0.08f, 0.05f}, fur, 10, 6);
    kit.Ellipsoid(0, {0, 0.62f, 0.23f}, {0.09f, 0.07f, 0.06f}, fur, 10, 6);  // muzzle
    kit.Ellipsoid(0, {-0.2f, 0.06f, 0.16f}, {0.1f, 0.06f, 0.13f}, fur, 10, 6);
    kit.Ellipsoid(0, {0.2f, 0.06f, 0.16f}, {0.1f, 0.06f, 0.13f}, fur, 10, 6);
    kit.Ellipsoid(0, {0.27f, 0.42f, 0.14f}, {0.07f, 0.16f, 0.07f}, fur, 10, 6,
                  Quat::AxisAngle({0, 0, 1}, 35));  // the raised paw
    kit.Ellipsoid(0, {-0.3f, 0.22f, -0.18f}, {0.09f, 0.16f, 0.09f}, fur, 10, 6,
                  Quat::AxisAngle({0, 0, 1}, -40));
    return kit.Finish("MysteryAnimal");
}

}  // namespace models
