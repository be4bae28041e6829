#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The bowlers: the character model's controller, the set's scene component, the equipment
// handlers on the hat, glove and shoes models and the bone holders their templates fill.
void RegisterCharacterTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
