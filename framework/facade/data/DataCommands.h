#pragma once

#include "framework/facade/data/SetPropertyParam.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

// Targets of event actions that set a player-data property through the installed data service
// (the property is created when missing, and its observers hear of the change). Without a data
// service on the facade a command throws InvalidOperationException and changes nothing.
class DataCommands {
public:
    static void SetStringProperty(const SetStringPropertyParam& param);
    static void SetBoolProperty(const SetBoolPropertyParam& param);
};

// The command class by its full name, for event actions that name it in content. Calling it
// again changes nothing.
void RegisterDataCommandTypes(Reflection::TypeRegistry& registry);
// Its methods that actions may call.
void RegisterDataCommands(Events::CommandMethodRegistry& registry);

}  // namespace Halvoran::Data
