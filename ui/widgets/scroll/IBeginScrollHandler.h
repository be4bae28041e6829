#pragma once

namespace Halvoran::UI::Scroll {

// Told when an enclosing threshold scroll view starts scrolling (a button cancels its press).
class IBeginScrollHandler {
public:
    virtual ~IBeginScrollHandler() = default;
    virtual void OnBeginScrollHandler() = 0;
};

// An element view that reacts to coming under the selector frame and leaving it.
class ISelectableElement {
public:
    virtual ~ISelectableElement() = default;
    virtual void OnSelect() = 0;
    virtual void OnUnselect() = 0;
};

}  // namespace Halvoran::UI::Scroll
