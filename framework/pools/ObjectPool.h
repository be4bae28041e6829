#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/pools/BaseObjectPool.h"

namespace Halvoran {

namespace Detail {

// What a pool without a creator makes: a new object for a shared pointer, else a default value.
template <typename T>
T DefaultElement() {
    if constexpr (requires { typename T::element_type; }) {
        using U = typename T::element_type;
        if constexpr (std::is_same_v<T, std::shared_ptr<U>> && std::is_default_constructible_v<U>)
            return std::make_shared<U>();
        else
            return T{};
    } else {
        return T{};
    }
}

}  // namespace Detail

// A pool over plain objects: the creator makes an element (without one, a default-made object),
// the destructor disposes of one the pool lets go, the resetter prepares a released one for its
// next use. Each may be empty.
template <typename T>
class ObjectPool : public BaseObjectPool<T> {
public:
    using Creator = std::function<T()>;
    using Action = std::function<void(T)>;

    ObjectPool(Creator creator, Action destructor)
        : elementCreator_(std::move(creator)), elementDestructor_(std::move(destructor)) {}
    ObjectPool(Creator creator, Action destructor, Action resetter)
        : elementCreator_(std::move(creator)),
          elementDestructor_(std::move(destructor)),
          elementResetter_(std::move(resetter)) {}
    // These fill the store with initialSize elements at once.
    ObjectPool(Creator creator, Action destructor, std::uint32_t initialSize)
        : ObjectPool(std::move(creator), std::move(destructor)) {
        this->Populate(initialSize);
    }
    ObjectPool(Creator creator, Action destructor, Action resetter, std::uint32_t initialSize)
        : ObjectPool(std::move(creator), std::move(destructor), std::move(resetter)) {
        this->Populate(initialSize);
    }

protected:
    T CreateElement() override { return elementCreator_ ? elementCreator_() : Detail::DefaultElement<T>(); }
    void DestroyElement(T element) override {
        if (elementDestructor_) elementDestructor_(std::move(element));
    }
    void OnObjectReturned(const T& element) override {
        if (elementResetter_) elementResetter_(element);
    }

private:
    Creator elementCreator_;
    Action elementDestructor_;
    Action elementResetter_;
};

}  // namespace Halvoran
