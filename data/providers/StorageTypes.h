#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

// The storage end's types: the provider and formatter contracts and the classes that data
// configuration names by full type name ("Halvoran.Data.PreferencesDataProvider",
// "Halvoran.Data.StringContainerToDictionaryProviderFormatter", ...). Part of RegisterDataTypes;
// calling it again changes nothing.
void RegisterStorageTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Data
