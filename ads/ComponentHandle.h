#pragma once

#include <cstddef>
#include <type_traits>

#include "base/ExceptionTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Tarvosk::Quillora {

// A component seen through one of its interfaces: like an engine handle it tests false once the
// component is destroyed and never dangles.
template <typename T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(std::nullptr_t) {}
    template <typename C>
        requires(std::is_base_of_v<Engine::Component, C> && std::is_convertible_v<C*, T*>)
    ComponentHandle(const Engine::Ref<C>& component) : component_(component), object_(component.Get()) {}

    T* Get() const { return component_ ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        if (T* object = Get()) return object;
        throw Halvoran::NullReferenceException("The component behind this handle has been destroyed or was never set.");
    }
    T& operator*() const { return *operator->(); }
    // The component itself (none once destroyed).
    const Engine::Ref<Engine::Component>& Component() const { return component_; }

private:
    Engine::Ref<Engine::Component> component_;
    T* object_ = nullptr;
};

}  // namespace Tarvosk::Quillora
