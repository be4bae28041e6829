#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The device quality's types: its node and records, stored values, services and the project
// system that the project cascade's template names.
void RegisterQualityTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
