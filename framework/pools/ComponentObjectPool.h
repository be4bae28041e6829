#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/collections/TypeNames.h"
#include "framework/pools/IObjectPool.h"
#include "framework/pools/ObjectPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Halvoran {

// A pool of engine components of type T, all on one holder object of their own (the engine
// stand-in has no hidden objects; the holder is an ordinary scene object). Elements are
// handles: one whose component was destroyed meanwhile counts as gone.
template <typename T>
class ComponentObjectPool : public IObjectPool<::Engine::Ref<T>> {
    static_assert(std::is_base_of_v<::Engine::Component, T>, "ComponentObjectPool holds engine components");

public:
    using Element = ::Engine::Ref<T>;

    // The holder is named after the pool's type followed by "Root"; a pool class of a feature
    // passes its own name.
    explicit ComponentObjectPool(std::string holderName = DefaultHolderName())
        : holder_(::Engine::GameObject::Create(std::move(holderName))),
          objectPool_([holder = holder_]() -> Element { return holder ? holder->template AddComponent<T>() : Element{}; },
                      [](Element component) { ::Engine::Object::Destroy(component); }) {}

    int Count() const override { return objectPool_.Count(); }
    int Active() const override { return objectPool_.Active(); }
    int Inactive() const override { return objectPool_.Inactive(); }
    std::uint32_t MaximumInactiveElements() const override { return objectPool_.MaximumInactiveElements(); }
    void SetMaximumInactiveElements(std::uint32_t maximum) override { objectPool_.SetMaximumInactiveElements(maximum); }
    Element Get() override { return objectPool_.Get(); }
    void Release(Element element) override { objectPool_.Release(std::move(element)); }
    void Clear() override { objectPool_.Clear(); }
    void Populate(std::uint32_t size) override { objectPool_.Populate(size); }

    static std::string DefaultHolderName() { return "ComponentObjectPool<" + ShortTypeNameOf<T>() + ">Root"; }

protected:
    const ::Engine::Ref<::Engine::GameObject>& Holder() const { return holder_; }

private:
    ::Engine::Ref<::Engine::GameObject> holder_;
    ObjectPool<Element> objectPool_;
};

}  // namespace Halvoran
