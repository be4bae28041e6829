#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Native {

// The scene objects that native plug-ins send their callbacks to, found by name: one object per
// proxy component type and name, kept under one parent that survives scene changes. The native
// side addresses them by object name, so a name must stay the same for as long as the plug-in
// may call back. Main thread only.
class NativeProxyUtility {
public:
    static constexpr const char* NativeProxyParentName = "NativeProxyParent";

    // Adds one more component to a new proxy object; see Component<C>().
    using ComponentAdder = std::function<::Engine::Ref<::Engine::Component>(::Engine::GameObject&)>;
    // Called with the proxy component and every component of its object (the Transform first)
    // while the object is still inactive.
    template <typename T>
    using Initializer = std::function<void(T&, const std::vector<::Engine::Ref<::Engine::Component>>&)>;

    template <typename C>
    static ComponentAdder Component() {
        static_assert(std::is_base_of_v<::Engine::Component, C>, "a proxy object holds components");
        return [](::Engine::GameObject& object) { return ::Engine::Ref<::Engine::Component>(object.AddComponent<C>()); };
    }

    // The parent of all proxies, made on first use (again after it was destroyed).
    static ::Engine::Ref<::Engine::GameObject> NativeProxyParent();

    // The component registered under T and the name, or none; a destroyed one reads as none.
    template <typename T>
    static ::Engine::Ref<T> GetNativeProxy(std::string_view objectName) {
        return Find(typeid(T), objectName).template As<T>();
    }

    // The registered component while it is alive; otherwise a new inactive object of that name
    // under the parent gets T and then the additional components, is registered, handed to the
    // initializer and only then activated, so the components start up initialized. When the
    // initializer throws, the new object is destroyed and unregistered again.
    template <typename T>
    static ::Engine::Ref<T> GetOrAddNativeProxy(std::string objectName, std::vector<ComponentAdder> additionalComponents = {},
                                              Initializer<T> initializer = {}) {
        static_assert(std::is_base_of_v<::Engine::Component, T>, "a native proxy is a component");
        std::function<void(::Engine::Component&, const std::vector<::Engine::Ref<::Engine::Component>>&)> initialize;
        if (initializer)
            initialize = [initializer = std::move(initializer)](::Engine::Component& proxy, const auto& components) {
                initializer(static_cast<T&>(proxy), components);
            };
        return GetOrAdd(typeid(T), std::move(objectName), Component<T>(), std::move(additionalComponents),
                        std::move(initialize))
            .template As<T>();
    }

    // False when nothing is registered under T and the name. Otherwise the entry goes, and the
    // object is destroyed when the component was still alive (true) — false for a dead one.
    template <typename T>
    static bool RemoveNativeProxy(std::string_view objectName) {
        return Remove(typeid(T), objectName);
    }

private:
    static ::Engine::Ref<::Engine::Component> Find(std::type_index type, std::string_view objectName);
    static ::Engine::Ref<::Engine::Component> GetOrAdd(
        std::type_index type, std::string objectName, const ComponentAdder& addProxy,
        const std::vector<ComponentAdder>& additionalComponents,
        const std::function<void(::Engine::Component&, const std::vector<::Engine::Ref<::Engine::Component>>&)>& initializer);
    static bool Remove(std::type_index type, std::string_view objectName);
};

}  // namespace Halvoran::Native
