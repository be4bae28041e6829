#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::SocialIncentive {

// The social incentives' node and service.
void RegisterSocialTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::SocialIncentive
