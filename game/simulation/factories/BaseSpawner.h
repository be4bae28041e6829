#pragma once

#include <type_traits>

#include "game/simulation/factories/LoadedTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Game {

// Makes instances of the templates a loader found; what it makes belongs to the caller.
class BaseSpawner {
public:
    virtual ~BaseSpawner() = default;

    // A new instance of the template's object in the active scene, with no parent.
    virtual ::Engine::Ref<::Engine::GameObject> Spawn(const ::Engine::ObjectTemplate& source);

    // The same, handed out as the T the template carries.
    template <typename T>
    ::Engine::Ref<T> Spawn(const LoadedTemplate<T>& loaded) {
        return ComponentOf(Spawn(*loaded.source), loaded);
    }

protected:
    template <typename T>
    static ::Engine::Ref<T> ComponentOf(const ::Engine::Ref<::Engine::GameObject>& instance, const LoadedTemplate<T>&) {
        if constexpr (std::is_same_v<T, ::Engine::GameObject>)
            return instance;
        else
            return instance ? instance->GetComponent<T>() : ::Engine::Ref<T>{};
    }
};

}  // namespace Game
