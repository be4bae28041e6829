#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::QLSDKPlugins {

// The ads SDK's plug-ins service, which configuration names as the framework's plug-ins service.
void RegisterQLSDKPluginsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::QLSDKPlugins
