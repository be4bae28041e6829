#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The match tutorial's overlay with its hand and press-and-hold hint, the menu tutorial's forced
// click and the in-match settings.
void RegisterTutorialOverlayTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
