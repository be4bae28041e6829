#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Metadata {

// Registers the application metadata service, its node and the build information node.
void RegisterMetadataTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Metadata
