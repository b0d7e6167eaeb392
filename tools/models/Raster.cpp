/*
 * Turns a posed model into a small RGBA picture through Render, which both public functions call
 * with only the silhouette flag differing. Vertices are posed and rotated into view space, their
 * bounds give one scale for both axes, triangles fill a supersampled grid through a depth buffer,
 * and each block of samples is averaged into one pixel. The framing pose has to be placed before
 * the drawn one, because both write the same node matrices and the shading reads them afterwards.
 */
#include "tools/models/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace models {

namespace {

using engine::Vec3;

// x and y count supersamples from the top left corner; z stays in view-space units, with larger
// values nearer the viewer.
struct ScreenVertex {
    float x, y, z;
};

engine::ImageRgba Render(const engine::Model& model, const IconView& view, bool silhouette) {
    // A value below 1 would leave no samples and make the alpha step at the end divide by zero.
    const int ss = std::max(1, view.supersample);
    const int big = view.size * ss;
    const engine::Quat turn =
        engine::Quat::AxisAngle({1, 0, 0}, view.pitchDeg) * engine::Quat::AxisAngle({0, 1, 0}, view.yawDeg);
    // Model space -> view space (x right, y up, z toward the viewer).
    auto place = [&](const std::string& clip, float time, std::vector<engine::Mat4>& world) {
        model.Pose(clip, time, world);
        std::vector<std::vector<Vec3>> out(model.Primitives().size());
        for (size_t p = 0; p < model.Primitives().size(); ++p) {
            const engine::ModelPrimitive& prim = model.Primitives()[p];
            // A primitive whose node index is negative or out of range gets a default matrix. The
            // shading loop repeats this test, so normals follow their positions.
            const engine::Mat4 m = (prim.node >= 0 && size_t(prim.node) < world.size())
                                       ? world[size_t(prim.node)]
                                       : engine::Mat4{};
            for (const engine::ModelVertex& v : prim.vertices)
                out[p].push_back(turn.Rotate(m.TransformPoint(v.position)));
        }
        return out;
    };
    // The bounds start inside out, so minX > maxX after framing means that no vertex was seen.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    auto frame = [&](const std::vector<std::vector<Vec3>>& positions) {
        for (const auto& prim : positions)
            for (const Vec3& q : prim) {
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
    };
    std::vector<engine::Mat4> world;
    // This pose only widens the bounds. It goes first because place overwrites world, which must
    // end up holding the drawn pose for the normals.
    if (!view.frameClip.empty()) frame(place(view.frameClip, view.frameTime, world));
    const std::vector<std::vector<Vec3>> positions = place(view.clip, view.clipTime, world);
    frame(positions);
    engine::ImageRgba out(view.size, view.size);
    if (minX > maxX) return out;
    const float extent = std::max(maxX - minX, maxY - minY);
    // The longer side fills the picture less a margin at both ends: with size 256, 4 samples and
    // margin 0.07, big is 1024 and that side spans 1024 * 0.86, about 881 samples. A model without
    // extent gets scale 1 instead of a division by zero.
    const float scale = extent > 0 ? float(big) * (1 - 2 * view.margin) / extent : 1.0f;
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    auto toScreen = [&](Vec3 q) {
        return ScreenVertex{float(big) * 0.5f + (q.x - cx) * scale, float(big) * 0.5f - (q.y - cy) * scale,
                            q.z};
    };

    std::vector<float> depth(size_t(big) * size_t(big), -std::numeric_limits<float>::max());
    std::vector<float> colour(size_t(big) * size_t(big) * 3, 0.0f);
    std::vector<uint8_t> covered(size_t(big) * size_t(big), 0);
    const Vec3 light = engine::Normalized({-0.45f, 0.75f, 0.55f});
    const float ambient[3] = {0.58f, 0.56f, 0.52f};  // warm
    for (size_t p = 0; p < model.Primitives().size(); ++p) {
        const engine::ModelPrimitive& prim = model.Primitives()[p];
        const engine::Mat4 m =
            (prim.node >= 0 && size_t(prim.node) < world.size()) ? world[size_t(prim.node)] : engine::Mat4{};
        for (size_t t = 0; t + 2 < prim.indices.size(); t += 3) {
            const uint32_t i0 = prim.indices[t], i1 = prim.indices[t + 1], i2 = prim.indices[t + 2];
            ScreenVertex a = toScreen(positions[p][i0]), b = toScreen(positions[p][i1]),
                         c = toScreen(positions[p][i2]);
            // Twice the signed area. Both windings are drawn, and slivers are dropped because the
            // weights, which add up to this area, are a divisor below.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::fabs(area) < 1e-8f) continue;
            // Face shade from the face normal (flat shading, as in the game).
            Vec3 n = engine::Normalized(turn.Rotate(m.TransformVector(prim.vertices[i0].normal)));
            const float diffuse = std::max(0.0f, engine::Dot(n, light));
            const engine::Color& vc = prim.vertices[i0].color;
            // The first vertex stands for the whole triangle. A red channel of 1 facing the light
            // reaches 0.58 + 0.5 = 1.08 and is cut to 1; facing away it keeps 0.58.
            const float lit[3] = {std::min(1.0f, vc.r * (ambient[0] + 0.5f * diffuse)),
                                  std::min(1.0f, vc.g * (ambient[1] + 0.5f * diffuse)),
                                  std::min(1.0f, vc.b * (ambient[2] + 0.5f * diffuse))};
            const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(big - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(big - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                    float w0 = (b.x - px) * (c.y - py) - (b.y - py) * (c.x - px);
                    float w1 = (c.x - px) * (a.y - py) - (c.y - py) * (a.x - px);
                    float w2 = (a.x - px) * (b.y - py) - (a.y - py) * (b.x - px);
                    // Flipping the signs for the other winding lets one test, no weight below
                    // zero, serve both.
                    if (area < 0) {
                        w0 = -w0;
                        w1 = -w1;
                        w2 = -w2;
                    }
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float sum = w0 + w1 + w2;
                    const float z = (w0 * a.z + w1 * b.z + w2 * c.z) / sum;
                    const size_t k = size_t(y) * size_t(big) + size_t(x);
                    // On a tie the earlier triangle stays, so drawing order decides between
                    // surfaces at equal depth.
                    if (z <= depth[k]) continue;
                    depth[k] = z;
                    covered[k] = 1;
                    colour[k * 3] = lit[0];
                    colour[k * 3 + 1] = lit[1];
                    colour[k * 3 + 2] = lit[2];
                }
        }
    }
    // Average each block of samples; colour is weighted by coverage so the
    // transparent background does not darken the edges.
    const float dark[3] = {0.17f, 0.15f, 0.25f};
    for (int y = 0; y < view.size; ++y)
        for (int x = 0; x < view.size; ++x) {
            float sum[3] = {0, 0, 0};
            int count = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const size_t k = size_t(y * ss + sy) * size_t(big) + size_t(x * ss + sx);
                    if (!covered[k]) continue;
                    ++count;
                    for (int c = 0; c < 3; ++c) sum[c] += colour[k * 3 + size_t(c)];
                }
            uint8_t* px = out.At(x, y);
            if (!count) continue;
            for (int c = 0; c < 3; ++c) {
                const float v = silhouette ? dark[c] : sum[c] / float(count);
                px[c] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            // With 4 samples an axis, 8 covered of 16 give 127.5, rounded to 128. The silhouette
            // uses the same count, so its outline matches the icon's for the same view.
            px[3] = uint8_t(std::lround(255.0f * float(count) / float(ss * ss)));
        }
    return out;
}

}  // namespace

engine::ImageRgba RenderIcon(const engine::Model& model, const IconView& view) {
    return Render(model, view, false);
}
engine::ImageRgba RenderSilhouette(const engine::Model& model, const IconView& view) {
    return Render(model, view, true);
}

}  // namespace models
