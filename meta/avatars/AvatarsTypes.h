#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The avatar picker and its buttons. Called by RegisterMetaTypes.
void RegisterAvatarsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
