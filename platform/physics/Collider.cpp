/*
 * Ties collision shapes to the physics world and turns their values, at a given scale, into Bullet
 * shapes, volumes and centroids. Enabling a collider registers it and notes the world's
 * generation; later unregistering, change reports and body lookups reach the world only while that
 * generation is current. Setters of shape values store the value first and then report the change,
 * so the world reads the new one when it rebuilds the shape. Volumes come from the same scaled
 * sizes as the shapes, without Bullet's margin.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btConvexHullComputer.h>

#include "base/ExceptionTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// Only the constructor advances this, so ids start at 1 and are not reused when a collider dies or
// the world is made afresh.
int nextColliderId = 1;

// The largest component regardless of sign: (1, -3, 2) gives 3, so a mirrored scale still yields a
// positive size.
float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The negated comparison also refuses NaN, which fails every comparison; infinity needs the second
// test. Setters call this before they store, so a refused value leaves the collider as it was.
void RequirePositive(float value, const char* name) {
    if (!(value > 0.0f) || !std::isfinite(value)) throw Halvoran::ArgumentOutOfRangeException(name, "Must be more than 0.");
}

}  // namespace

Collider::Collider() : id_(nextColliderId++) {}

// OnDisable clears registered_, so a collider that was disabled first is not unregistered twice.
// One that belonged to an earlier world leaves the current world alone.
Collider::~Collider() {
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Unregister(*this);
}

// Both fields are set before Register, so a call back into this collider from there already passes
// the registration checks.
void Collider::OnEnable() {
    generation_ = PhysicsWorld::Generation();
    registered_ = true;
    PhysicsWorld::Instance().Register(*this);
}

void Collider::OnDisable() {
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Unregister(*this);
    registered_ = false;
}

// Outside the world this does nothing: the stored values are read when OnEnable registers the
// collider.
void Collider::ShapeChanged() {
    if (registered_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Instance().Changed(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) { material_ = material; }

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!registered_ || generation_ != PhysicsWorld::Generation()) return nullptr;
    return PhysicsWorld::Instance().BodyOf(*this);
}

void SphereCollider::SetRadius(float radius) {
    RequirePositive(radius, "radius");
    radius_ = radius;
    ShapeChanged();
}

// A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
// 2) becomes 1.5.
float SphereCollider::ScaledRadius(const glm::vec3& scale) const { return radius_ * MaxAbs(scale); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(const glm::vec3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

// All three edges are checked before the assignment, so one bad edge cannot leave a half-changed
// size.
void BoxCollider::SetSize(const glm::vec3& size) {
    RequirePositive(size.x, "size");
    RequirePositive(size.y, "size");
    RequirePositive(size.z, "size");
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet takes half extents, and they must not be negative under a mirrored scale: size (1, 2,
    // 1) at scale (-2, 1, 1) gives (1, 1, 0.5).
    const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes need a thin one.
    box->setMargin(std::min({0.004f, half.x, half.y, half.z}));
    return box;
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    const glm::vec3 full = glm::abs(size_ * scale);
    return full.x * full.y * full.z;
}

void CapsuleCollider::SetRadius(float radius) {
    RequirePositive(radius, "radius");
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    RequirePositive(height, "height");
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    direction_ = direction;
    ShapeChanged();
}

// The radius follows the larger scale of the two axes across the capsule; the scale along its axis
// affects only the height.
float CapsuleCollider::ScaledRadius(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    switch (direction_) {
        case Axis::X: return radius_ * std::max(s.y, s.z);
        case Axis::Y: return radius_ * std::max(s.x, s.z);
        case Axis::Z: break;
    }
    return radius_ * std::max(s.x, s.y);
}

float CapsuleCollider::ScaledHeight(const glm::vec3& scale) const {
    // The Axis values 0, 1 and 2 double as indices of the vector's components, so renumbering them
    // would pick the wrong scale.
    return height_ * std::abs(scale[static_cast<int>(direction_)]);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const float radius = ScaledRadius(scale);
    // A height below the two ends makes a sphere.
    const float between = std::max(0.0f, ScaledHeight(scale) - 2.0f * radius);
    // Bullet's capsule height is the distance between the centres of the two ends, not the full
    // height. The defaults, radius 0.5 and height 2, pass 1; along Y at scale (1, 1, 3) the radius
    // is 1.5 and the distance 0, a sphere.
    switch (direction_) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, between);
        case Axis::Y: return std::make_unique<btCapsuleShape>(radius, between);
        case Axis::Z: break;
    }
    return std::make_unique<btCapsuleShapeZ>(radius, between);
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    const float radius = ScaledRadius(scale);
    const float between = std::max(0.0f, ScaledHeight(scale) - 2.0f * radius);
    const float pi = std::numbers::pi_v<float>;
    return pi * radius * radius * between + 4.0f / 3.0f * pi * radius * radius * radius;
}

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> points) {
    // Solid reads points_, so the new points go in first and are tested at unit scale. On refusal
    // the second swap restores the old ones before the throw.
    std::swap(points_, points);
    if (points_.size() < 4 || !(Solid(glm::vec3(1.0f)).first > 0.0f)) {
        std::swap(points_, points);
        throw Halvoran::ArgumentException("A convex hull needs at least four points that span a volume.", "points");
    }
    ShapeChanged();
}

std::pair<float, glm::vec3> ConvexHullCollider::Solid(const glm::vec3& scale) const {
    if (points_.size() < 4) return {0.0f, glm::vec3(0.0f)};
    std::vector<float> coordinates;
    coordinates.reserve(points_.size() * 3);
    for (const glm::vec3& point : points_) {
        const glm::vec3 scaled = point * scale;
        coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
    }
    btConvexHullComputer hull;
    // The stride is in bytes, three packed floats per point; the two zeros turn off shrinking, so
    // the hull keeps the points' full extent.
    hull.compute(coordinates.data(), static_cast<int>(3 * sizeof(float)), static_cast<int>(points_.size()), 0.0f, 0.0f);
    if (hull.vertices.size() < 4) return {0.0f, glm::vec3(0.0f)};
    // Tetrahedra from the first vertex to every face's fan of triangles.
    const btVector3 apex = hull.vertices[0];
    double volume = 0.0;
    btVector3 weighted(0.0f, 0.0f, 0.0f);
    for (int face = 0; face < hull.faces.size(); ++face) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
        const btVector3 a = hull.vertices[first->getSourceVertex()];
        // Starts at the second edge and stops at the one that returns to a: a face a, b, c, d
        // yields the triangles abc and acd.
        for (const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
             edge->getTargetVertex() != first->getSourceVertex(); edge = edge->getNextEdgeOfFace()) {
            const btVector3 b = hull.vertices[edge->getSourceVertex()];
            const btVector3 c = hull.vertices[edge->getTargetVertex()];
            // The signed volume of one tetrahedron; faces that contain the apex add 0. For the
            // corners (0,0,0), (1,0,0), (0,1,0), (0,0,1) only the opposite face counts, with size
            // 1/6.
            const float v = (a - apex).dot((b - apex).cross(c - apex)) / 6.0f;
            volume += v;
            // A tetrahedron's centroid is the mean of its corners, weighted here by its volume.
            weighted += v * (apex + a + b + c) / 4.0f;
        }
    }
    // Flat point sets, or a scale of 0 on one axis, can still have four vertices; this catches
    // them and keeps the division below from dividing by zero.
    if (std::abs(volume) < 1e-12) return {0.0f, glm::vec3(0.0f)};
    // Divides by the signed volume, so the faces' winding cancels out; only the returned volume
    // needs the absolute value.
    const btVector3 centroid = weighted / static_cast<float>(volume);
    return {static_cast<float>(std::abs(volume)), glm::vec3(centroid.x(), centroid.y(), centroid.z())};
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::CreateShape(const glm::vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const glm::vec3 scaled = points_[i] * scale;
        // Only the last point asks Bullet to recompute the bounding box, once for the whole hull
        // instead of once per point.
        hull->addPoint(btVector3(scaled.x, scaled.y, scaled.z), i + 1 == points_.size());
    }
    hull->setMargin(Margin);
    return hull;
}

float ConvexHullCollider::Volume(const glm::vec3& scale) const { return Solid(scale).first; }

// The points need not be centred on their own origin, so the solid's centroid is added to the
// scaled offset.
glm::vec3 ConvexHullCollider::Centroid(const glm::vec3& scale) const { return Center() * scale + Solid(scale).second; }

}  // namespace Engine
