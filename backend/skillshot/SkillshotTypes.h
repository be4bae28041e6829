#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The skillshot module, its interface and its records.
void RegisterBackendSkillshotTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
