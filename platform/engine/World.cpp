/*
 * Owns the scenes and game objects and controls when they die and in what order behaviours are
 * listed and started. Destroy only queues an object; EndOfFrame carries the queue out through
 * DestroyImmediate. Destroyed objects are flagged and moved to a graveyard, which keeps their
 * memory valid for code still holding raw pointers until the frame ends. Running behaviours sit in
 * an indexed list whose removed entries become holes, closed up when an outermost pass begins.
 * Handlers may call back in at nearly any point, hence the flags set early and the loops over
 * copies.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <utility>

#include "base/ExceptionTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

// Depth first with each parent ahead of its children; the destruction order in DestroyGameObject
// rests on this.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        CollectSubtree(object.GetTransform().GetChild(i).GetGameObject(), out);
}

// Shut-down keeps destroying while OnDestroy handlers create objects, but not for ever.
constexpr int MaxShutdownRounds = 16;

}  // namespace

World& World::Instance() {
    static World world;
    return world;
}

World::World() {
    activeScene_ = &AddScene(std::string(DefaultFirstSceneName));
    PlayerLoop::AddResetHook([] { Instance().Reset(); });
}

// A pass nested inside another finds the depth above 0 and leaves the holes for the next outermost
// pass.
World::PassScope::PassScope(World& world) : world_(world) {
    // Compacting only between passes keeps the indices of a running walk stable.
    if (world_.passDepth_++ == 0 && world_.holes_ > 0) world_.CompactRunning();
}

Scene& World::AddScene(std::string name) {
    std::string path = "Scenes/" + name;
    // Each scene has its own allocation, so pointers such as activeScene_ stay valid while the
    // list grows.
    scenes_.push_back(std::make_unique<Scene>(nextSceneHandle_++, std::move(name), std::move(path)));
    return *scenes_.back();
}

Scene& World::DontDestroyOnLoadScene() {
    if (!dontDestroyOnLoadScene_) {
        dontDestroyOnLoadScene_ = &AddScene(std::string(DontDestroyOnLoadSceneName));
        dontDestroyOnLoadScene_->loaded_ = true;
    }
    return *dontDestroyOnLoadScene_;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(scenes_.size());
    for (auto& scene : scenes_) scenes.push_back(scene.get());
    return scenes;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& scene : scenes_)
        if (scene->name_ == name) return scene.get();
    return nullptr;
}

Ref<GameObject> World::CreateGameObject(std::string name) {
    auto object = std::make_shared<GameObject>(GameObject::CreationKey{}, std::move(name));
    auto transform = std::make_shared<Transform>();
    transform->gameObject_ = object.get();
    object->transform_ = transform.get();
    object->components_.push_back(transform);
    AttachAsRoot(*object, *activeScene_);
    // This entry is the lasting owner of the object; the scene's root list and the transform hold
    // plain pointers to it.
    objects_.emplace(object.get(), object);
    transform->Reconcile();
    return Ref<GameObject>::From(object.get());
}

void World::ReplaceTransform(GameObject& object, std::shared_ptr<Transform> replacement) {
    Transform& plain = *object.transform_;
    Transform& taking = *replacement;
    taking.gameObject_ = &object;
    taking.localPosition_ = plain.localPosition_;
    taking.localRotation_ = plain.localRotation_;
    taking.localScale_ = plain.localScale_;
    taking.parent_ = std::exchange(plain.parent_, nullptr);
    // Replacing in place keeps the object's sibling index.
    if (taking.parent_) std::ranges::replace(taking.parent_->children_, &plain, &taking);
    taking.children_ = std::move(plain.children_);
    plain.children_.clear();
    for (Transform* child : taking.children_) child->parent_ = &taking;
    object.transform_ = &taking;

    auto slot = std::ranges::find_if(object.components_, [&](const auto& held) { return held.get() == &plain; });
    // The new transform takes over the old one's slot, so the order of the components does not
    // change. The reference taking stays valid, as the slot now owns what it refers to.
    std::shared_ptr<Component> retired = std::exchange(*slot, std::move(replacement));
    // A plain transform has no callbacks to call; it is only retired, and released at the end
    // of the frame like anything destroyed, since engine code may still be walking it.
    retired->destroying_ = true;
    retired->running_ = false;
    retired->destroyed_ = true;
    Bury(std::move(retired));

    // The new transform's caches were never filled, and watchers of the descendants must learn of
    // the change as well.
    taking.MarkChanged();
    taking.Reconcile();
}

void World::Destroy(Object& object) {
    // A second request for the same object is ignored, so it is queued once.
    if (object.destroyed_ || object.destroyRequested_) return;
    if (dynamic_cast<Transform*>(&object))
        throw Halvoran::InvalidOperationException(
            "A Transform cannot be destroyed on its own; destroy its game object instead.");
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(Ref<Object>::From(&object));
}

void World::DestroyImmediate(Object& object) {
    if (object.destroyed_) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObject(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component))
            throw Halvoran::InvalidOperationException(
                "A Transform cannot be destroyed on its own; destroy its game object instead.");
        DestroyComponent(*component);
    } else {
        // Objects that are neither game objects nor components have nothing to detach or notify
        // here.
        object.destroyed_ = true;
    }
}

// Tears down a whole subtree in stages: flag, disable, notify, detach, then release to the
// graveyard.
void World::DestroyGameObject(GameObject& root) {
    if (root.destroying_ || root.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Flagging the whole subtree first makes a nested destroy of any member return at once and
    // makes SetParent refuse to move one, so the collected list stays right while handlers run.
    for (GameObject* object : subtree) object->destroying_ = true;

    // Every component is disabled before any is told it is destroyed, parents before children,
    // so OnDestroy handlers still find their neighbours in place.
    for (GameObject* object : subtree) {
        // A copy, since handlers may add or remove components; its shared pointers also keep each
        // component alive during its own callback.
        const auto components = object->components_;
        for (const auto& component : components) {
            if (component->destroying_) continue;
            component->destroying_ = true;
            component->Reconcile();
        }
    }
    for (GameObject* object : subtree) {
        const auto components = object->components_;
        for (const auto& component : components) {
            // A component that never awoke gets no OnDestroy, and the flag makes sure the others
            // get it once.
            if (!component->awoken_ || component->destroyNotified_) continue;
            component->destroyNotified_ = true;
            Debug::CatchAndLog(component.get(), [&component] { component->OnDestroy(); });
        }
    }

    // Read before Detach, which clears the link.
    Transform* const parent = root.transform_->parent_;
    Detach(root);
    if (parent && !parent->GetGameObject().destroying_) parent->NotifyChildrenChanged();
    for (GameObject* object : subtree) {
        for (const auto& component : object->components_) component->destroyed_ = true;
        object->destroyed_ = true;
        if (auto owned = objects_.find(object); owned != objects_.end()) {
            Bury(std::move(owned->second));
            objects_.erase(owned);
        }
    }
}

void World::DestroyComponent(Component& component) {
    if (component.destroyed_ || component.destroying_) return;
    component.destroying_ = true;
    component.Reconcile();
    if (component.awoken_ && !component.destroyNotified_) {
        component.destroyNotified_ = true;
        Debug::CatchAndLog(&component, [&component] { component.OnDestroy(); });
    }
    // Searched for only now, as OnDestroy may have changed the list and left an earlier position
    // wrong.
    auto& components = component.gameObject_->components_;
    if (auto at = std::ranges::find_if(components, [&](auto& c) { return c.get() == &component; });
        at != components.end()) {
        // Moving the owner into the graveyard keeps the component alive past the erase, so its
        // flag can still be set below.
        Bury(std::move(*at));
        components.erase(at);
    }
    component.destroyed_ = true;
}

void World::Bury(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

void World::DontDestroyOnLoad(Object& object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(&object);
    // A component stands for the game object it sits on.
    if (auto* component = dynamic_cast<Component*>(&object)) gameObject = component->gameObject_;
    if (!gameObject || gameObject->destroying_ || gameObject->destroyed_) return;
    if (gameObject->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root game objects or components on root game objects.",
                          gameObject);
        return;
    }
    Detach(*gameObject);
    AttachAsRoot(*gameObject, DontDestroyOnLoadScene());
}

// An object is listed either under its parent or among its scene's roots, and this removes it from
// whichever applies. It is then in neither list, so the caller has to attach it again or finish
// destroying it. The scene pointer is left as it was.
void World::Detach(GameObject& object) {
    Transform& transform = *object.transform_;
    if (transform.parent_) {
        std::erase(transform.parent_->children_, &transform);
        transform.parent_ = nullptr;
    } else if (object.scene_) {
        std::erase(object.scene_->roots_, &object);
    }
}

void World::AttachAsRoot(GameObject& object, Scene& scene) {
    scene.roots_.push_back(&object);
    object.SetSceneRecursive(scene);
}

void World::EndOfFrame() {
    while (!pendingDestroy_.empty()) {
        // The queue is taken as a batch because handlers may call Destroy while it is walked. Such
        // requests land in the emptied queue and are handled by the next turn of the loop, still
        // in this frame.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (const Ref<Object>& object : batch)
            if (Object* alive = object.Get()) DestroyImmediate(*alive);
    }
    // Released last, when no destroy handler from this frame is still running on these objects.
    graveyard_.clear();
}

void World::DestroyAll() {
    for (int round = 0; round < MaxShutdownRounds && !objects_.empty(); ++round) {
        for (auto& scene : scenes_) {
            // Handlers can change the root list, so a copy is walked; a root destroyed by an
            // earlier handler is still in the graveyard and can be tested. Objects created
            // meanwhile wait for the next round.
            const auto roots = scene->roots_;
            for (GameObject* root : roots)
                if (!root->destroyed_) DestroyGameObject(*root);
        }
    }
    if (!objects_.empty())
        Debug::LogWarning("Objects were still being created while the world shut down; the rest were dropped.");
    Reset();
}

void World::Reset() {
    // Nobody is called: the objects may belong to a test that has already ended.
    for (auto& [object, owned] : objects_) {
        for (const auto& component : owned->components_) component->destroyed_ = true;
        owned->destroyed_ = true;
    }
    // Held in locals so that the destructors run when the function returns. By then the lists are
    // empty and a new first scene stands, so a destructor that reaches the world does not meet it
    // half cleared.
    auto objects = std::move(objects_);
    auto graveyard = std::move(graveyard_);
    objects_.clear();
    graveyard_.clear();
    pendingDestroy_.clear();
    pendingStart_.clear();
    running_.clear();
    holes_ = 0;
    scenes_.clear();
    dontDestroyOnLoadScene_ = nullptr;
    nextSceneHandle_ = 1;
    activeScene_ = &AddScene(std::string(DefaultFirstSceneName));
}

World::PassScope::~PassScope() { --world_.passDepth_; }

void World::AddRunning(Behaviour& behaviour) {
    behaviour.runIndex_ = running_.size();
    running_.push_back(&behaviour);
    // A behaviour that is disabled and enabled again after its Start is listed anew but not queued
    // for another one.
    if (!behaviour.started_) pendingStart_.push_back(Ref<Behaviour>::From(&behaviour));
}

void World::RemoveRunning(Behaviour& behaviour) {
    if (behaviour.runIndex_ == Behaviour::NotListed) return;
    // Left as a hole rather than erased: erasing would shift the later entries, spoil their
    // runIndex_ and make a walk in progress skip one.
    running_[behaviour.runIndex_] = nullptr;
    behaviour.runIndex_ = Behaviour::NotListed;
    ++holes_;
}

// Closes the holes and keeps the order: A, null, B, null, C becomes A, B, C with indices 0, 1, 2.
// Writing in place works because kept never gets ahead of the entry being read.
void World::CompactRunning() {
    std::size_t kept = 0;
    for (Behaviour* behaviour : running_) {
        if (!behaviour) continue;
        behaviour->runIndex_ = kept;
        running_[kept++] = behaviour;
    }
    running_.resize(kept);
    holes_ = 0;
}

void World::RunPendingStarts() {
    // Behaviours that begin running inside a Start are queued again and get theirs in this same
    // call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (const Ref<Behaviour>& pending : batch) {
            Behaviour* behaviour = pending.Get();
            // One that stopped before its turn is dropped here and queued again by AddRunning when
            // it next runs. If it was queued twice, started_ turns the second entry away.
            if (!behaviour || behaviour->started_ || !behaviour->running_) continue;
            // Set before the call, so a Start that throws is logged and not tried again.
            behaviour->started_ = true;
            Debug::CatchAndLog(behaviour, [behaviour] { behaviour->Start(); });
        }
    }
}

}  // namespace Engine
