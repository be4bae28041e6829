#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran::Collections {

namespace Detail {

template <typename T>
void CollectFirstComponents(const ::Engine::Transform& parent, std::vector<::Engine::Ref<T>>& found) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const ::Engine::Transform& child = parent.GetChild(i);
        if (auto component = child.GetGameObject().template GetComponent<T>())
            found.push_back(std::move(component));
        else
            CollectFirstComponents(child, found);
    }
}

}  // namespace Detail

// For each direct child of the component's transform, in order: its T component when it has
// one, else what the same search finds below that child.
template <typename T>
std::vector<::Engine::Ref<T>> GetFirstComponents(const ::Engine::Component& component) {
    std::vector<::Engine::Ref<T>> found;
    Detail::CollectFirstComponents(component.GetTransform(), found);
    return found;
}

}  // namespace Halvoran::Collections
