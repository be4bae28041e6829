#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/facade/ui/IWindowPool.h"
#include "framework/pools/BaseObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::UI {

class IUIService;
class Window;

// The clones of one pool origin. The origin and the idle clones live under the pool's holder
// object, which sits under the inactive pools root, so none of them is drawn; a clone in use is
// registered with the UI service under the origin's key followed by its number.
class WindowPool : public BaseObjectPool<::Engine::Ref<Window>>, public IWindowPool {
public:
    static constexpr const char* OnlyWindowsError = "WindowPool works only with Window class type.";

    // A non-Window origin is an ArgumentException.
    WindowPool(IWindow& originWindow, ::Engine::Ref<::Engine::GameObject> poolParent, IUIService& uiService);

    std::vector<std::shared_ptr<IWindow>> InstancesInUse() const override;
    std::shared_ptr<IWindow> GetInstance() override;
    void RemovePool() override;
    void ReleaseInstance(IWindow& instance) override;
    void Populate(std::uint32_t size) override;

    const ::Engine::Ref<Window>& OriginWindow() const { return originWindow_; }
    const ::Engine::Ref<::Engine::GameObject>& PoolParent() const { return poolParent_; }
    bool IsInUse(const IWindow& instance) const;

protected:
    ::Engine::Ref<Window> CreateElement() override;
    void DestroyElement(::Engine::Ref<Window> element) override;
    void OnObjectTaken(const ::Engine::Ref<Window>& element) override;
    void OnObjectReturned(const ::Engine::Ref<Window>& element) override;

private:
    ::Engine::Ref<Window> originWindow_;
    ::Engine::Ref<::Engine::GameObject> poolParent_;
    IUIService& uiService_;
    // In the order taken.
    std::vector<::Engine::Ref<Window>> instancesInUse_;
    // Instance numbers only grow: a number stays with its instance, also after the pool
    // discarded another one, so two instances never share a key.
    std::uint32_t lastInstanceNumber_ = 0;
};

}  // namespace Halvoran::UI
