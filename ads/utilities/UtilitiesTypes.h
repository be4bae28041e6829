#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// The SDK's device companions (the region lookup), which the SDK's entry makes at its start-up.
void RegisterUtilitiesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
