#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// The clones of one pool origin window. Instances in use are registered in the hierarchy under
// the origin's key followed by their number; idle ones wait, unregistered, under the pool.
class IWindowPool {
public:
    virtual ~IWindowPool() = default;

    // In the order they were taken (the newest last).
    virtual std::vector<std::shared_ptr<IWindow>> InstancesInUse() const = 0;
    // The most recently returned idle instance, else a new one; none when the pool can make none.
    virtual std::shared_ptr<IWindow> GetInstance() = 0;
    // Returns every instance in use, newest first, then destroys the pool with the origin and
    // all its instances.
    virtual void RemovePool() = 0;
    // An instance that is not in use changes nothing.
    virtual void ReleaseInstance(IWindow& instance) = 0;
    // Creates idle instances until size are idle.
    virtual void Populate(std::uint32_t size) = 0;
};

}  // namespace Halvoran::UI
