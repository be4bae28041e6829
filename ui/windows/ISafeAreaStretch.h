#pragma once

namespace Halvoran::UI {

class Window;

// A part of a window fitted to its canvas's safe area when the window is bound to the
// hierarchy. The canvas side implements it, so that the window classes need not know it.
class ISafeAreaStretch {
public:
    virtual ~ISafeAreaStretch() = default;
    virtual void Apply(const Window& window) = 0;
};

}  // namespace Halvoran::UI
