#include "platform/engine/Instantiate.h"

#include <typeinfo>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

// One copy being made: what each original object and component became, so that references
// inside the copied tree can be pointed at the copy, and each copy's own active flag.
struct CopyState {
    std::shared_ptr<const ITemplateTypeHook> hook;
    std::unordered_map<Object*, Object*> copies;
    std::vector<Component*> copiedByFields;
    std::vector<std::pair<GameObject*, bool>> activeFlags;  // in creation order
};

void CopyComponent(const Component& component, GameObject& copy, const GameObject& source, CopyState& state) {
    if (const auto* cloneable = dynamic_cast<const ICloneableComponent*>(&component)) {
        const std::size_t before = copy.ComponentCount();
        cloneable->CloneTo(copy);
        if (copy.ComponentCount() > before) {
            auto added = copy.GetComponents<Component>();
            if (!added.empty()) state.copies.emplace(const_cast<Component*>(&component), added.back().Get());
        }
        return;
    }
    if (state.hook) {
        if (std::shared_ptr<Component> twin = state.hook->Copy(component)) {
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
                static_cast<Behaviour&>(*twin).SetEnabled(behaviour->Enabled());
            Component* raw = twin.get();
            copy.AddComponent(std::move(twin));
            state.copies.emplace(const_cast<Component*>(&component), raw);
            state.copiedByFields.push_back(raw);
            return;
        }
    }
    Debug::LogWarning("A component of '" + source.Name() +
                          "' cannot be copied (it does not implement ICloneableComponent); the copy is made "
                          "without it.",
                      &source);
}

// Children are copied under their copied parent; the root gets the placement. Every object is
// made inactive first, so that nothing of the copy wakes up until all of it exists.
Ref<GameObject> CopyTree(const GameObject& source, std::string name, Transform* parent, const Placement* placement,
                         CopyState& state) {
    Ref<GameObject> copy = GameObject::Create(std::move(name));
    copy->SetActive(false);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    // A specialised transform (a UI rect, say) takes the place of the copy's plain one first, so
    // that the placement below lands on it.
    if (typeid(from) != typeid(Transform)) CopyComponent(from, *copy, source, state);
    Transform& transform = copy->GetTransform();
    if (parent) transform.SetParent(parent, false);
    transform.SetLocalPosition(placement ? placement->position : from.LocalPosition());
    transform.SetLocalRotation(placement ? placement->rotation : from.LocalRotation());
    transform.SetLocalScale(from.LocalScale());
    state.copies.emplace(const_cast<GameObject*>(&source), copy.Get());
    state.copies.emplace(const_cast<Transform*>(&from), &transform);
    state.activeFlags.emplace_back(copy.Get(), source.ActiveSelf());

    for (const Ref<Component>& component : source.GetComponents<Component>()) {
        if (component.As<Transform>()) continue;
        CopyComponent(*component, *copy, source, state);
    }
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        const GameObject& child = from.GetChild(i).GetGameObject();
        CopyTree(child, child.Name(), &transform, nullptr, state);
    }
    return copy;
}

}  // namespace

Ref<GameObject> Instantiate(const GameObject& original) {
    const Transform& from = original.GetTransform();
    return Instantiate(original, from.Position(), from.Rotation());
}

Ref<GameObject> Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
    const Placement placement{position, rotation};
    CopyState state;
    state.hook = Templates::TypeHook();
    Ref<GameObject> copy = CopyTree(original, original.Name() + "(Clone)", nullptr, &placement, state);
    if (state.hook) {
        const auto map = [&state](Object* target) -> Object* {
            auto found = state.copies.find(target);
            return found == state.copies.end() ? nullptr : found->second;
        };
        for (Component* component : state.copiedByFields) state.hook->RemapReferences(*component, map);
    }
    // Descendants first, so that the root's activation wakes the whole copy, parents before
    // children, once every component is in place.
    for (auto it = state.activeFlags.rbegin(); it != state.activeFlags.rend(); ++it) it->first->SetActive(it->second);
    return copy;
}

}  // namespace Engine
