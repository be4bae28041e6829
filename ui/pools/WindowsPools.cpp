/*
 * Leads each request for a pooled window to the right pool and makes that pool at the origin's
 * first request. One map goes from an origin to its pool, the other from a lent clone to the pool
 * it came from; both are keyed by address, so an entry has to go before its window's address can
 * be used again. Initialize must come first, as the holders of the pools hang under the root it
 * creates.
 */
#include "ui/pools/WindowsPools.h"

#include "base/ExceptionTypes.h"
#include "framework/collections/TypeNames.h"
#include "platform/engine/Object.h"
#include "ui/pools/WindowPool.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

WindowsPools::WindowsPools(IUIService& uiService) : uiService_(uiService) {}

WindowsPools::~WindowsPools() = default;

void WindowsPools::Initialize() {
    poolsParent_ = ::Engine::GameObject::Create(PoolsParentName);
    ::Engine::Object::DontDestroyOnLoad(poolsParent_);
    // Whatever hangs under an inactive root is inactive too, whatever its own flag says.
    poolsParent_->SetActive(false);
}

void WindowsPools::Deinitialize() {
    ::Engine::Object::Destroy(poolsParent_);
    // No pool is asked to remove itself: the holders are children of the root and go with it.
    // UIService::OnDeinitialize calls this after it has unloaded the hierarchy's windows, unless
    // the application is shutting down.
    poolsParent_ = {};
    pools_.clear();
    instancesFromPools_.clear();
}

std::shared_ptr<IWindow> WindowsPools::GetPooledWindowInstance(IWindow& originWindow) {
    const auto pool = std::dynamic_pointer_cast<WindowPool>(GetOrCreateWindowPool(originWindow));
    // A missing root ends here as well, since RegisterPooledWindow then returns null.
    if (!pool) throw ArgumentException("Could not create window pool for origin window with key: " + originWindow.Key() + ".");
    auto instance = pool->GetInstance();
    if (instance) instancesFromPools_[instance.get()] = pool;
    return instance;
}

void WindowsPools::ReleasePooledWindow(IWindow& window) {
    if (const auto instance = instancesFromPools_.find(&window); instance != instancesFromPools_.end()) {
        // The pool is copied out before the erase destroys the map entry. The entry goes before
        // the release, so a nested call for the same clone finds nothing to release twice.
        const auto pool = instance->second;
        instancesFromPools_.erase(instance);
        pool->ReleaseInstance(window);
        return;
    }
    // Releasing the origin ends the whole pool. With three clones lent, three entries leave
    // instancesFromPools_, then RemovePool takes the clones back and destroys the holder with the
    // origin under it.
    if (const auto origin = pools_.find(&window); origin != pools_.end()) {
        const auto pool = origin->second;
        pools_.erase(origin);
        std::erase_if(instancesFromPools_, [&](const auto& entry) { return entry.second == pool; });
        pool->RemovePool();
    }
}

std::shared_ptr<IWindowPool> WindowsPools::GetWindowPool(IWindow& window) {
    if (const auto instance = instancesFromPools_.find(&window); instance != instancesFromPools_.end())
        return instance->second;
    if (const auto origin = pools_.find(&window); origin != pools_.end()) return origin->second;
    return nullptr;
}

std::shared_ptr<IWindowPool> WindowsPools::GetOrCreateWindowPool(IWindow& window) {
    // A lent clone is found here too, so passing one instead of its origin leads to the same pool
    // and not to a pool of clones of a clone.
    if (auto pool = GetWindowPool(window)) return pool;
    return RegisterPooledWindow(window);
}

std::shared_ptr<WindowPool> WindowsPools::RegisterPooledWindow(IWindow& origin) {
    if (pools_.contains(&origin))
        throw ArgumentException(
            "WindowPool with the same origin window is already registered. Type of origin window: " +
            FullTypeName(typeid(origin)) + ", key of origin window: " + origin.Key() + ".");
    // Checked before the holder is created, so a rejected origin leaves no empty object under the
    // root.
    auto* window = dynamic_cast<Window*>(&origin);
    if (!window) throw ArgumentException(WindowPool::OnlyWindowsError);
    // Without the root (before Initialize, after Deinitialize) no pool can hold instances.
    if (!poolsParent_) return nullptr;
    auto holder = ::Engine::GameObject::Create(window->GetGameObject().Name() + " Pool");
    holder->GetTransform().SetParent(&poolsParent_->GetTransform(), false);
    auto pool = std::make_shared<WindowPool>(origin, holder, uiService_);
    pools_[&origin] = pool;
    return pool;
}

}  // namespace Halvoran::UI
