#pragma once

#include <functional>

#include "framework/services/CoreService.h"

namespace Halvoran::States {

// The application state machine (Core::States). The facade starts it once every service is up,
// shuts it down before the services are deinitialized, and hands it the back key when no
// window takes it. The machine's full surface (switches, substates, events, progress) is on
// StateService, reached through Core::GetService<StateService>().
class IStateService : public virtual ICoreService {
public:
    virtual bool IsStarted() const = 0;
    // Starts the machine and switches to the configured initial state.
    virtual void StartUp() = 0;
    // Shuts the machine down; the callback runs when it is done.
    virtual void ShutDown(std::function<void()> callback) = 0;
    // Forwards the back key to the active state.
    virtual void ProcessBackRequest() = 0;
};

// Marks the framework's own state machine.
class DefaultStateModule : public virtual ICoreService {};

}  // namespace Halvoran::States
