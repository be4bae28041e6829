/*
 * Keeps a Bullet world in line with the engine's colliders and bodies and steps it. Registering
 * and changing things mostly leaves notes; Sync turns them into entries, one for a body with its
 * solid colliders, one for a trigger and one for a solid collider without a body, and has Build
 * make the Bullet object of each dirty entry. Step fixes the order: Sync, push poses and pending
 * forces, simulate, pull poses back, report pairs. Bullet's callbacks find their way back to a
 * collider through the Entry in an object's user pointer.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsEntry.h"

namespace Engine {

namespace {

// Goes up by one whenever the reset hook drops the world, so someone who kept the number can tell
// that the world is another one.
int generation = 0;

// Null for an object without an Entry, such as the probe of a sphere cast.
PhysicsWorld::Entry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsWorld::Entry*>(object->getUserPointer()) : nullptr;
}

void ClearContacts(btBroadphasePair& pair) {
    // A pair gets its algorithm when the narrow phase first handles it; before that it has no
    // manifolds to clear.
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// A pair the matrix or a collisions switch forbids drops its contact points too, so that it ends
// with an exit and the solver no longer pushes on it. A trigger's overlap is found afresh every
// step: nothing resolves its penetration, so a kept point would outlive the overlap.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The broadphase filter asks the same question when two boxes begin to overlap, but layers,
    // the matrix and the collision switch can change while the pair lives on.
    if (!PhysicsWorld::Instance().PairAllowed(pair.m_pProxy0, pair.m_pProxy1)) {
        ClearContacts(pair);
        return;
    }
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The clearing has to come before the default callback, which fills in the points that hold
    // now.
    if (!a->hasContactResponse() || !b->hasContactResponse()) ClearContacts(pair);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}


// Puts the colliders' averaged materials in place of the mix Bullet made from the two objects, as
// the children of one compound can differ in material. Bounciness 0 and 0.5 give 0.25. If a side
// has no collider, the point keeps Bullet's values.
void Combine(btManifoldPoint& point, const btCollisionObject* a, int indexA, const btCollisionObject* b, int indexB) {
    const auto& world = PhysicsWorld::Instance();
    const Collider* first = world.ColliderAt(a, indexA);
    const Collider* second = world.ColliderAt(b, indexB);
    if (first && second) {
        const PhysicsMaterial combined = CombineMaterials(first->Material(), second->Material());
        point.m_combinedFriction = combined.dynamicFriction;
        point.m_combinedRestitution = combined.bounciness;
    }
}

// Continuous detection adds contacts ahead of the motion without telling the contact callback;
// they get their materials here before the solver sees them.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The last step's contacts ahead of the motion still name the bodies that left: they go with them.
    void ReleasePredictiveContacts() { releasePredictiveContacts(); }

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        // The base class goes first, because it fills the manifolds the loop walks.
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            btPersistentManifold* manifold = m_predictiveManifolds[i];
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                btManifoldPoint& point = manifold->getContactPoint(j);
                Combine(point, manifold->getBody0(), point.m_index0, manifold->getBody1(), point.m_index1);
            }
        }
    }
};

// Bullet calls this for new points of objects flagged with CF_CUSTOM_MATERIAL_CALLBACK, which
// Build sets on both sorts of object it makes.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                  const btCollisionObjectWrapper* b, int, int indexB) {
    Combine(point, a->getCollisionObject(), indexA, b->getCollisionObject(), indexB);
    return true;
}

class Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return world_.PairAllowed(a, b);
    }

private:
    const PhysicsWorld& world_;
};

// Scale is left out: a Bullet pose is position and rotation, and Build gives the scale to the
// shapes.
btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

}  // namespace

std::unique_ptr<PhysicsWorld>& PhysicsWorld::Slot() {
    static std::unique_ptr<PhysicsWorld> slot;
    return slot;
}

int PhysicsWorld::Generation() { return generation; }

PhysicsWorld& PhysicsWorld::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The flag outlives the world. A reset drops the world but this code adds its hooks once,
        // since a second set would step the next world twice per fixed step.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            PlayerLoop::AddFrameHook(FramePhase::AfterFixedStep, [] {
                // Reads the slot instead of calling Instance, so a world that was dropped or not
                // made yet is not created just to be stepped.
                if (auto& world = Slot()) world->Step(Time::FixedDeltaTime());
            });
            PlayerLoop::AddResetHook([] {
                Slot().reset();
                ++generation;
            });
        }
        slot.reset(new PhysicsWorld());
    }
    return *slot;
}

PhysicsWorld::PhysicsWorld() {
    CreateBulletWorld();
    // This callback and the deactivation time are globals of Bullet, shared by every Bullet world
    // in the process.
    gContactAddedCallback = &ContactAdded;
    gDeactivationTime = Physics::SleepTime;
    // All bits set: every layer collides with every layer until IgnoreLayerCollision clears a
    // pair.
    matrix_.fill(0xFFFFFFFFu);
    layerNames_[0] = "Default";
}

// The dispatcher, the world and the pair cache keep plain pointers to what they are given, so the
// parts are made from the bottom up and have to stay alive as long as the world uses them.
void PhysicsWorld::CreateBulletWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBullet(gravity_));
    // Bullet then leaves the boxes of inactive objects alone, so code that moves such an object
    // has to call updateSingleAabb, as PushTransforms does.
    world_->setForceUpdateAllAabbs(false);
    auto& solverInfo = world_->getSolverInfo();
    // A fixed order of constraints keeps the solver's result repeatable for the same input.
    solverInfo.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    solverInfo.m_restitutionVelocityThreshold = Physics::BounceThreshold;
    // With Bullet's default ten passes a pin standing on its narrow foot keeps rocking a little
    // and never sleeps, and creeps past the rack's "moved" limits while it waits for a throw.
    solverInfo.m_numIterations = 20;
}

void PhysicsWorld::ResetSimulation() {
    // Out of the old world first: a body keeps the velocity it had there.
    for (auto& [key, entry] : entries_) {
        Remove(*entry);
        // The next Sync rebuilds the entries. The reported pairs are kept, so a pair that still
        // touches after the reset does not enter a second time.
        entry->dirty = true;
    }
    // The emptied world is as one made afresh once the broadphase numbers its proxies from the
    // start again, its trees and stages are new and the solver's seed is back at zero; making it
    // again would cost a throw a new world and new pools.
    static_cast<DynamicsWorld*>(world_.get())->ReleasePredictiveContacts();
    // Bullet resets the pool only when no proxy is left in it, so the removals above have to come
    // first.
    broadphase_->resetPool(dispatcher_.get());
    solver_->reset();
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [key, entry] : entries_) {
        // Cutting the link first keeps Remove from writing velocities back, and leaves no
        // Rigidbody pointing at a deleted Bullet body.
        if (entry->body && entry->kind == EntryKind::Body) entry->body->body_ = nullptr;
        Remove(*entry);
    }
    if (gContactAddedCallback == &ContactAdded) gContactAddedCallback = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    colliders_[collider.Id()] = &collider;
    // The entry is made by the next Sync; until then BodyOf knows no body for this collider.
    structureChanged_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int id = collider.Id();
    colliders_.erase(id);
    // The pairs are dropped, so a collider that leaves causes no exit call on the other side.
    ForgetPairsOf(id);
    colliderEntry_.erase(id);
    structureChanged_ = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    bodies_[body.Id()] = &body;
    structureChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    bodies_.erase(body.Id());
    if (auto found = entries_.find({static_cast<int>(EntryKind::Body), body.Id()}); found != entries_.end()) {
        // Both links are cut before Remove, which then skips saving the velocities but still takes
        // the Bullet body out of the world.
        found->second->body = nullptr;
        body.body_ = nullptr;
        Remove(*found->second);
        entries_.erase(found);
    }
    // Triggers that followed it follow nothing until the next step re-reads the hierarchy.
    for (auto& [key, entry] : entries_)
        if (entry->kind == EntryKind::Trigger && entry->body == &body) entry->body = nullptr;
    structureChanged_ = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    structureChanged_ = true;
    // The id is noted rather than the pointer: if the collider has left by the next Sync, the id
    // is simply not found.
    changedColliders_.push_back(collider.Id());
}

void PhysicsWorld::Changed(Rigidbody& body) {
    // A body without an entry needs no mark, since a new entry starts out dirty.
    if (auto found = entries_.find({static_cast<int>(EntryKind::Body), body.Id()}); found != entries_.end())
        found->second->dirty = true;
    structureChanged_ = true;
}

// Answers from the state of the last Sync: the body a solid collider belongs to, the body a
// trigger follows, or null for a static one.
Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    const auto found = colliderEntry_.find(collider.Id());
    if (found == colliderEntry_.end()) return nullptr;
    const auto entry = entries_.find(found->second);
    // The collider may still be mapped to an entry that Unregister erased; it then has no body
    // until the next Sync.
    return entry == entries_.end() ? nullptr : entry->second->body;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    for (auto& [key, entry] : entries_)
        if (entry->Dynamic() && entry->body->UseGravity()) {
            auto* rigid = static_cast<btRigidBody*>(entry->object.get());
            rigid->setGravity(ToBullet(gravity));
            // A sleeping body is not moved by the solver, so without waking it would go on resting
            // under the old gravity.
            rigid->activate(true);
        }
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= GameObject::LayerCount) throw Halvoran::ArgumentOutOfRangeException("layer");
    layerNames_[layer] = std::move(name);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= GameObject::LayerCount) return none;
    return layerNames_[layer];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, and an empty name would match the first of them. If two
    // layers share a name, the lower one is found.
    if (name.empty()) return -1;
    for (int layer = 0; layer < GameObject::LayerCount; ++layer)
        if (layerNames_[layer] == name) return layer;
    return -1;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= GameObject::LayerCount) throw Halvoran::ArgumentOutOfRangeException("layer1");
    if (b < 0 || b >= GameObject::LayerCount) throw Halvoran::ArgumentOutOfRangeException("layer2");
    // Read before the matrix changes, so that allowing a pair that was allowed already costs no
    // refresh.
    const bool wasIgnored = !LayersCollide(a, b);
    if (ignore) {
        // Both rows are changed to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in row
        // 3 and bit 3 in row 5. Pairs that touch already are ended by NearCallback in the next
        // step.
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
        // Pairs the broad phase turned away earlier are only looked at again when they first
        // overlap; have it look at everything once more.
        if (wasIgnored) matrixOpened_ = true;
    }
}

bool PhysicsWorld::PairAllowed(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const {
    const Entry* first = EntryOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Entry* second = EntryOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!first || !second) return true;  // a query's probe
    // A body without colliders has only its placeholder shape, which must not touch anything.
    if (first == second || first->children.empty() || second->children.empty()) return false;
    // A trigger does not report the solid colliders of the body it follows, nor other triggers on
    // that body.
    if (first->body && first->body == second->body) return false;
    if (!first->Detects() || !second->Detects()) return false;
    if (!LayersCollide(first->Layer(), second->Layer())) return false;
    // Two solid entries need a dynamic one between them, so kinematic against kinematic or static
    // is turned down below.
    if (first->Dynamic() || second->Dynamic()) return true;
    const bool trigger = first->kind == EntryKind::Trigger || second->kind == EntryKind::Trigger;
    // Without a dynamic side a trigger has to take part and one side has to have a body: a trigger
    // on a kinematic body meets a static wall, a trigger without a body does not.
    return trigger && (first->Moving() || second->Moving());
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
    const Entry* entry = EntryOf(object);
    if (!entry || entry->children.empty()) return nullptr;
    // The object's shape is the collider's own here, so the index Bullet reports is no place among
    // the children.
    if (!entry->compoundRoot) return entry->children.front();
    // Predictive contacts of continuous detection name no child; they count as the first.
    if (childIndex < 0 || childIndex >= static_cast<int>(entry->children.size())) return entry->children.front();
    return entry->children[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::Sync() {
    if (structureChanged_) {
        structureChanged_ = false;
        for (auto& [id, body] : bodies_) {
            // A body gets an entry even without colliders, so that it still falls and takes
            // forces.
            auto& entry = entries_[{static_cast<int>(EntryKind::Body), id}];
            if (!entry) {
                entry = std::make_unique<Entry>();
                entry->kind = EntryKind::Body;
                entry->key = id;
                entry->body = body;
                entry->anchor = body;
            }
        }
        // Which entry every collider belongs to now: its body's, or one of its own.
        std::map<std::pair<int, int>, std::vector<Collider*>> members;
        std::map<int, Rigidbody*> followed;
        for (auto& [id, collider] : colliders_) {
            Rigidbody* body = nullptr;
            // Climbs from the collider's own object and stops at the first registered body, so a
            // nested body claims its colliders before an outer one. A body that is not registered
            // is passed over.
            for (Transform* at = &collider->GetTransform(); at && !body; at = at->Parent())
                if (auto candidate = at->GetGameObject().GetComponent<Rigidbody>();
                    candidate && bodies_.contains(candidate->Id()))
                    body = candidate.Get();
            std::pair<int, int> key;
            // Contact response is a flag of the whole Bullet object, so a trigger cannot be a
            // child of its body's compound. It gets its own entry and remembers the body it
            // follows.
            if (collider->IsTrigger()) {
                key = {static_cast<int>(EntryKind::Trigger), id};
                followed[id] = body;
            } else if (body) {
                key = {static_cast<int>(EntryKind::Body), body->Id()};
            } else {
                key = {static_cast<int>(EntryKind::Static), id};
            }
            members[key].push_back(collider);
        }
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second->kind != EntryKind::Body && !members.contains(it->first)) {
                // Remove has to come before the erase, as the world still points to the object the
                // entry owns.
                Remove(*it->second);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        colliderEntry_.clear();
        for (auto& [key, colliders] : members) {
            auto& entry = entries_[key];
            if (!entry) {
                entry = std::make_unique<Entry>();
                entry->kind = static_cast<EntryKind>(key.first);
                entry->key = key.second;
                entry->anchor = colliders.front();
            }
            // Moving a trigger to another parent can change its body while its list of colliders
            // stays the same.
            if (entry->kind == EntryKind::Trigger && entry->body != followed[key.second]) {
                entry->body = followed[key.second];
                entry->dirty = true;
            }
            // An equal list keeps the Bullet object, and with it the contacts and the sleep state.
            if (entry->children != colliders) {
                entry->children = colliders;
                entry->dirty = true;
            }
            for (Collider* collider : colliders) colliderEntry_[collider->Id()] = key;
        }
        // A body that lost its last collider is missing from members, so the loop above did not
        // reach it.
        for (auto& [key, entry] : entries_)
            if (entry->kind == EntryKind::Body && !members.contains(key) && !entry->children.empty()) {
                entry->children.clear();
                entry->dirty = true;
            }
    }
    // Done after the mapping was renewed, so the mark lands on the entry the collider belongs to
    // now.
    for (int id : changedColliders_)
        if (auto found = colliderEntry_.find(id); found != colliderEntry_.end()) entries_[found->second]->dirty = true;
    changedColliders_.clear();
    for (auto& [key, entry] : entries_)
        if (entry->dirty) Build(*entry);
    if (matrixOpened_) {
        matrixOpened_ = false;
        RefreshAllProxies();
    }
}

void PhysicsWorld::RefreshAllProxies() {
    for (auto& [key, entry] : entries_)
        if (entry->object) world_->refreshBroadphaseProxy(entry->object.get());
}

void PhysicsWorld::Remove(Entry& entry) {
    // Build calls this for new entries too, which have nothing to take out yet.
    if (!entry.object) return;
    if (entry.kind == EntryKind::Body) {
        auto* rigid = static_cast<btRigidBody*>(entry.object.get());
        // The velocities are kept in the Rigidbody, from where Build hands them to the next Bullet
        // body; a rebuild thus does not stop the motion.
        if (entry.body && entry.body->body_ == rigid) {
            entry.body->velocity_ = ToGlm(rigid->getLinearVelocity());
            entry.body->angularVelocity_ = ToGlm(rigid->getAngularVelocity());
            entry.body->body_ = nullptr;
        }
        world_->removeRigidBody(rigid);
    } else {
        world_->removeCollisionObject(entry.object.get());
    }
    // The object goes before the motion state and the shapes it points to, and the compound before
    // its children.
    entry.object.reset();
    entry.motion.reset();
    entry.compound.reset();
    entry.shapes.clear();
    entry.placeholder.reset();
}

void PhysicsWorld::Build(Entry& entry) {
    // An entry is made afresh rather than patched. Remove runs first because it saves the
    // velocities used further down.
    Remove(entry);
    entry.dirty = false;
    entry.hasLast = false;
    const Transform& anchor = entry.anchor->GetTransform();
    const glm::vec3 anchorPosition = anchor.Position();
    const glm::quat anchorInverse = glm::inverse(anchor.Rotation());

    // Each child's place in the anchor's space.
    struct Placed {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Placed> placed;
    float volume = 0.0f;
    glm::vec3 weighted{0.0f};
    for (Collider* collider : entry.children) {
        const Transform& at = collider->GetTransform();
        // With an unturned anchor at (1, 0, 0) a child at (3, 0, 0) gets the place (2, 0, 0). The
        // child's scale is kept apart and goes into its shape.
        Placed place{anchorInverse * (at.Position() - anchorPosition), anchorInverse * at.Rotation(), at.LossyScale()};
        const float childVolume = collider->Volume(place.scale);
        volume += childVolume;
        // Sums up a centre weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4
        // = 3.
        weighted += childVolume * (place.position + place.rotation * collider->Centroid(place.scale));
        placed.push_back(place);
    }
    entry.com = glm::vec3(0.0f);
    if (entry.kind == EntryKind::Body) {
        // Without any volume the anchor's origin is used, which avoids a division by zero.
        entry.body->computedCenterOfMass_ = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
        entry.com = entry.body->CenterOfMass();
    }

    std::vector<btTransform> locals;
    for (std::size_t i = 0; i < entry.children.size(); ++i) {
        Collider* collider = entry.children[i];
        entry.shapes.push_back(collider->CreateShape(placed[i].scale));
        const glm::vec3 centre = placed[i].position + placed[i].rotation * (collider->Center() * placed[i].scale);
        // Bullet takes a body's origin as its centre of mass, so shapes are shifted back by it:
        // with the centre of mass at (0, 1, 0) a shape at (0, 3, 0) lands at (0, 2, 0). The pose
        // below adds the same offset again.
        locals.emplace_back(ToBullet(placed[i].rotation), ToBullet(centre - entry.com));
    }
    btCollisionShape* shape = nullptr;
    entry.compoundRoot = false;
    if (entry.shapes.empty()) {
        // A Bullet body needs a shape even without colliders. PairAllowed keeps this one from
        // touching anything.
        entry.placeholder = std::make_unique<btSphereShape>(0.01f);
        shape = entry.placeholder.get();
    } else if (entry.shapes.size() == 1 && locals.front() == btTransform::getIdentity()) {
        // A single shape without offset or turn needs no compound; compoundRoot stays false so
        // that ColliderAt ignores the index.
        shape = entry.shapes.front().get();
    } else {
        entry.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(entry.shapes.size()));
        // Added in the order of the children, since ColliderAt uses Bullet's child index as an
        // index into that list.
        for (std::size_t i = 0; i < entry.shapes.size(); ++i)
            entry.compound->addChildShape(locals[i], entry.shapes[i].get());
        shape = entry.compound.get();
        entry.compoundRoot = true;
    }

    const btTransform pose = PoseOf(anchor) * btTransform(btQuaternion::getIdentity(), ToBullet(entry.com));
    if (entry.kind == EntryKind::Body) {
        Rigidbody& body = *entry.body;
        const bool kinematic = body.IsKinematic();
        // Mass 0 and no inertia are how Bullet marks a body that forces cannot move, which is what
        // a kinematic one gets.
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!kinematic) shape->calculateLocalInertia(body.Mass(), inertia);
        if (kinematic) {
            entry.motion = std::make_unique<KinematicState>();
            entry.motion->target = pose;
        }
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : body.Mass(), entry.motion.get(), shape,
                                                      inertia);
        info.m_startWorldTransform = pose;
        info.m_linearSleepingThreshold = Physics::SleepLinearThreshold;
        info.m_angularSleepingThreshold = Physics::SleepAngularThreshold;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setWorldTransform(pose);
        rigid->setInterpolationWorldTransform(pose);
        int flags = rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->setCollisionFlags(flags);
        // Bullet does not ask a sleeping kinematic body for its new pose, so this one must not
        // fall asleep.
        if (kinematic) rigid->setActivationState(DISABLE_DEACTIVATION);
        // Has to be set before the body is added, because adding it would otherwise give it the
        // world's gravity.
        if (!body.UseGravity()) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const CollisionDetectionMode mode = body.DetectionMode();
        if (!kinematic && (mode == CollisionDetectionMode::Continuous || mode == CollisionDetectionMode::ContinuousDynamic)) {
            btVector3 low, high;
            shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = (high - low) * 0.5f;
            // The smallest half extent decides: a bounding box of 2 by 1 by 4 gives 0.5, so a
            // sphere of radius 0.45 is swept once the body moves more than 0.25 in a step.
            const float inner = std::min({half.x(), half.y(), half.z()});
            rigid->setCcdSweptSphereRadius(inner * 0.9f);
            rigid->setCcdMotionThreshold(inner * 0.5f);
        }
        if (!kinematic) {
            rigid->setLinearVelocity(ToBullet(body.velocity_));
            rigid->setAngularVelocity(ToBullet(body.angularVelocity_));
        }
        // Set before the body is added, as the broadphase may run the pair filter during the
        // insertion and the filter reads this pointer.
        rigid->setUserPointer(&entry);
        // Every object gets the same group and the full mask, which leaves the choice of pairs to
        // Filter.
        world_->addRigidBody(rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body.body_ = rigid.get();
        entry.object = std::move(rigid);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (entry.kind == EntryKind::Trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        else
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(flags);
        // Bullet skips a pair when both sides sleep. NearCallback has cleared the trigger's points
        // by then, so a body resting inside a sleeping trigger would be reported as gone.
        if (entry.kind == EntryKind::Trigger) object->setActivationState(DISABLE_DEACTIVATION);
        object->setUserPointer(&entry);
        world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        entry.object = std::move(object);
    }
    // The pose just used counts as pushed, so the next PushTransforms does not take it for a move.
    entry.hasLast = true;
    entry.lastPosition = anchor.Position();
    entry.lastRotation = anchor.Rotation();
}

void PhysicsWorld::PushTransforms() {
    for (auto& [key, entry] : entries_) {
        if (!entry->object) continue;
        const Transform& transform = entry->anchor->GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        // An exact comparison works because the last pose was read from the same Transform; a
        // difference means somebody else moved the object.
        const bool moved = !entry->hasLast || position != entry->lastPosition || rotation != entry->lastRotation;
        entry->hasLast = true;
        entry->lastPosition = position;
        entry->lastRotation = rotation;
        const btTransform pose =
            PoseOf(transform) * btTransform(btQuaternion::getIdentity(), ToBullet(entry->com));
        if (entry->kind == EntryKind::Body) {
            auto* rigid = static_cast<btRigidBody*>(entry->object.get());
            Rigidbody& body = *entry->body;
            if (body.IsKinematic()) {
                entry->motion->target = pose;
            } else {
                if (moved) {
                    // A dynamic body moved from outside is placed there at once and keeps its
                    // velocity. It is woken because what held it up may be gone.
                    rigid->setWorldTransform(pose);
                    rigid->setInterpolationWorldTransform(pose);
                    world_->updateSingleAabb(rigid);
                    rigid->activate(true);
                }
                const glm::vec3 zero(0.0f);
                // Activating resets the sleep timer, so doing it without anything pending would
                // keep the body awake for good.
                if (body.pendingForce_ != zero || body.pendingTorque_ != zero || body.pendingImpulse_ != zero ||
                    body.pendingTorqueImpulse_ != zero || body.pendingAngularVelocityChange_ != zero) {
                    // Forces work over the coming step, while impulses and the velocity change
                    // count at once.
                    rigid->applyCentralForce(ToBullet(body.pendingForce_));
                    rigid->applyTorque(ToBullet(body.pendingTorque_));
                    rigid->applyCentralImpulse(ToBullet(body.pendingImpulse_));
                    rigid->applyTorqueImpulse(ToBullet(body.pendingTorqueImpulse_));
                    rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBullet(body.pendingAngularVelocityChange_));
                    rigid->activate(true);
                }
            }
            // Cleared for kinematic bodies too, so that a push they ignored does not take effect
            // when they turn dynamic.
            body.pendingForce_ = body.pendingTorque_ = body.pendingImpulse_ = glm::vec3(0.0f);
            body.pendingTorqueImpulse_ = body.pendingAngularVelocityChange_ = glm::vec3(0.0f);
        } else if (moved) {
            entry->object->setWorldTransform(pose);
            entry->object->setInterpolationWorldTransform(pose);
            world_->updateSingleAabb(entry->object.get());
        }
    }
}

void PhysicsWorld::PullTransforms() {
    for (auto& [key, entry] : entries_) {
        if (!entry->object || !entry->Dynamic()) continue;
        auto* rigid = static_cast<btRigidBody*>(entry->object.get());
        // A sleeping body has not moved, and skipping it leaves its Transform unwritten.
        if (!rigid->isActive()) continue;
        const btTransform& pose = rigid->getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        Transform& transform = entry->anchor->GetTransform();
        // Undoes the offset added in Build: a Bullet body at (5, 3, 0), unturned, with the centre
        // of mass at (0, 1, 0) puts the object at (5, 2, 0).
        transform.SetPosition(ToGlm(pose.getOrigin()) - rotation * entry->com);
        transform.SetRotation(rotation);
        // Read back from the Transform, which may round the values under a parent. Storing
        // Bullet's own numbers could make the next push see a move and wake the body.
        entry->lastPosition = transform.Position();
        entry->lastRotation = transform.Rotation();
    }
}

void PhysicsWorld::Step(float seconds) {
    Sync();
    PushTransforms();
    // With 0 substeps Bullet simulates the given time as one single step, without saving up a
    // remainder or interpolating poses.
    world_->stepSimulation(seconds, 0, seconds);
    PullTransforms();
    // Comes last so that handlers find the Transforms already moved; colliders they add or change
    // are taken up by a later Sync.
    ReportPairs();
}

}  // namespace Engine
