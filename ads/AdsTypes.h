#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// The ads SDK's types and the parts its entry object makes (QLSDK::Components): each folder of
// the area adds its own registration here. After the services area's types; calling it again
// changes nothing.
void RegisterAdsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
