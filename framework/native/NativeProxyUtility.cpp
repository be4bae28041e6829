/*
 * Keeps a registry of proxy components by type and object name, and builds their scene objects on
 * demand. GetOrAdd asks Find first and otherwise assembles an inactive object, registers it, runs
 * the initializer and activates it last. Entries hold engine references that read as empty once
 * their object is destroyed, so a dead entry may stay until it is replaced or removed. The state
 * has no lock.
 */
#include "framework/native/NativeProxyUtility.h"

#include <exception>
#include <map>
#include <unordered_map>

#include "platform/engine/Transform.h"

namespace Halvoran::Native {

namespace {

struct ProxyState {
    ::Engine::Ref<::Engine::GameObject> parent;
    // Component type first, then object name. std::less<> lets Find and Remove search by
    // string_view without building a string.
    std::unordered_map<std::type_index, std::map<std::string, ::Engine::Ref<::Engine::Component>, std::less<>>> proxies;
};

ProxyState& State() {
    static ProxyState state;
    return state;
}

}  // namespace

::Engine::Ref<::Engine::GameObject> NativeProxyUtility::NativeProxyParent() {
    auto& parent = State().parent;
    // True on first use and also after the parent was destroyed, so a new one is made in either
    // case.
    if (!parent) {
        parent = ::Engine::GameObject::Create(NativeProxyParentName);
        ::Engine::Object::DontDestroyOnLoad(parent);
        parent->GetTransform().SetPosition(glm::vec3(0.0f));
        parent->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return parent;
}

::Engine::Ref<::Engine::Component> NativeProxyUtility::Find(std::type_index type, std::string_view objectName) {
    auto& proxies = State().proxies;
    auto byType = proxies.find(type);
    if (byType == proxies.end()) return {};
    auto entry = byType->second.find(objectName);
    return entry == byType->second.end() ? ::Engine::Ref<::Engine::Component>() : entry->second;
}

::Engine::Ref<::Engine::Component> NativeProxyUtility::GetOrAdd(
    std::type_index type, std::string objectName, const ComponentAdder& addProxy,
    const std::vector<ComponentAdder>& additionalComponents,
    const std::function<void(::Engine::Component&, const std::vector<::Engine::Ref<::Engine::Component>>&)>& initializer) {
    if (auto existing = Find(type, objectName)) return existing;

    ::Engine::Ref<::Engine::GameObject> parent = NativeProxyParent();
    ::Engine::Ref<::Engine::GameObject> object = ::Engine::GameObject::Create(objectName);
    // The object is switched off before any component is added, so that none starts up before the
    // initializer has run.
    object->SetActive(false);
    ::Engine::Ref<::Engine::Component> proxy = addProxy(*object);
    for (const ComponentAdder& add : additionalComponents)
        if (add) add(*object);
    object->GetTransform().SetParent(&parent->GetTransform(), false);
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));

    // This reference stays valid even if the initializer registers proxies of other types, since
    // unordered_map never moves its elements when it grows.
    auto& registered = State().proxies[type];
    // Assigning matters when a dead entry still holds the name: a plain insert would keep the dead
    // one. Registering before the initializer lets a lookup from inside it find this proxy.
    registered.insert_or_assign(objectName, proxy);
    if (initializer) {
        try {
            initializer(*proxy, object->GetComponents<::Engine::Component>());
        } catch (...) {
            // A half-made proxy would be handed out from now on; the caller gets the error instead.
            registered.erase(objectName);
            ::Engine::Object::DestroyImmediate(object);
            throw;
        }
    }
    // Reached only when the initializer succeeded or none was given.
    object->SetActive(true);
    return proxy;
}

bool NativeProxyUtility::Remove(std::type_index type, std::string_view objectName) {
    auto& proxies = State().proxies;
    auto byType = proxies.find(type);
    if (byType == proxies.end()) return false;
    auto entry = byType->second.find(objectName);
    if (entry == byType->second.end()) return false;
    ::Engine::Ref<::Engine::Component> proxy = entry->second;
    // The component reference was copied beforehand, because erasing invalidates entry. The entry
    // goes even when the component is already dead, although the result is then false.
    byType->second.erase(entry);
    if (!proxy) return false;
    ::Engine::Object::Destroy(&proxy->GetGameObject());
    return true;
}

}  // namespace Halvoran::Native
