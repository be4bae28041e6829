#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The tutorial's configuration records, the in-match message record and the node.
void RegisterTutorialConfigTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
