#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/spline/SplinePoint.h"

namespace Engine {

// A smooth curve through its control points (uniform Catmull-Rom, open; the ends continue the
// first and last segment straight on), in world coordinates. Percent runs from 0 at the first
// point to 1 at the last and is even per segment: control point i sits at i / (count - 1),
// whatever the segments' lengths. Distances along the curve come from a table of chords built
// whenever the points change, so that followers can move at a world speed.
//
// Without points every sample is the origin and the length is 0; one point is the curve at
// that point. Percents outside 0..1 are taken as the nearest end.
class Spline final : public Component {
public:
    // Chords per segment of the length table.
    static constexpr int SamplesPerSegment = 64;

    Spline() = default;

    const std::vector<SplinePoint>& Points() const { return points_; }
    // Replaces every point; the curve and its lengths are rebuilt at once.
    void SetPoints(std::vector<SplinePoint> points);
    std::size_t PointCount() const { return points_.size(); }
    // Refused for an index past the last point.
    const SplinePoint& Point(std::size_t index) const;
    void SetPoint(std::size_t index, const SplinePoint& point);

    std::size_t SegmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
    // Where control point index sits; an index past the last point gives the end (1).
    double PointPercent(std::size_t index) const;

    SplineSample Evaluate(double percent) const;
    glm::vec3 EvaluatePosition(double percent) const;

    double Length() const { return distances_.empty() ? 0.0 : distances_.back(); }
    // Distance along the curve from its start to the percent.
    double DistanceAt(double percent) const;
    // The percent at a distance from the start, limited to the curve.
    double PercentAtDistance(double distance) const;
    // The percent reached by going distance along the curve from a percent (backwards when
    // negative), stopping at the ends.
    double Travel(double fromPercent, double distance) const;

private:
    // The segment and its local parameter for a percent.
    void Locate(double percent, std::size_t& segment, float& t) const;
    glm::vec3 ControlAt(std::ptrdiff_t index) const;
    void Rebuild();

    std::vector<SplinePoint> points_;
    // Cumulative chord lengths at SamplesPerSegment samples per segment, from 0.
    std::vector<double> distances_;
};

}  // namespace Engine
