#include "platform/engine/Instantiate.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

// Children are copied under their copied parent; the root gets the placement. Every object is
// made inactive first, so that nothing of the copy wakes up until all of it exists; each one's
// own active flag is restored last.
Ref<GameObject> CopyTree(const GameObject& source, std::string name, Transform* parent, const Placement* placement) {
    Ref<GameObject> copy = GameObject::Create(std::move(name));
    copy->SetActive(false);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    Transform& transform = copy->GetTransform();
    if (parent) transform.SetParent(parent, false);
    const Transform& from = source.GetTransform();
    transform.SetLocalPosition(placement ? placement->position : from.LocalPosition());
    transform.SetLocalRotation(placement ? placement->rotation : from.LocalRotation());
    transform.SetLocalScale(from.LocalScale());

    for (const Ref<Component>& component : source.GetComponents<Component>()) {
        if (component.As<Transform>()) continue;
        if (const auto* cloneable = dynamic_cast<const ICloneableComponent*>(component.Get()))
            cloneable->CloneTo(*copy);
        else
            Debug::LogWarning("A component of '" + source.Name() +
                                  "' cannot be copied (it does not implement ICloneableComponent); the copy is made "
                                  "without it.",
                              &source);
    }
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        const GameObject& child = from.GetChild(i).GetGameObject();
        CopyTree(child, child.Name(), &transform, nullptr);
    }
    copy->SetActive(source.ActiveSelf());
    return copy;
}

}  // namespace

Ref<GameObject> Instantiate(const GameObject& original) {
    const Transform& from = original.GetTransform();
    return Instantiate(original, from.Position(), from.Rotation());
}

Ref<GameObject> Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
    const Placement placement{position, rotation};
    return CopyTree(original, original.Name() + "(Clone)", nullptr, &placement);
}

}  // namespace Engine
