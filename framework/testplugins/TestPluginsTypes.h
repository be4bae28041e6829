#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::TestPlugins {

// The stand-in plug-ins service: the default class of the plug-ins service, so the start-up
// engine picks it when node "servicesFacade" names none. After RegisterInitializationTypes and
// RegisterLoggerConfiguratorTypes; calling it again changes nothing.
void RegisterTestPluginsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::TestPlugins
