/*
 * Turns the contact points Bullet holds after a step into enter and exit calls on the components
 * of both sides. ReportPairs gathers the touching points, groups them by pair of collider ids and
 * walks that list against the pairs of the step before to find what ended and what began. Deliver
 * then tells the exits and after them the enters. Pairs carry ids rather than pointers, since a
 * handler can unregister a collider between two calls. For the same reason ForgetPairsOf holds
 * back its edits while delivery runs.
 */
#include <algorithm>
#include <cstddef>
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
    // The list is complete before a handler is called, so a handler that adds or removes
    // components does not disturb this walk.
    std::vector<Ref<Component>> found;
    auto collect = [&](const GameObject& object) {
        for (auto& component : object.GetComponents<Component>()) {
            if (!dynamic_cast<Handler*>(component.Get())) continue;
            // A component that is no Behaviour has no enabled state to test, so implementing the
            // handler is enough for it.
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get()); behaviour && !behaviour->IsActiveAndEnabled())
                continue;
            found.push_back(component);
        }
    };
    collect(collider.GetGameObject());
    // Without the comparison of the objects, a collider on its body's own object would have its
    // handlers listed, and called, twice.
    if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetGameObject() != &collider.GetGameObject())
        collect(body->GetGameObject());
    return found;
}

}  // namespace

PhysicsWorld::PairInfo& PhysicsWorld::PairList::Append(const std::pair<int, int>& key) {
    // Slots past count are leftovers of earlier steps and are reused, so their contact lists keep
    // the memory they grew. With 3 slots and a count of 2 the third slot is wiped and handed out;
    // with a count of 3 a new one is added.
    if (count == items.size()) items.emplace_back();
    PairInfo& info = items[count++];
    info.key = key;
    info.trigger = false;
    info.contacts.clear();
    return info;
}

void PhysicsWorld::ForgetPairsOf(int colliderId) {
    // ReportPairs is walking indexes into the list just now, and closing a gap would shift them,
    // so the id waits until delivery is over.
    if (delivering_) {
        forgetAfterDelivery_.push_back(colliderId);
        return;
    }
    // The slots from count onwards hold keys of earlier steps and must stay out of the search.
    const auto live = pairs_.items.begin() + static_cast<std::ptrdiff_t>(pairs_.count);
    const auto kept = std::remove_if(pairs_.items.begin(), live, [colliderId](const PairInfo& info) {
        return info.key.first == colliderId || info.key.second == colliderId;
    });
    // The pairs go without an exit call. Those kept stay in key order, which the walk in
    // ReportPairs relies on.
    pairs_.count = static_cast<std::size_t>(kept - pairs_.items.begin());
}

void PhysicsWorld::ReportPairs() {
    found_.clear();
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
            // The lower id goes first, so a pair has one key whichever way round Bullet holds the
            // bodies: ids 7 and 3 give (3, 7) either way.
            const bool aFirst = a->Id() < b->Id();
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // The stored normal points towards the collider with the lower id, which is why it is
            // turned when that one is on body 1.
            found_.push_back({aFirst ? std::pair{a->Id(), b->Id()} : std::pair{b->Id(), a->Id()},
                              static_cast<int>(found_.size()), a->IsTrigger() || b->IsTrigger(),
                              {ToGlm(point.getPositionWorldOnB()), aFirst ? normal : -normal, point.getDistance()}});
        }
    }
    // Grouped by pair, each pair's points in the order Bullet gave them.
    std::sort(found_.begin(), found_.end(), [](const FoundPoint& a, const FoundPoint& b) {
        // The sort is not stable by itself; the running number settles equal keys.
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    nextPairs_.count = 0;
    for (const FoundPoint& found : found_) {
        // Sorting put the points of a pair side by side, so a look at the last slot is enough:
        // keys (1,2), (1,2), (1,5) give two pairs, the first with two contacts.
        PairInfo& info = nextPairs_.count > 0 && nextPairs_.items[nextPairs_.count - 1].key == found.key
                             ? nextPairs_.items[nextPairs_.count - 1]
                             : nextPairs_.Append(found.key);
        info.trigger = found.trigger;
        info.contacts.push_back(found.contact);
    }

    // Both lists are in key order: one walk finds the pairs that ended and those that began.
    exits_.clear();
    enters_.clear();
    std::size_t before = 0;
    std::size_t now = 0;
    // With (1,2) and (1,4) before and (1,4) and (2,3) now, (1,2) is an exit, (1,4) moves both
    // positions on and reports nothing, and (2,3) is an enter.
    while (before < pairs_.count || now < nextPairs_.count) {
        if (now == nextPairs_.count || (before < pairs_.count && pairs_.items[before].key < nextPairs_.items[now].key)) {
            exits_.push_back(before++);
        } else if (before == pairs_.count || nextPairs_.items[now].key < pairs_.items[before].key) {
            enters_.push_back(now++);
        } else {
            ++before;
            ++now;
        }
    }
    // Handlers see the new state; what they change counts from the next step. The last step's
    // pairs stay in nextPairs_ until the exits are told.
    std::swap(pairs_, nextPairs_);

    delivering_ = true;
    for (std::size_t index : exits_) Deliver(nextPairs_.items[index], false);
    for (std::size_t index : enters_) Deliver(pairs_.items[index], true);
    delivering_ = false;
    // The flag has to be down by now, or these calls would append to the very list being walked.
    for (int id : forgetAfterDelivery_) ForgetPairsOf(id);
    forgetAfterDelivery_.clear();
}

void PhysicsWorld::Deliver(const PairInfo& info, bool enter) {
    // Looked up anew for each delivery: if either collider was unregistered in the meantime,
    // neither side hears of the pair.
    const auto first = colliders_.find(info.key.first);
    const auto second = colliders_.find(info.key.second);
    if (first == colliders_.end() || second == colliders_.end()) return;
    Ref<Collider> sides[2] = {Ref<Collider>::From(first->second), Ref<Collider>::From(second->second)};
    for (int side = 0; side < 2; ++side) {
        Ref<Collider> self = sides[side];
        Ref<Collider> other = sides[1 - side];
        if (!self || !other) continue;
        if (info.trigger) {
            for (auto& component : HandlersOf<ITriggerHandler>(*self)) {
                // Tested before each call, as an earlier handler may have destroyed the component
                // or the other collider.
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
        // The other side's velocity as seen from this one: self at 2 and other at -1 along x give
        // -3. A collider without a body counts as standing still.
        collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
        if (side == 0) {
            // For an exit these are the points of the last step in which the pair still touched.
            collision.contacts = info.contacts;
        } else {
            // Stored normals point towards side 0. Turning a copy gives side 1 normals towards
            // itself and leaves the stored pair as it was.
            flipped_.assign(info.contacts.begin(), info.contacts.end());
            for (auto& contact : flipped_) contact.normal = -contact.normal;
            collision.contacts = flipped_;
        }
        for (auto& component : HandlersOf<ICollisionHandler>(*self)) {
            if (!component) continue;
            auto* handler = dynamic_cast<ICollisionHandler*>(component.Get());
            if (enter)
                handler->OnCollisionEnter(collision);
            else
                handler->OnCollisionExit(collision);
        }
    }
}

}  // namespace Engine
