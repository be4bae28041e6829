#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "base/ExceptionTypes.h"
#include "platform/engine/Object.h"

namespace Engine {

// A handle to an engine object. It tests false, and compares equal to nullptr, once the object
// is destroyed, and it never dangles: the handle watches the object's lifetime instead of
// keeping it alive. Dereferencing a dead handle throws NullReferenceException.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // A handle to an object the engine owns; none when the object is not engine-owned (for
    // instance, still inside its constructor).
    static Ref From(T* object) {
        Ref ref;
        if (!object) return ref;
        std::shared_ptr<const Object> owner = static_cast<const Object*>(object)->weak_from_this().lock();
        if (!owner) return ref;
        ref.object_ = object;
        ref.life_ = owner;
        return ref;
    }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : object_(other.object_), life_(other.life_) {}

    T* Get() const { return IsAlive() ? object_ : nullptr; }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // The same object seen as a derived type; none when it is not one (or is dead).
    template <typename U>
    Ref<U> As() const {
        Ref<U> ref;
        if (U* cast = dynamic_cast<U*>(Get())) {
            ref.object_ = cast;
            ref.life_ = life_;
        }
        return ref;
    }

    // Two dead handles are equal, as both are equal to nullptr.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    template <typename U>
    friend class Ref;

    bool IsAlive() const {
        return object_ && !life_.expired() && !static_cast<const Object*>(object_)->IsDestroyed();
    }

    T& Checked() const {
        if (!IsAlive())
            throw Halvoran::NullReferenceException(
                "The engine object behind this handle has been destroyed or was never set, but it is still being "
                "accessed.");
        return *object_;
    }

    T* object_ = nullptr;
    std::weak_ptr<const Object> life_;
};

}  // namespace Engine
