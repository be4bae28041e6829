#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The club badge widget. Called by RegisterMetaTypes.
void RegisterBadgesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
