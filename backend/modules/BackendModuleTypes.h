#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// Every backend feature module, each a core service reached by its interface, in the order they
// start: a module that another module reads comes first (the inventory pays surplus copies into
// the currency module's wallet). After RegisterBackendTypes. Each new module adds its one line here.
void RegisterBackendModuleTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
