#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// The impression server's node "qlsdkImpressions".
void RegisterImpressionTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
