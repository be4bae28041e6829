#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Dalvo {

// The first component of type T on an object active in the hierarchy, looking through the
// loaded scenes in order (the scene of objects kept across loads too), each depth first from
// its roots; none when there is none.
template <typename T>
T* FindFirstActiveComponent() {
    for (::Engine::Scene* scene : ::Engine::World::Instance().Scenes()) {
        if (!scene || !scene->IsLoaded()) continue;
        for (const auto& root : scene->GetRootGameObjects()) {
            if (!root) continue;
            if (auto found = root->template GetComponentInChildren<T>()) return found.Get();
        }
    }
    return nullptr;
}

}  // namespace Dalvo
