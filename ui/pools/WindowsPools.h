#pragma once

#include <map>
#include <memory>

#include "framework/facade/ui/IWindowsPools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::UI {

class IUIService;
class WindowPool;

// The pools of the UI service's pool origins, one per origin, under one inactive root that
// outlives scene loads.
class WindowsPools : public IWindowsPools {
public:
    static constexpr const char* PoolsParentName = "CoreWindowsPools";

    // Instances are registered with uiService, the service that owns the pools.
    explicit WindowsPools(IUIService& uiService);
    ~WindowsPools() override;

    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IWindow> GetPooledWindowInstance(IWindow& originWindow) override;
    void ReleasePooledWindow(IWindow& window) override;
    std::shared_ptr<IWindowPool> GetWindowPool(IWindow& window) override;
    std::shared_ptr<IWindowPool> GetOrCreateWindowPool(IWindow& window) override;

    const ::Engine::Ref<::Engine::GameObject>& PoolsParent() const { return poolsParent_; }

private:
    std::shared_ptr<WindowPool> RegisterPooledWindow(IWindow& origin);

    IUIService& uiService_;
    ::Engine::Ref<::Engine::GameObject> poolsParent_;
    std::map<const IWindow*, std::shared_ptr<WindowPool>> pools_;
    std::map<const IWindow*, std::shared_ptr<WindowPool>> instancesFromPools_;
};

}  // namespace Halvoran::UI
