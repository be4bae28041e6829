#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

// The data service by its full name "Halvoran.Data.DataService" (the default implementation of
// IDataService, so that the start-up creates it when "dataServiceType" is empty), with its
// dependency marks. Part of RegisterDataTypes; calling it again changes nothing.
void RegisterDataServiceTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Data
