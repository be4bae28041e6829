#include "platform/engine/GameObject.h"

#include <typeinfo>

#include "base/ExceptionTypes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {

template <typename Visitor>
void GameObject::VisitActiveObjects(Visitor&& visit) {
    for (Scene* scene : World::Instance().Scenes())
        for (GameObject* root : scene->roots_)
            if (!root->VisitHierarchy(false, visit)) return;
}

GameObject::GameObject(CreationKey, std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) { return World::Instance().CreateGameObject(std::move(name)); }

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
    Ref<GameObject> found;
    if (nameOrPath.find('/') == std::string_view::npos) {
        VisitActiveObjects([&](GameObject& object) {
            if (object.Name() == nameOrPath) found = Ref<GameObject>::From(&object);
            return !found;
        });
        return found;
    }
    std::string_view path = nameOrPath;
    while (path.starts_with('/')) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : World::Instance().Scenes())
        for (const Ref<GameObject>& root : scene->GetRootGameObjects()) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            Transform* target = rest.empty() ? &root->GetTransform() : root->GetTransform().Find(rest);
            if (target && target->GetGameObject().ActiveInHierarchy())
                return Ref<GameObject>::From(&target->GetGameObject());
        }
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Ref<GameObject> found;
    VisitActiveObjects([&](GameObject& object) {
        if (object.CompareTag(tag)) found = Ref<GameObject>::From(&object);
        return !found;
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    VisitActiveObjects([&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(Ref<GameObject>::From(&object));
        return true;
    });
    return found;
}

void GameObject::SetTag(std::string tag) {
    if (tag.empty()) throw Halvoran::ArgumentException("A tag must not be empty; use \"Untagged\".", "tag");
    tag_ = std::move(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount)
        throw Halvoran::ArgumentOutOfRangeException("layer", "A layer is 0 to 31, not " + std::to_string(layer) + ".");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

Ref<Component> GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) throw Halvoran::ArgumentException("There is no component to add.", "component");
    if (typeid(*component) == typeid(Transform))
        throw Halvoran::ArgumentException("Every game object already has its Transform.", "component");
    if (component->gameObject_)
        throw Halvoran::ArgumentException("The component already belongs to '" + component->gameObject_->Name() + "'.",
                                          "component");
    Component* added = component.get();
    if (auto transform = std::dynamic_pointer_cast<Transform>(component))
        ReplaceTransform(std::move(transform));
    else
        Attach(std::move(component));
    return Ref<Component>::From(added);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    if (destroying_ || IsDestroyed())
        throw Halvoran::InvalidOperationException("Cannot add a component to '" + Name() +
                                                  "': the object is being destroyed.");
    component->gameObject_ = this;
    components_.push_back(component);
    component->Reconcile();
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    if (destroying_ || IsDestroyed())
        throw Halvoran::InvalidOperationException("Cannot add a component to '" + Name() +
                                                  "': the object is being destroyed.");
    if (typeid(*transform_) != typeid(Transform))
        throw Halvoran::InvalidOperationException("Cannot add a second specialised transform to '" + Name() +
                                                  "': its transform is specialised already.");
    World::Instance().ReplaceTransform(*this, std::move(transform));
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent_;
    const bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Copies: callbacks may add or remove components and children meanwhile. Each step reads
    // the current state, so a callback that flips it again is followed rather than overridden.
    const auto components = components_;
    for (const auto& component : components) component->Reconcile();
    const auto children = transform_->children_;
    for (Transform* child : children)
        if (!child->IsDestroyed() && child->parent_ == transform_) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (Transform* child : transform_->children_) child->GetGameObject().SetSceneRecursive(scene);
}

}  // namespace Engine
