#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The remote picture downloader and the node of the pictures' address.
void RegisterBackendPicturesTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
