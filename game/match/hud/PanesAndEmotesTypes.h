#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The HUD's ball panes, the intro's ball window and the in-match emotes.
void RegisterPanesAndEmotesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
