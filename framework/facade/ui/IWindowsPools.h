#pragma once

#include <memory>

#include "framework/facade/ui/IWindow.h"
#include "framework/facade/ui/IWindowPool.h"

namespace Halvoran::UI {

// The pools of every pool origin window (useWindowPool), owned by the UI service.
class IWindowsPools {
public:
    virtual ~IWindowsPools() = default;

    virtual void Initialize() = 0;
    // Destroys every pool with its origin and instances.
    virtual void Deinitialize() = 0;
    // A new or reused instance of the origin, registered in the hierarchy; none when the pool
    // makes none. An origin for which no pool can be created is an ArgumentException.
    virtual std::shared_ptr<IWindow> GetPooledWindowInstance(IWindow& originWindow) = 0;
    // An instance in use goes back to its pool; an origin removes its whole pool; any other
    // window is ignored.
    virtual void ReleasePooledWindow(IWindow& window) = 0;
    // The pool of an instance in use or of an origin; none otherwise.
    virtual std::shared_ptr<IWindowPool> GetWindowPool(IWindow& window) = 0;
    // A window that is not a pool origin's Window, or an origin that has a pool already while
    // not found, is an ArgumentException.
    virtual std::shared_ptr<IWindowPool> GetOrCreateWindowPool(IWindow& window) = 0;
};

}  // namespace Halvoran::UI
