#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// How near two colliders count as touching.
constexpr float ContactOffset = 0.01f;

glm::vec3 VelocityOf(const Collider& collider) {
    Rigidbody* body = collider.AttachedRigidbody();
    return body ? body->Velocity() : glm::vec3(0.0f);
}

// The components that hear of a collider's pairs: those on its object and, when its body sits on
// another object, those on the body's object.
template <typename Handler>
std::vector<Ref<Component>> HandlersOf(const Collider& collider) {
    std::vector<Ref<Component>> found;
    auto collect = [&](const GameObject& object) {
        for (auto& component : object.GetComponents<Component>()) {
            if (!dynamic_cast<Handler*>(component.Get())) continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get()); behaviour && !behaviour->IsActiveAndEnabled())
                continue;
            found.push_back(component);
        }
    };
    collect(collider.GetGameObject());
    if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetGameObject() != &collider.GetGameObject())
        collect(body->GetGameObject());
    return found;
}

}  // namespace

void PhysicsWorld::ReportPairs() {
    std::map<std::pair<int, int>, PairInfo> current;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet keeps points some way apart to solve ahead of the motion; they touch only
            // when the solver had to push on them.
            if (point.getDistance() > ContactOffset && !(point.getAppliedImpulse() > 0.0f)) continue;
            const Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
            const Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const bool aFirst = a->Id() < b->Id();
            auto& info = current[aFirst ? std::pair{a->Id(), b->Id()} : std::pair{b->Id(), a->Id()}];
            info.first = std::min(a->Id(), b->Id());
            info.second = std::max(a->Id(), b->Id());
            info.trigger = a->IsTrigger() || b->IsTrigger();
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            info.contacts.push_back({ToGlm(point.getPositionWorldOnB()), aFirst ? normal : -normal, point.getDistance()});
        }
    }

    std::vector<std::pair<int, int>> exits;
    std::vector<std::pair<int, int>> enters;
    std::map<std::pair<int, int>, PairInfo> previous = std::move(pairs_);
    for (auto& [key, info] : previous)
        if (!current.contains(key)) exits.push_back(key);
    for (auto& [key, info] : current)
        if (!previous.contains(key)) enters.push_back(key);
    // Handlers see the new state; what they change counts from the next step.
    pairs_ = current;

    auto deliver = [&](const PairInfo& info, bool enter) {
        const auto first = colliders_.find(info.first);
        const auto second = colliders_.find(info.second);
        if (first == colliders_.end() || second == colliders_.end()) return;
        Ref<Collider> sides[2] = {Ref<Collider>::From(first->second), Ref<Collider>::From(second->second)};
        for (int side = 0; side < 2; ++side) {
            Ref<Collider> self = sides[side];
            Ref<Collider> other = sides[1 - side];
            if (!self || !other) continue;
            if (info.trigger) {
                for (auto& component : HandlersOf<ITriggerHandler>(*self)) {
                    if (!component || !other) continue;
                    auto* handler = dynamic_cast<ITriggerHandler*>(component.Get());
                    if (enter)
                        handler->OnTriggerEnter(*other);
                    else
                        handler->OnTriggerExit(*other);
                }
                continue;
            }
            Collision collision;
            collision.thisCollider = self;
            collision.collider = other;
            if (Rigidbody* body = other->AttachedRigidbody()) collision.rigidbody = Ref<Rigidbody>::From(body);
            collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            collision.contacts = info.contacts;
            if (side == 1)
                for (auto& contact : collision.contacts) contact.normal = -contact.normal;
            for (auto& component : HandlersOf<ICollisionHandler>(*self)) {
                if (!component) continue;
                auto* handler = dynamic_cast<ICollisionHandler*>(component.Get());
                if (enter)
                    handler->OnCollisionEnter(collision);
                else
                    handler->OnCollisionExit(collision);
            }
        }
    };
    for (const auto& key : exits) deliver(previous[key], false);
    for (const auto& key : enters) deliver(current[key], true);
}

}  // namespace Engine
