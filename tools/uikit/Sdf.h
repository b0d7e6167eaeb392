#pragma once
// Signed-distance shapes for the UI kit art: a shape is a function from a
// point (pixels, y down) to its distance from the outline, negative inside.
// Exact distances anti-alias cleanly at one pixel and give outlines and soft
// shadows for free (offset the distance, or fade over a band of it), which is
// why the kit is drawn this way rather than with scan-converted paths.
#include <functional>
#include <vector>

namespace pawtrove::uikit {

struct Pt {
    float x = 0, y = 0;
};

inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, float k) {
    return {a.x * k, a.y * k};
}

using Sdf = std::function<float(Pt)>;

constexpr float kPi = 3.14159265358979f;
inline float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Primitives.
Sdf Circle(Pt centre, float radius);
// An ellipse; the distance is approximate away from the outline, exact
// enough for anti-aliasing and thin outlines.
Sdf Ellipse(Pt centre, float radiusX, float radiusY);
Sdf RoundBox(Pt centre, Pt half, float radius);
// Corner radii in the order top-left, top-right, bottom-right, bottom-left.
Sdf RoundBox4(Pt centre, Pt half, float topLeft, float topRight, float bottomRight, float bottomLeft);
// A thick line with round ends.
Sdf Capsule(Pt a, Pt b, float radius);
// Joined thick lines with round joints.
Sdf Polyline(const std::vector<Pt>& points, float radius);
// Any simple polygon, either winding.
Sdf Polygon(std::vector<Pt> points);
// A star of `points` tips; the first tip points up, turned by `turnDegrees`.
Sdf Star(Pt centre, float outerRadius, float innerRadius, int points, float turnDegrees = 0);
// A ring band of the given thickness between two angles (degrees, 0 = right,
// 90 = down, the way y runs), with round ends. Start and end in drawing order.
Sdf Arc(Pt centre, float radius, float thickness, float fromDegrees, float toDegrees);
// The half plane where dot(p - point, normal) > 0 is outside.
Sdf HalfPlane(Pt point, Pt normal);

// Combinations.
Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> shapes);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// A union that melts the two shapes together over `k` pixels.
Sdf SmoothUnion(Sdf a, Sdf b, float k);
// Grows (k > 0) or shrinks (k < 0) the shape, rounding convex corners.
Sdf Offset(Sdf a, float k);
// The band of `thickness` along the outline.
Sdf Outline(Sdf a, float thickness);

// Placement.
Sdf Translate(Sdf a, Pt by);
Sdf Rotate(Sdf a, Pt pivot, float degrees);  // clockwise on screen
Sdf Scale(Sdf a, Pt pivot, float factor);
Sdf MirrorX(Sdf a, float axisX);

}  // namespace pawtrove::uikit
