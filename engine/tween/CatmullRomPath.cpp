#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(const std::vector<Vec3>& points, int samplesPerSegment)
    : samples_(std::max(1, samplesPerSegment)) {
    for (const Vec3& p : points)
        if (points_.empty() || !(points_.back() == p)) points_.push_back(p);
    int segments = SegmentCount();
    if (segments == 0) return;
    cumulative_.reserve(size_t(segments) * samples_ + 1);
    cumulative_.push_back(0.0f);
    Vec3 prev = points_.front();
    float length = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= samples_; ++k) {
            Vec3 p = k == samples_ ? points_[s + 1] : SegmentPoint(s, float(k) / float(samples_));
            length += (p - prev).Length();
            cumulative_.push_back(length);
            prev = p;
        }
    }
}

Vec3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    int n = int(points_.size());
    if (n == 0) return {};
    if (n == 1) return points_[0];
    segment = std::clamp(segment, 0, n - 2);
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    // The missing neighbours at the two ends are mirrored through the end
    // point, so the path leaves its start and reaches its end heading straight
    // along the first and last segment instead of curling back.
    Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.0f - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vec3 CatmullRomPath::Evaluate(float t) const {
    if (points_.empty()) return {};
    if (!(t > 0.0f)) return points_.front();
    if (t >= 1.0f || points_.size() == 1) return points_.back();
    float total = Length();
    if (total <= 0.0f) return points_.back();
    float target = t * total;
    // First sample whose distance reaches the target; the piece before it holds the point.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target);
    if (it == cumulative_.end()) return points_.back();
    int sample = int(it - cumulative_.begin()) - 1;
    float a = cumulative_[sample], b = *it;
    float frac = b > a ? (target - a) / (b - a) : 0.0f;
    int segment = sample / samples_;
    float u = (float(sample % samples_) + frac) / float(samples_);
    return SegmentPoint(segment, u);
}

}  // namespace engine
