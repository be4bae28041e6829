#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The shared backend records and the backend client's configuration node.
void RegisterRecordTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
