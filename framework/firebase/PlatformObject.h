#pragma once

#include <memory>
#include <string>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Firebase::Detail {

// The platform object of a Firebase contract: an instance of the first registered concrete class
// that implements it, made without arguments. No such class raises missingError.
template <typename Contract>
std::shared_ptr<Contract> CreatePlatformObject(const char* missingError) {
    using Utility::ReflectionUtility;
    const auto types = ReflectionUtility::GetInheritingTypes<Contract>();
    if (types.empty()) throw InvalidOperationException(missingError);
    auto created = ReflectionUtility::CreateInstance<Contract>(types.front());
    if (!created) throw InvalidOperationException(missingError);
    Log::InfoFormat("Created: {0}", types.front()->FullName());
    return created;
}

}  // namespace Halvoran::Firebase::Detail
