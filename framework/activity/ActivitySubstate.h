#pragma once

#include <functional>
#include <memory>

#include "framework/states/State.h"

namespace Halvoran {

// The substate that sits on top of the state stack during an activity: states entered
// meanwhile go below it, and the back key is swallowed.
class ActivitySubstate : public States::SubState {
public:
    using Callback = std::function<void()>;

    void BecameActive(std::shared_ptr<States::State> previousActiveState) override;
    void ProcessBackRequest() override;
    bool StaysOnTopOfStack() const override { return true; }

    // Ask the installed activity service to enter or exit (nothing happens when none is
    // installed): success runs when it reports true, cancel when it reports false. Forms without
    // the flag use the transition; a callback left out is none.
    static void Enter(bool withTransition, Callback success, Callback cancel);
    static void Enter(Callback success, Callback cancel) { Enter(true, std::move(success), std::move(cancel)); }
    static void Enter(bool withTransition) { Enter(withTransition, {}, {}); }
    static void Enter() { Enter(true, {}, {}); }
    static void Exit(bool withTransition, Callback success, Callback cancel);
    static void Exit(Callback success, Callback cancel) { Exit(true, std::move(success), std::move(cancel)); }
    static void Exit(bool withTransition) { Exit(withTransition, {}, {}); }
    static void Exit() { Exit(true, {}, {}); }
};

}  // namespace Halvoran
