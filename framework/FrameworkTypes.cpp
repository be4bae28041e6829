#include "framework/FrameworkTypes.h"

#include <cstdint>
#include <string>

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/EventTypes.h"
#include "framework/InitializationTypes.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/config/ConfigTypes.h"
#include "framework/datetime/ServerTimeTypes.h"
#include "framework/facade/data/DataCommands.h"
#include "framework/firebase/FirebaseTypes.h"
#include "framework/firebase/android/AndroidFirebaseTypes.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/initialization/RemoteConfigHandlerTypes.h"
#include "framework/input/InputTypes.h"
#include "framework/loggerconfig/LoggerConfiguratorTypes.h"
#include "framework/metadata/MetadataTypes.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/GeneralObject.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "framework/states/StatesTypes.h"
#include "framework/testplugins/TestPluginsTypes.h"
#include "framework/web/WebTypes.h"

namespace Halvoran {

void RegisterFoundationTypes(Reflection::TypeRegistry& registry) {
    registry.Add<bool>();
    registry.Add<char16_t>();
    registry.Add<std::int8_t>();
    registry.Add<std::uint8_t>();
    registry.Add<std::int16_t>();
    registry.Add<std::uint16_t>();
    registry.Add<std::int32_t>();
    registry.Add<std::uint32_t>();
    registry.Add<std::int64_t>();
    registry.Add<std::uint64_t>();
    registry.Add<float>();
    registry.Add<double>();
    registry.Add<std::string>();
    registry.Add<DateTime>();
    registry.Add<TimeSpan>();
    registry.Add<Decimal>();
    registry.Add<Guid>();
    registry.Add<Reflection::TypeObject>();

    registry.Class<PropertyTree>("Halvoran.PropertyTree", FrameworkAssemblyName);
    registry.Interface<Serialization::Json::ICustomJsonSerialization>(
        "Halvoran.Serialization.Json.ICustomJsonSerialization", FrameworkAssemblyName);
    registry.Interface<IDeserializationCallback>("System.Runtime.Serialization.IDeserializationCallback", "mscorlib");
    registry.Class<Serialization::Json::GeneralObject>("Halvoran.Serialization.Json.GeneralObject", FrameworkAssemblyName)
        .Implements<Serialization::Json::ICustomJsonSerialization>();
}

void RegisterFrameworkTypes(Reflection::TypeRegistry& registry) {
    RegisterFoundationTypes(registry);
    Config::RegisterConfigTypes(registry);
    // The start-up engine's contracts and the service interfaces before any service class.
    Initialization::RegisterInitializationTypes(registry);
    Initialization::RegisterRemoteConfigHandlerTypes(registry);
    FilteredLoggerConfigurator::RegisterLoggerConfiguratorTypes(registry);
    Engine::RegisterEngineTypes(registry);
    TestPlugins::RegisterTestPluginsTypes(registry);
    States::RegisterStateTypes(registry);
    RegisterActivityTypes(registry);
    Metadata::RegisterMetadataTypes(registry);
    Input::RegisterInputTypes(registry);
    Web::RegisterWebTypes(registry);
    ServerTime::RegisterServerTimeTypes(registry);
    Assets::RegisterAssetsTypes(registry);
    Events::RegisterEventTypes(registry);
    Data::RegisterDataCommandTypes(registry);
    // Not services: node "servicesFacade" may name the Firebase handler. The Firebase services
    // need the consent service, so programs that have it register them
    // (Firebase::RegisterFirebaseServiceTypes).
    Firebase::RegisterFirebaseTypes(registry);
    Firebase::Android::RegisterAndroidFirebaseTypes(registry);
    // The engine's component bases and the templates' type hook over this registry; the hook
    // reads the registry when a template loads, so the areas registered after this count too.
    Engine::RegisterTemplateTypes(registry);
}

void RegisterFrameworkCommands(Events::CommandMethodRegistry& registry) {
    Events::RegisterEventCommands(registry);
    Initialization::RegisterInitializationCommands(registry);
    States::RegisterStateCommands(registry);
    Input::RegisterInputCommands(registry);
    Data::RegisterDataCommands(registry);
}

}  // namespace Halvoran
