/*
 * Describes the storage contracts and classes to a type registry, giving each one a full name, the
 * interfaces it serves and, where it has one, its base class. The formatters come first and the
 * providers second; in both halves interfaces and base classes are entered ahead of the types that
 * refer to them. The registry passed in is the only state it works on.
 */
#include "data/providers/StorageTypes.h"

#include "data/DataTypes.h"
#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/formatters/IFormatter.h"
#include "data/formatters/StringContainerToDictionaryProviderFormatter.h"
#include "data/providers/DictionaryDataProvider.h"
#include "data/providers/IDataProvider.h"
#include "data/providers/IProviderKeysCacheDataProvider.h"
#include "data/providers/KeysStoringDictionaryDataProvider.h"
#include "data/providers/PreferencesDataProvider.h"

namespace Halvoran::Data {

void RegisterStorageTypes(Reflection::TypeRegistry& registry) {
    registry.Enum<SerializationFormat>("Halvoran.Data.SerializationFormat", DataAssemblyName);

    registry.Interface<IFormatter>("Halvoran.Data.IFormatter", DataAssemblyName);
    registry.Interface<IDictionaryProviderFormatter>("Halvoran.Data.IDictionaryProviderFormatter", DataAssemblyName)
        .Implements<IFormatter>();
    registry.Interface<IDictionaryContainerFormatter>("Halvoran.Data.IDictionaryContainerFormatter", DataAssemblyName)
        .Implements<IFormatter>();
    registry.Interface<IStringContainerFormatter>("Halvoran.Data.IStringContainerFormatter", DataAssemblyName)
        .Implements<IFormatter>();
    registry.Class<DictionaryProviderFormatter>("Halvoran.Data.DictionaryProviderFormatter", DataAssemblyName)
        .Implements<IDictionaryProviderFormatter, IFormatter>();
    // Implements repeats what the base class already serves next to what this class adds:
    // IDictionaryProviderFormatter and IFormatter are also listed for DictionaryProviderFormatter.
    // An interface added to a base class has to be added to the lists of its derived classes too
    // if this pattern is to hold.
    registry.Class<DictionaryContainerFormatter>("Halvoran.Data.DictionaryContainerFormatter", DataAssemblyName)
        .Base<DictionaryProviderFormatter>()
        .Implements<IDictionaryProviderFormatter, IDictionaryContainerFormatter, IFormatter>();
    // Shares its base with DictionaryContainerFormatter but is entered for
    // IStringContainerFormatter in place of IDictionaryContainerFormatter, so neither entry claims
    // the other's contract.
    registry
        .Class<StringContainerToDictionaryProviderFormatter>(
            "Halvoran.Data.StringContainerToDictionaryProviderFormatter", DataAssemblyName)
        .Base<DictionaryProviderFormatter>()
        .Implements<IDictionaryProviderFormatter, IStringContainerFormatter, IFormatter>();

    registry.Interface<IDataProvider>("Halvoran.Data.IDataProvider", DataAssemblyName);
    // Entered without a parent interface, so a provider that serves both contracts names both, as
    // the key storing classes below do.
    registry.Interface<IProviderKeysCacheDataProvider>("Halvoran.Data.IProviderKeysCacheDataProvider",
                                                       DataAssemblyName);
    registry.Class<DictionaryDataProvider>("Halvoran.Data.DictionaryDataProvider", DataAssemblyName)
        .Implements<IDataProvider>();
    registry
        .Class<KeysStoringDictionaryDataProvider>("Halvoran.Data.KeysStoringDictionaryDataProvider", DataAssemblyName)
        .Base<DictionaryDataProvider>()
        .Implements<IDataProvider, IProviderKeysCacheDataProvider>();
    registry.Class<PreferencesDataProvider>("Halvoran.Data.PreferencesDataProvider", DataAssemblyName)
        .Base<KeysStoringDictionaryDataProvider>()
        .Implements<IDataProvider, IProviderKeysCacheDataProvider>();
}

}  // namespace Halvoran::Data
