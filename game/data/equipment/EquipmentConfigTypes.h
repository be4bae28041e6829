#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The equipment's configuration node and records. Part of RegisterGameDataTypes.
void RegisterEquipmentConfigTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
