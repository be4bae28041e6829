#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"

namespace Halvoran::States {

// The argument of StateCommands::SwitchState in an event action: a base state's key.
class StateParam : public Events::EventParameterComponent {
public:
    std::string state;
};

// The argument of StateCommands::EnterSubstate in an event action: a substate's key.
class SubStateParam : public Events::EventParameterComponent {
public:
    std::string subState;
};

// State targets for event actions bound in content; they reach the state machine on the facade
// (no callback, the state's own loading-window setting). Without one an error is logged and
// nothing happens.
class StateCommands {
public:
    static void SwitchState(const StateParam& param);
    static void EnterSubstate(const SubStateParam& param);
};

}  // namespace Halvoran::States
