/*
 * Passes the key carried by an event parameter on to whichever state service is installed at the
 * moment of the call.
 */
#include "framework/states/StateCommands.h"

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "framework/states/IStateService.h"

namespace Halvoran::States {

namespace {

// Returns null after logging under the calling command's name, so every caller must test the
// result before using it.
std::shared_ptr<IStateService> FindStateService(const char* command) {
    auto service = Core::GetService<IStateService>();
    if (!service) Log::ErrorFormat("StateCommands.{0}: no state service is installed.", command);
    return service;
}

}  // namespace

void StateCommands::SwitchState(const StateParam& param) {
    if (auto service = FindStateService("SwitchState")) service->SwitchState(param.state);
}

void StateCommands::EnterSubstate(const SubStateParam& param) {
    if (auto service = FindStateService("EnterSubstate")) service->EnterSubstate(param.subState);
}

}  // namespace Halvoran::States
