#include "engine/backends/sdl/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

CanvasVertex Pt(float x, float y) {
    CanvasVertex v;
    v.x = x;
    v.y = y;
    return v;
}

// Maps a canvas point inside `r` to the sprite's texture coordinates over
// the sub-rect [u0,u1] x [vTop,vBottom].
struct UvMap {
    Rect r;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    void Apply(CanvasVertex& p) const {
        float tx = r.w > 0 ? (p.x - r.x) / r.w : 0;
        float ty = r.h > 0 ? (p.y - r.y) / r.h : 0;
        p.u = u0 + (u1 - u0) * tx;
        p.v = vBottom + (vTop - vBottom) * ty;
    }
};

void Quad(std::vector<CanvasVertex>& out, const Rect& q, const UvMap& map, Color c) {
    if (q.w <= 0 || q.h <= 0) return;
    CanvasVertex a = Pt(q.x, q.y), b = Pt(q.XMax(), q.y), d = Pt(q.XMax(), q.YMax()), e = Pt(q.x, q.YMax());
    for (CanvasVertex* p : {&a, &b, &d, &e}) {
        map.Apply(*p);
        p->color = c;
    }
    out.insert(out.end(), {a, b, d, a, d, e});
}

// The rect the sprite covers: the item's rect, or with preserveAspect the
// largest rect of the sprite's proportions centred in it.
Rect Fitted(const DrawItem& item, Vec2 sprite) {
    Rect r = item.rect;
    if (!item.preserveAspect || sprite.x <= 0 || sprite.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = sprite.x / sprite.y;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Sliced(const DrawItem& item, Vec2 sprite, std::vector<CanvasVertex>& out) {
    const Rect& r = item.rect;
    Border b = item.border;
    // Borders that do not fit the rect shrink in proportion, as a button
    // drawn smaller than its corners still shows round corners.
    float sx = (b.left + b.right) > r.w && (b.left + b.right) > 0 ? r.w / (b.left + b.right) : 1.0f;
    float sy = (b.bottom + b.top) > r.h && (b.bottom + b.top) > 0 ? r.h / (b.bottom + b.top) : 1.0f;
    float xs[4] = {r.x, r.x + b.left * sx, r.XMax() - b.right * sx, r.XMax()};
    float ys[4] = {r.y, r.y + b.bottom * sy, r.YMax() - b.top * sy, r.YMax()};
    float sw = sprite.x > 0 ? sprite.x : std::max(1.0f, b.left + b.right);
    float sh = sprite.y > 0 ? sprite.y : std::max(1.0f, b.bottom + b.top);
    float us[4] = {0, std::min(1.0f, b.left / sw), std::max(0.0f, 1 - b.right / sw), 1};
    // v runs from the sprite's top row: the canvas bottom is v = 1.
    float vs[4] = {1, std::max(0.0f, 1 - b.bottom / sh), std::min(1.0f, b.top / sh), 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            UvMap m{q, us[i], us[i + 1], vs[j + 1], vs[j]};
            Quad(out, q, m, item.color);
        }
}

// The point where a ray from the rect's centre at `angle` (radians, 0 along
// +x, counter-clockwise) leaves the rect.
Vec2 Edge(const Rect& r, float angle) {
    Vec2 c = r.Center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

void Radial(const DrawItem& item, const Rect& r, const UvMap& map, std::vector<CanvasVertex>& out) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise on screen is a
    // falling angle with y up.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float a0 = kStart[std::clamp(item.fillOrigin, 0, 3)];
    float sweep = 2 * kPi * item.fillAmount * (item.fillClockwise ? -1.0f : 1.0f);
    float a1 = a0 + sweep;
    // Corners lie on the boundary at fixed angles; the fan must pass
    // through every corner inside the sweep or it cuts them off.
    std::vector<float> angles{a0};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float corner[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<float> inside;
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    for (float c : corner)
        for (int k = -2; k <= 2; ++k) {
            float a = c + 2 * kPi * float(k);
            if (a > lo && a < hi) inside.push_back(a);
        }
    std::sort(inside.begin(), inside.end());
    if (sweep < 0) std::reverse(inside.begin(), inside.end());
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(a1);
    CanvasVertex centre = Pt(r.Center().x, r.Center().y);
    map.Apply(centre);
    centre.color = item.color;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p = Edge(r, angles[i]), q = Edge(r, angles[i + 1]);
        CanvasVertex a = Pt(p.x, p.y), b = Pt(q.x, q.y);
        map.Apply(a);
        map.Apply(b);
        a.color = b.color = item.color;
        // Counter-clockwise winding whichever way the wipe runs.
        if (sweep < 0)
            out.insert(out.end(), {centre, b, a});
        else
            out.insert(out.end(), {centre, a, b});
    }
}

}  // namespace

void AppendImageTriangles(const DrawItem& item, Vec2 sprite, std::vector<CanvasVertex>& out) {
    if (item.rect.w <= 0 || item.rect.h <= 0) return;
    if (item.imageType == ImageType::Sliced) {
        Sliced(item, sprite, out);
        return;
    }
    Rect r = Fitted(item, sprite);
    UvMap map{r};
    if (item.imageType != ImageType::Filled || item.fillAmount >= 1.0f) {
        Quad(out, r, map, item.color);
        return;
    }
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    switch (item.fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.w * f;
            Quad(out, {item.fillOrigin == 1 ? r.XMax() - w : r.x, r.y, w, r.h}, map, item.color);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.h * f;
            Quad(out, {r.x, item.fillOrigin == 1 ? r.YMax() - h : r.y, r.w, h}, map, item.color);
            break;
        }
        case FillMethod::Radial360:
            Radial(item, r, map, out);
            break;
    }
}

float TrianglesArea(const std::vector<CanvasVertex>& v, size_t first) {
    float area = 0;
    for (size_t i = first; i + 2 < v.size(); i += 3) {
        const CanvasVertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

}  // namespace engine
