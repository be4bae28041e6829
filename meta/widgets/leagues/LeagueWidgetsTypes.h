#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The ranking row, the league tier icon and the tier card.
void RegisterLeagueWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
