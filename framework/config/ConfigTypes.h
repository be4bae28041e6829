#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Config {

// The configuration's types: the tree, the node bases and contracts, and the framework's own
// nodes. Part of the framework's registration (after RegisterFoundationTypes, which declares the
// property tree and the mapping contracts); calling it again changes nothing.
void RegisterConfigTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Config
