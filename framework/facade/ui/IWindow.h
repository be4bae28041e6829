#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "framework/facade/ui/IUIElement.h"

namespace Halvoran::UI {

// A window of the window system: an element registered under a unique key.
class IWindow : public virtual IUIElement {
public:
    // The window's registry key.
    virtual const std::string& Key() const = 0;
    // The scene the window came from; empty for windows made from resources, which the UI
    // service may unload.
    virtual const std::string& SourceScene() const = 0;
    // Cleared when the window stops belonging to its scene (the scene unloads).
    virtual void SetSourceScene(std::string scene) = 0;
    // The render queue orders by layer, then by offset (greater is drawn in front).
    virtual std::int32_t RenderLayer() const = 0;
    virtual std::int32_t RenderOffset() const = 0;
    // The group the window belongs to (empty for none); a group is dropped together.
    virtual const std::string& Group() const = 0;
    // (old key, new key).
    virtual Event<const std::string&, const std::string&>& KeyChanged() = 0;
    // Takes the window out of the hierarchy's orders without letting the history react.
    virtual void Drop() = 0;
};

}  // namespace Halvoran::UI
