#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "framework/collections/worker/Worker.h"
#include "ui/elements/UICallArgs.h"
#include "ui/elements/UITasks.h"

namespace Halvoran::UI {

class Hierarchy;
class UIElement;

// What an element needs of the hierarchy it is bound to: its command queue. The hierarchy
// implements it; the elements stand below the hierarchy and reach it only through this.
class IElementHierarchy {
public:
    virtual ~IElementHierarchy() = default;

    // Whether a call of the element waits in the command queue (the running one does not count).
    virtual bool HasTasksForElement(const UIElement& element) const = 0;
    virtual void CreateShowRequest(UIElement& element, std::shared_ptr<Internal::ShowCallArgs> args) = 0;
    virtual void CreateHideRequest(UIElement& element, std::shared_ptr<Internal::HideCallArgs> args) = 0;
    virtual Worker::Worker<UITask>& CommandWorker() = 0;

    virtual Hierarchy& AsHierarchy() = 0;
    // Ends with the hierarchy: an element never calls a hierarchy that is gone.
    virtual LifetimeToken HierarchyLifetime() const = 0;
};

}  // namespace Halvoran::UI
