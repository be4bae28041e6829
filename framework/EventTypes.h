#pragma once

#include "framework/events/CommandMethodRegistry.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Events {

// The framework's command classes that event actions name in content (the log targets and the
// audio commands), by their full names. They come from several folders, so their registration
// sits at the framework's top beside RegisterFrameworkTypes, whose part it is (after
// RegisterFoundationTypes); calling it again changes nothing.
void RegisterEventTypes(Reflection::TypeRegistry& registry);

// The methods of those classes that actions may call. Calling it again changes nothing.
void RegisterEventCommands(CommandMethodRegistry& registry);

}  // namespace Halvoran::Events
