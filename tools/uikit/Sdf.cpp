/*
 * Builds shapes as closures that return a signed distance for a point. Primitives compute it
 * directly, while the combining and placing functions wrap closures handed to them, either merging
 * the returned distances or moving the point before passing it on. A finished drawing is thus a
 * tree of nested calls, walked from the outermost wrapper down for each sampled point. Parameters
 * are captured by value, so a shape outlives the call that built it.
 */
#include "tools/uikit/Sdf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pawtrove::uikit {

namespace {

float Dot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Pt a) {
    return std::sqrt(Dot(a, a));
}

}  // namespace

Sdf Circle(Pt centre, float radius) {
    return [=](Pt p) { return Length(p - centre) - radius; };
}

// Measures where the ellipse is a unit circle, then scales back by the smaller radius. With radii
// 20 and 10, a point 30 right of the centre gives (1.5 - 1) * 10 = 5, though the true gap is 10.
Sdf Ellipse(Pt centre, float radiusX, float radiusY) {
    const float minRadius = std::min(radiusX, radiusY);
    return [=](Pt p) {
        const Pt q{(p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY};
        return (Length(q) - 1.0f) * minRadius;
    };
}

Sdf RoundBox(Pt centre, Pt half, float radius) {
    return RoundBox4(centre, half, radius, radius, radius, radius);
}

Sdf RoundBox4(Pt centre, Pt half, float topLeft, float topRight, float bottomRight, float bottomLeft) {
    return [=](Pt p) {
        const Pt d = p - centre;
        float r = d.y < 0 ? (d.x < 0 ? topLeft : topRight) : (d.x < 0 ? bottomLeft : bottomRight);
        const Pt q{std::fabs(d.x) - half.x + r, std::fabs(d.y) - half.y + r};
        const Pt outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term counts outside the core left by taking r off each side, the second inside
        // it. With half 10 and r 4, a point 10 right of the centre has q = (4, -6), so 4 + 0 - 4 =
        // 0: on the outline.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf Capsule(Pt a, Pt b, float radius) {
    return [=](Pt p) {
        const Pt pa = p - a;
        const Pt ba = b - a;
        const float len2 = Dot(ba, ba);
        // Equal ends give no direction to project on, so h stays 0 and the shape is a disc at a.
        const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return Length(pa - ba * h) - radius;
    };
}

Sdf Polyline(const std::vector<Pt>& points, float radius) {
    std::vector<Sdf> parts;
    for (size_t i = 1; i < points.size(); ++i) parts.push_back(Capsule(points[i - 1], points[i], radius));
    if (parts.empty() && !points.empty()) parts.push_back(Circle(points[0], radius));
    return Union(std::move(parts));
}

Sdf Polygon(std::vector<Pt> v) {
    return [v = std::move(v)](Pt p) {
        const size_t n = v.size();
        if (n < 3) return 1e9f;
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1;
        // j trails i and starts at the last vertex, which closes the outline. Neighbouring
        // vertices must differ, as the squared edge length is a divisor.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Pt e = v[j] - v[i];
            const Pt w = p - v[i];
            const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            const Pt b = w - e * h;
            d = std::min(d, Dot(b, b));
            // Crossing count along a horizontal ray decides inside or out.
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Each crossed edge flips the sign, so an odd count leaves it negative, meaning
            // inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Sdf Star(Pt centre, float outerRadius, float innerRadius, int points, float turnDegrees) {
    std::vector<Pt> v;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = Radians(-90.0f + turnDegrees + 180.0f * float(i) / float(points));
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        v.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(std::move(v));
}

Sdf Arc(Pt centre, float radius, float thickness, float fromDegrees, float toDegrees) {
    // Wraps the sweep into 0 to 360: from 300 to 60 gives 480, then 120. A full turn is caught
    // first because fmod would make it 0.
    const float span =
        toDegrees - fromDegrees >= 360.0f ? 360.0f : std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f);
    const Pt end0{centre.x + radius * std::cos(Radians(fromDegrees)),
                  centre.y + radius * std::sin(Radians(fromDegrees))};
    const Pt end1{centre.x + radius * std::cos(Radians(toDegrees)),
                  centre.y + radius * std::sin(Radians(toDegrees))};
    const float half = thickness * 0.5f;
    return [=](Pt p) {
        const Pt d = p - centre;
        const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        const float rel = std::fmod(angle - fromDegrees + 720.0f, 360.0f);
        if (rel <= span) return std::fabs(Length(d) - radius) - half;
        // Beyond the sweep the nearest part of the band is one of its end points, which makes the
        // round caps.
        return std::min(Length(p - end0), Length(p - end1)) - half;
    };
}

Sdf HalfPlane(Pt point, Pt normal) {
    const float len = Length(normal);
    const Pt n{normal.x / len, normal.y / len};
    return [=](Pt p) { return Dot(p - point, n); };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Pt p) { return std::min(a(p), b(p)); };
}

Sdf Union(std::vector<Sdf> shapes) {
    return [shapes = std::move(shapes)](Pt p) {
        // Starts far outside, so an empty list covers nothing.
        float d = 1e9f;
        for (const Sdf& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Pt p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Pt p) { return std::max(a(p), -b(p)); };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [a = std::move(a), b = std::move(b), k](Pt p) {
        const float da = a(p);
        const float db = b(p);
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        // Where both distances are equal, h is 0.5 and the result drops by k / 4; once they differ
        // by k or more it is the plain minimum. k must not be 0.
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Sdf Offset(Sdf a, float k) {
    return [a = std::move(a), k](Pt p) { return a(p) - k; };
}

Sdf Outline(Sdf a, float thickness) {
    return [a = std::move(a), half = thickness * 0.5f](Pt p) { return std::fabs(a(p)) - half; };
}

Sdf Translate(Sdf a, Pt by) {
    return [a = std::move(a), by](Pt p) { return a(p - by); };
}

Sdf Rotate(Sdf a, Pt pivot, float degrees) {
    // Sampling the shape at the point turned back turns the shape forwards.
    const float c = std::cos(Radians(-degrees));
    const float s = std::sin(Radians(-degrees));
    return [a = std::move(a), pivot, c, s](Pt p) {
        const Pt d = p - pivot;
        return a({pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c});
    };
}

// Multiplying the result by factor turns it back into pixels, so edges stay equally sharp at any
// scale.
Sdf Scale(Sdf a, Pt pivot, float factor) {
    return
        [a = std::move(a), pivot, factor](Pt p) { return a(pivot + (p - pivot) * (1.0f / factor)) * factor; };
}

Sdf MirrorX(Sdf a, float axisX) {
    return [a = std::move(a), axisX](Pt p) { return a({2 * axisX - p.x, p.y}); };
}

}  // namespace pawtrove::uikit
