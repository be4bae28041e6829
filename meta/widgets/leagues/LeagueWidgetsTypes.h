#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The league tier icon and tier card.
void RegisterLeagueWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
