#pragma once

#include <functional>

namespace Halvoran::UI {

// A window the hierarchy can take out of its orders while it is shown.
class IHierarchyManagedWindow {
public:
    virtual ~IHierarchyManagedWindow() = default;
    // Hides the window at once without letting the history react; callback runs when that
    // hide ends, whether it succeeds or fails.
    virtual void DropInternal(std::function<void()> callback) = 0;
};

}  // namespace Halvoran::UI
