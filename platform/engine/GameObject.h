#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;

// An object in a scene: a name, a tag, a layer, an active flag, a Transform and the components
// added to it. Created with Create, which puts it at the root of the active scene.
class GameObject final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    static constexpr std::string_view DefaultName = "New Game Object";
    static constexpr std::string_view UntaggedTag = "Untagged";
    static constexpr int LayerCount = 32;

    GameObject(CreationKey, std::string name);
    ~GameObject() override;

    static Ref<GameObject> Create(std::string name = std::string(DefaultName));

    // By name, among objects active in the hierarchy in every scene, depth first. A name with
    // "/" is a path of names from a root object ("Lane/Pins/Pin1"; a leading "/" is allowed).
    static Ref<GameObject> Find(std::string_view nameOrPath);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // 0 to 31; anything else is refused.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Creates T with the arguments and attaches it; on an object active in the hierarchy Awake
    // and (when enabled) OnEnable run before this returns. Refused on an object that is being
    // destroyed, and for Transform (every object already has its one).
    //
    // A T derived from Transform (a specialised transform) takes the place of the object's
    // plain Transform: it takes over its local values, parent, sibling index and children, and
    // GetTransform returns it from then on. Handles to the plain transform turn false. Refused
    // when the object's transform is already a specialised one.
    template <typename T, typename... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Transform, T>)
            ReplaceTransform(component);
        else
            Attach(component);
        return Ref<T>::From(component.get());
    }

    // Attaches a component made apart from any object (templates create components by type
    // name), with the same callbacks as above; a specialised transform takes the place of the
    // plain one, as above. A null component, a plain Transform and a component that already
    // belongs to an object are refused (ArgumentException).
    Ref<Component> AddComponent(std::shared_ptr<Component> component);

    // The first component of type T (or derived from it), in the order they were added.
    template <typename T>
    Ref<T> GetComponent() const {
        for (auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed())
                return Ref<T>::From(match);
        return {};
    }

    template <typename T = Component>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectComponents(found);
        return found;
    }

    // This object and its descendants, depth first; inactive objects only when asked.
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitHierarchy(includeInactive, [&](GameObject& object) {
            found = object.GetComponent<T>();
            return !found;
        });
        return found;
    }

    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        VisitHierarchy(includeInactive, [&](GameObject& object) {
            object.CollectComponents(found);
            return true;
        });
        return found;
    }

    // This object and then its ancestors, nearest first.
    template <typename T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* at = transform_; at; at = at->Parent()) {
            const GameObject& object = at->GetGameObject();
            if (!includeInactive && !object.ActiveInHierarchy()) continue;
            if (auto found = object.GetComponent<T>()) return found;
        }
        return {};
    }

    std::size_t ComponentCount() const { return components_.size(); }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::shared_ptr<Component> component);
    void ReplaceTransform(std::shared_ptr<Transform> transform);

    template <typename T>
    void CollectComponents(std::vector<Ref<T>>& found) const {
        for (auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed())
                found.push_back(Ref<T>::From(match));
    }

    // Pre-order walk; the visitor returns false to stop. It is handed the object as the engine
    // holds it (through the Transform), so lookups can make handles from it.
    template <typename Visitor>
    bool VisitHierarchy(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(transform_->GetGameObject())) return false;
        for (const Transform* child : transform_->children_)
            if (!child->GetGameObject().VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }
    // The same over the objects active in the hierarchy in every scene.
    template <typename Visitor>
    static void VisitActiveObjects(Visitor&& visit);

    // Re-derives activeInHierarchy from the parent and, when it changed, brings this object's
    // components and then its children in line.
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene& scene);

    std::string tag_{UntaggedTag};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;  // the transform first
};

}  // namespace Engine
