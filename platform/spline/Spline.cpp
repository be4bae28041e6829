/*
 * Evaluates the curve and converts between percent and distance. Evaluate is the base: Rebuild
 * calls it at evenly spaced percents and sums the chords into distances_, which DistanceAt reads
 * from percent to length and PercentAtDistance searches the other way. Travel joins the two. The
 * table matches the curve only because SetPoints and SetPoint both rebuild it, so any new way of
 * changing points_ must do the same.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/ExceptionTypes.h"

namespace Engine {

namespace {

// The finite check comes first because std::clamp lets NaN through, and a NaN cast to an index is
// undefined.
double CheckedPercent(double percent) {
    if (!std::isfinite(percent))
        throw Halvoran::ArgumentOutOfRangeException("percent", "A spline percent must be a finite number.");
    return std::clamp(percent, 0.0, 1.0);
}

// Vectors too short to have a direction become zero instead of being divided by almost nothing, as
// when two opposite normals cancel halfway between their points.
glm::vec3 Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend. For the values 0, 0, 1, 1 a
// quarter of the way yields about 0.2, not 0.25.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative of CatmullRom by t. It is half of p2 - p0 at the start and half of p3 - p1 at the
// end, so neighbouring segments agree on the direction at their shared point.
glm::vec3 CatmullRomSlope(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                          float t) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

}  // namespace

void Spline::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Rebuild();
}

const SplinePoint& Spline::Point(std::size_t index) const {
    if (index >= points_.size())
        throw Halvoran::ArgumentOutOfRangeException("index", "The spline has " + std::to_string(points_.size()) +
                                                                 " points; there is no point " + std::to_string(index) + ".");
    return points_[index];
}

// Calls Point only for its range check, so a bad index throws before anything changes. Each call
// rebuilds the whole table; to change many points, SetPoints does it once.
void Spline::SetPoint(std::size_t index, const SplinePoint& point) {
    (void)Point(index);
    points_[index] = point;
    Rebuild();
}

double Spline::PointPercent(std::size_t index) const {
    const std::size_t segments = SegmentCount();
    if (segments == 0) return index == 0 ? 0.0 : 1.0;
    if (index >= segments) return 1.0;
    return static_cast<double>(index) / static_cast<double>(segments);
}

// Needs at least two points and an index from -1 to the point count, the range Evaluate asks for.
// With the first points at x = 1 and 3, index -1 gives x = -1.
glm::vec3 Spline::ControlAt(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    // Beyond the ends the curve runs on along the end segment, so it leaves each end straight.
    if (index < 0) return 2.0f * points_[0].position - points_[1].position;
    if (index >= count)
        return 2.0f * points_[static_cast<std::size_t>(count - 1)].position -
               points_[static_cast<std::size_t>(count - 2)].position;
    return points_[static_cast<std::size_t>(index)].position;
}

// Needs at least one segment, or segments - 1 would wrap round. With four segments, 0.625 scales
// to 2.5: segment 2, t = 0.5. A percent of 1 scales to 4 and is held at segment 3 with t = 1.
void Spline::Locate(double percent, std::size_t& segment, float& t) const {
    const std::size_t segments = SegmentCount();
    const double scaled = percent * static_cast<double>(segments);
    segment = std::min(static_cast<std::size_t>(scaled), segments - 1);
    t = static_cast<float>(scaled - static_cast<double>(segment));
}

SplineSample Spline::Evaluate(double percent) const {
    percent = CheckedPercent(percent);
    SplineSample sample;
    sample.percent = percent;
    if (points_.empty()) return sample;
    // A lone point has no direction, so forward stays zero.
    if (points_.size() == 1) {
        const SplinePoint& only = points_.front();
        sample.position = only.position;
        sample.normal = Unit(only.normal);
        sample.color = only.color;
        sample.size = only.size;
        return sample;
    }
    std::size_t segment = 0;
    float t = 0.0f;
    Locate(percent, segment, t);
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const glm::vec3 p0 = ControlAt(i - 1), p1 = ControlAt(i), p2 = ControlAt(i + 1), p3 = ControlAt(i + 2);
    const SplinePoint& from = points_[segment];
    const SplinePoint& to = points_[segment + 1];
    // The segment's own ends are returned as they are, so that a percent on a control point
    // gives that point exactly.
    sample.position = t == 0.0f ? p1 : t == 1.0f ? p2 : CatmullRom(p0, p1, p2, p3, t);
    sample.forward = Unit(CatmullRomSlope(p0, p1, p2, p3, t));
    // Blended in a straight line and then made unit length; it is not turned to stand at right
    // angles to forward.
    sample.normal = Unit(from.normal + (to.normal - from.normal) * t);
    sample.color = Blend(from.color, to.color, t);
    sample.size = from.size + (to.size - from.size) * t;
    return sample;
}

glm::vec3 Spline::EvaluatePosition(double percent) const { return Evaluate(percent).position; }

// Leaves the table empty for fewer than two points, which the readers take as no length. Otherwise
// it has one entry more than there are chords: three points give 128 chords and 129 entries.
void Spline::Rebuild() {
    distances_.clear();
    const std::size_t segments = SegmentCount();
    if (segments == 0) return;
    const std::size_t samples = segments * SamplesPerSegment;
    distances_.reserve(samples + 1);
    distances_.push_back(0.0);
    glm::vec3 previous = points_.front().position;
    for (std::size_t k = 1; k <= samples; ++k) {
        // Works while the table is half built, since evaluating a position reads only the points.
        const glm::vec3 at = EvaluatePosition(static_cast<double>(k) / static_cast<double>(samples));
        distances_.push_back(distances_.back() + static_cast<double>(glm::length(at - previous)));
        previous = at;
    }
}

double Spline::DistanceAt(double percent) const {
    percent = CheckedPercent(percent);
    if (distances_.empty()) return 0.0;
    const double scaled = percent * static_cast<double>(distances_.size() - 1);
    // At percent 1 the scaled value is the last index; holding below one entry lower keeps below +
    // 1 inside the table.
    const std::size_t below = std::min(static_cast<std::size_t>(scaled), distances_.size() - 2);
    const double f = scaled - static_cast<double>(below);
    return distances_[below] + (distances_[below + 1] - distances_[below]) * f;
}

double Spline::PercentAtDistance(double distance) const {
    if (!std::isfinite(distance))
        throw Halvoran::ArgumentOutOfRangeException("distance", "A distance along a spline must be a finite number.");
    // Without a curve any forward distance counts as the end, so a follower on a one-point spline
    // arrives on its first forward step.
    if (distances_.empty()) return distance > 0.0 ? 1.0 : 0.0;
    const double length = distances_.back();
    if (distance <= 0.0) return 0.0;
    if (distance >= length) return 1.0;
    // The first sample at or beyond the distance; the percent lies in the chord before it.
    const auto above = std::lower_bound(distances_.begin(), distances_.end(), distance);
    // At least 1, as the distance is above 0, the first entry. In a table of 0, 2, 6 a distance of
    // 3 gives index 2, a quarter into that chord, and so (1 + 0.25) / 2 = 0.625.
    const auto index = static_cast<std::size_t>(above - distances_.begin());
    const double chord = distances_[index] - distances_[index - 1];
    const double f = chord > 0.0 ? (distance - distances_[index - 1]) / chord : 1.0;
    return (static_cast<double>(index - 1) + f) / static_cast<double>(distances_.size() - 1);
}

// Going through distance makes equal steps equally long on the curve, though percent is spread
// evenly over segments of unequal length.
double Spline::Travel(double fromPercent, double distance) const {
    return PercentAtDistance(DistanceAt(fromPercent) + distance);
}

}  // namespace Engine
