#pragma once

#include <functional>

#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// A window of the back-navigation history. Only the hierarchy calls the two reactions: when
// another history window shows over this one, and when the window above this one hides.
class IHistoryTrigger : public virtual IWindow {
public:
    // Hides this window for newTopWindow; continueTransitionCallback starts the new window's
    // show, at once or after this hide, failAction runs when this hide fails.
    virtual void ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransitionCallback,
                                 std::function<void()> failAction) = 0;
    // This window became the history's top because prevTopWindow hides: show or re-enable it.
    virtual void ReactOnHideCall(IHistoryTrigger& prevTopWindow) = 0;
    virtual bool SupportsSimultaneousTransition() const = 0;
    virtual bool HidesWhenNextWindowShows() const = 0;
};

}  // namespace Halvoran::UI
