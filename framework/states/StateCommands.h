#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::States {

// The argument of StateCommands::SwitchState in an event action: a base state's key.
class StateParam : public Events::EventParameterComponent {
public:
    std::string state;

    HALVORAN_FIELDS(StateParam) { HALVORAN_FIELD(state); }
};

// The argument of StateCommands::EnterSubstate in an event action: a substate's key.
class SubStateParam : public Events::EventParameterComponent {
public:
    std::string subState;

    HALVORAN_FIELDS(SubStateParam) { HALVORAN_FIELD(subState); }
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
