#pragma once
// A Catmull-Rom curve through way-points, walked at constant speed.
//
// The curve passes through every way-point. Its parameter is re-mapped by arc
// length, measured on `samplesPerSegment` straight pieces per segment, so that
// Evaluate(0.5) is half-way along the path and a path tween moves evenly
// whatever the spacing of its points. Higher resolution follows tight bends
// more closely at the price of a longer table; 10 is plenty for screen flights.
// The curve is the uniform kind: way-points spaced very unevenly (one gap
// many times its neighbour) make it bulge past the short segment's ends.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
  public:
    CatmullRomPath() = default;
    // Points that repeat their predecessor are dropped (they would only add a
    // zero-length segment with no tangent). samplesPerSegment is clamped to 1+.
    CatmullRomPath(const std::vector<Vec3>& points, int samplesPerSegment);

    bool Empty() const { return points_.empty(); }
    int SegmentCount() const { return points_.size() < 2 ? 0 : int(points_.size()) - 1; }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // Point at fraction t of the path's length. t <= 0 gives the first point
    // and t >= 1 the last one exactly; a path of one point is that point.
    Vec3 Evaluate(float t) const;

    // The curve at parameter u in [0, 1] of segment i (no arc-length mapping).
    Vec3 SegmentPoint(int segment, float u) const;

  private:
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // arc length at each sample, front() == 0
    int samples_ = 1;
};

}  // namespace engine
