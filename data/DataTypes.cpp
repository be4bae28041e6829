/*
 * Fills a type registry with the data area's types, one function for each group, all writing into
 * the registry passed in. Configuration records, property values and containers are registered
 * here; storage, controller, service, saving and backend types come from functions declared
 * elsewhere and called in the same pass. An entry ties a C++ type to a name and to
 * DataAssemblyName, and states its base, interfaces and former names where it has them.
 */
#include "data/DataTypes.h"

#include <cstdint>
#include <string>

#include "data/config/DataConfigNode.h"
#include "data/config/SavingMode.h"
#include "data/controllers/ControllerTypes.h"
#include "data/containers/DataContainer.h"
#include "data/containers/DataProviderMetadata.h"
#include "data/containers/DictionaryDataContainer.h"
#include "data/containers/IReadonlyDataContainer.h"
#include "data/containers/StringSerializedDataContainer.h"
#include "data/playfab/PlayFabDataTypes.h"
#include "data/properties/PropertyData.h"
#include "data/properties/SmartPropertyTypes.h"
#include "data/providers/StorageTypes.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataServiceTypes.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "base/time/DateTime.h"

namespace Halvoran::Data {

namespace {

void RegisterConfigurationTypes(Reflection::TypeRegistry& registry) {
    using namespace Configuration;
    // The registered names are literals, not derived from the C++ names. Renaming a C++ type
    // therefore leaves its registered name alone, while editing a literal changes the name the
    // type goes by; the old one then has to be kept with FormerlyKnownAs, as PropertyData does
    // below.
    registry.Enum<SavingMode>("Halvoran.Data.SavingMode", DataAssemblyName);
    registry.Interface<IProfile>("Halvoran.Data.IProfile", DataAssemblyName);

    registry.Class<DataContainerDefinition>("Halvoran.Data.Configuration.DataContainerDefinition", DataAssemblyName);
    registry.Class<PropertyDefinition>("Halvoran.Data.Configuration.PropertyDefinition", DataAssemblyName);
    // The base is stated by hand beside the C++ declaration, so a change of base class has to be
    // made in both places.
    registry.Class<GeneratedPropertyDefinition>("Halvoran.Data.Configuration.GeneratedPropertyDefinition",
                                                DataAssemblyName)
        .Base<PropertyDefinition>();
    registry.Class<GeneratedPropertiesDefinition>("Halvoran.Data.Configuration.GeneratedPropertiesDefinition",
                                                  DataAssemblyName);
    registry.Class<DataContainerConfiguration>("Halvoran.Data.Configuration.DataContainerConfiguration",
                                               DataAssemblyName);
    registry.Class<GeneratedDataContainerConfiguration>(
                "Halvoran.Data.Configuration.GeneratedDataContainerConfiguration", DataAssemblyName)
        .Base<DataContainerConfiguration>();
    registry.Class<FormerTypeNameDefinition>("Halvoran.Data.Configuration.FormerTypeNameDefinition", DataAssemblyName);
    registry.Class<ProfileDefinition>("Halvoran.Data.Configuration.ProfileDefinition", DataAssemblyName)
        .Implements<IProfile>();
    registry.Class<DataConfigNode>("Halvoran.Data.Configuration.DataConfigNode", DataAssemblyName)
        .Base<Halvoran::Config::ConfigNode>()
        .Implements<Halvoran::Config::IVersionedConfigNode>();
    // Inside Halvoran::Data, Config means Halvoran::Data::Config, which is why the framework's
    // ConfigNode above is written with its full Halvoran::Config path. The unqualified
    // DataConfigNode given as the base is the one from Configuration.
    registry.Class<Config::DataConfigNode>("Halvoran.Data.Config.DataConfigNode", DataAssemblyName)
        .Base<DataConfigNode>();
}

void RegisterPropertyTypes(Reflection::TypeRegistry& registry) {
    RegisterSmartPropertyBaseTypes(registry);
    // The plain value types of player data; areas with their own value types register those.
    RegisterSmartPropertyType<bool>(registry);
    // Each width needs its own line: int32_t and int64_t are distinct template arguments, as are
    // float and double, so neither covers the other.
    RegisterSmartPropertyType<std::int32_t>(registry);
    RegisterSmartPropertyType<std::int64_t>(registry);
    RegisterSmartPropertyType<float>(registry);
    RegisterSmartPropertyType<double>(registry);
    RegisterSmartPropertyType<std::string>(registry);
    RegisterSmartPropertyType<DateTime>(registry);

    // Records written by earlier versions named the class with other assemblies.
    registry.Class<PropertyData>("Halvoran.Data.PropertyData", DataAssemblyName)
        .FormerlyKnownAs("Halvoran.Data.PropertyData, Assembly-CSharp")
        .FormerlyKnownAs("Halvoran.Data.PropertyData, Halvoran.Core");
}

void RegisterContainerTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<IReadonlyDataContainer>("Halvoran.Data.IReadonlyDataContainer", DataAssemblyName);
    // The readonly interface is stated on DataContainer alone; the two container kinds below name
    // only DataContainer as their base.
    registry.Class<DataContainer>("Halvoran.Data.DataContainer", DataAssemblyName).Implements<IReadonlyDataContainer>();
    registry.Class<DictionaryDataContainer>("Halvoran.Data.DictionaryDataContainer", DataAssemblyName)
        .Base<DataContainer>();
    registry.Class<StringSerializedDataContainer>("Halvoran.Data.StringSerializedDataContainer", DataAssemblyName)
        .Base<DataContainer>();
    registry.Class<DataProviderMetadata>("Halvoran.Data.DataProviderMetadata", DataAssemblyName);
}

}  // namespace

// The three helpers above have internal linkage, so this function is the only way to reach them; a
// new group of types takes effect only once it is called from here.
void RegisterDataTypes(Reflection::TypeRegistry& registry) {
    RegisterStorageTypes(registry);
    RegisterControllerTypes(registry);
    RegisterConfigurationTypes(registry);
    RegisterPropertyTypes(registry);
    RegisterContainerTypes(registry);
    RegisterDataServiceTypes(registry);
    RegisterSavingTypes(registry);
    // The providers that keep containers on the backend.
    Halvoran::PlayFab::RegisterPlayFabDataTypes(registry);
}

}  // namespace Halvoran::Data
