#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The camera records: poses by aspect ratio and their node, the match's follow-camera
// parameters and the arena intro flights.
void RegisterCameraTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
