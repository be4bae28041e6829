#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The logger configuration's types: the node and its records, the loader's settings contract and
// the service the start-up engine discovers. Called by the composition root after the
// framework's and the start-up engine's registrations; calling it again changes nothing.
void RegisterLoggerConfiguratorTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::FilteredLoggerConfigurator
