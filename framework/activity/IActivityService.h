#pragma once

#include <functional>

#include "framework/services/CoreService.h"

namespace Halvoran {

// The activity service (Core::Activity): counted requests to block the user's interaction.
// Forms without the flag use a transition; forms without a callback pass none.
class IActivityService : public virtual ICoreService {
public:
    using Callback = std::function<void(bool success)>;

    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, Callback callback) = 0;
    virtual void Exit(bool withTransition, Callback callback) = 0;

    void Enter(bool withTransition) { Enter(withTransition, {}); }
    void Enter(Callback callback) { Enter(true, std::move(callback)); }
    void Enter() { Enter(true, {}); }
    void Exit(bool withTransition) { Exit(withTransition, {}); }
    void Exit(Callback callback) { Exit(true, std::move(callback)); }
    void Exit() { Exit(true, {}); }
};

}  // namespace Halvoran
