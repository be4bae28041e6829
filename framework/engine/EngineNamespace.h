#pragma once

#include "platform/engine/Object.h"

// The framework's own namespace Halvoran::Engine hides the engine's ::Engine from code inside
// namespace Halvoran: there "Engine::Object" would look in Halvoran::Engine. Headers of the
// framework that name the engine's base object that way keep working through this alias; new
// code writes ::Engine:: in full.
namespace Halvoran::Engine {
using ::Engine::Object;
}  // namespace Halvoran::Engine
