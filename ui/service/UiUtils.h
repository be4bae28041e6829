#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/facade/ui/IWindow.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran::UI {

class UiUtils {
public:
    // Exchanges two entries; nothing happens unless both indices lie inside the list.
    template <typename T>
    static void Swap(std::vector<T>& list, std::ptrdiff_t indexA, std::ptrdiff_t indexB) {
        const auto size = static_cast<std::ptrdiff_t>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= size || indexB >= size) return;
        std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }

    // The nearest T on an ancestor of the component's object, its own object left out; or none.
    template <typename T>
    static ::Engine::Ref<T> GetComponentInParentExcludingSelf(const ::Engine::Component& component) {
        for (const ::Engine::Transform* at = component.GetTransform().Parent(); at; at = at->Parent())
            if (auto found = at->GetGameObject().template GetComponent<T>()) return found;
        return {};
    }

    // The shared handle the window service hands out for an engine-held window; none for none.
    static std::shared_ptr<IWindow> Shared(IWindow* window) {
        if (!window) return nullptr;
        auto* object = dynamic_cast<::Engine::Object*>(window);
        if (!object) return nullptr;
        if (auto owner = object->weak_from_this().lock()) return std::shared_ptr<IWindow>(owner, window);
        return nullptr;
    }
};

}  // namespace Halvoran::UI
