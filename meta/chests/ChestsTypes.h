#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The chest camera and the chest glow. Called by RegisterMetaTypes.
void RegisterChestsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
