#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;

// A shape of an object in the physics world. A collider joins the nearest body on its object or
// an ancestor; without one it stays where its object is (a static collider, moved only by moving
// its object). A trigger takes part in no contact response: it only reports what overlaps it.
//
// The shape is read when the collider enters the world and when one of its values is set here;
// later changes of its object's scale, or of where it sits under its body, are not followed.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // Unique for the process, in creation order; contacts, pairs and casts are ordered by it.
    int Id() const { return id_; }

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    // The offset of the shape's centre in the object's own space.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The body this collider is part of while it is in the world; none for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The shape around its own centre at the object's scale; the world places it at Center().
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Volume and centroid (in the object's space) at that scale, for a body's centre of mass.
    virtual float Volume(const glm::vec3& scale) const = 0;
    virtual glm::vec3 Centroid(const glm::vec3& scale) const { return center_ * scale; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    // A value of the shape changed: the collider is rebuilt before the next step or query.
    void ShapeChanged();

private:
    int id_;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    glm::vec3 center_{0.0f};
    bool registered_ = false;
    int generation_ = 0;
};

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    // Full edge lengths.
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

// A cylinder with hemispherical ends along one axis; the height counts the ends.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis direction);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;
    float ScaledHeight(const glm::vec3& scale) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// The convex hull of a point cloud (a mesh collider marked convex), with a 4 mm margin.
class ConvexHullCollider final : public Collider {
public:
    static constexpr float Margin = 0.004f;

    const std::vector<glm::vec3>& Points() const { return points_; }
    // At least four points that span a volume; anything else is refused.
    void SetPoints(std::vector<glm::vec3> points);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    glm::vec3 Centroid(const glm::vec3& scale) const override;

private:
    // Volume and centroid of the hull's solid at that scale.
    std::pair<float, glm::vec3> Solid(const glm::vec3& scale) const;
    std::vector<glm::vec3> points_;
};

}  // namespace Engine
