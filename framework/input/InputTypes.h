#pragma once

#include "framework/events/CommandMethodRegistry.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Input {

// Registers the input service, its node, and the facade's shared records and command classes.
void RegisterInputTypes(Reflection::TypeRegistry& registry);
// Declares the facade's language commands for event actions.
void RegisterInputCommands(Events::CommandMethodRegistry& registry);

}  // namespace Halvoran::Input
