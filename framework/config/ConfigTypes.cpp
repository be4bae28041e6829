#include "framework/config/ConfigTypes.h"

#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/config/DiagnosticsConfig.h"
#include "framework/config/GoogleSheetsCache.h"
#include "framework/config/JsonConfigNode.h"
#include "framework/config/SerializedConfigNode.h"
#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "framework/serialization/json/IGenericDataProvider.h"

namespace Halvoran::Config {

void RegisterConfigTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<IExternalUpdateController>("Halvoran.Config.IExternalUpdateController", FrameworkAssemblyName);
    registry.Interface<IExternalUpdateNotifier>("Halvoran.Config.IExternalUpdateNotifier", FrameworkAssemblyName);
    registry.Interface<IVersionedConfigNode>("Halvoran.Config.IVersionedConfigNode", FrameworkAssemblyName);
    registry.Interface<IContainerUpdateWatcher>("Halvoran.Config.IContainerUpdateWatcher", FrameworkAssemblyName);
    registry.Interface<IPropertyTreeUpdateWatcher>("Halvoran.Config.IPropertyTreeUpdateWatcher", FrameworkAssemblyName);
    registry.Interface<IGenericDataProvider>("Halvoran.Serialization.Json.IGenericDataProvider", FrameworkAssemblyName);

    registry.Class<Config>("Halvoran.Config.Config", FrameworkAssemblyName).Base<PropertyTree>();
    registry.Class<GoogleSheetsCache>("Halvoran.Config.GoogleSheetsCache", FrameworkAssemblyName);
    registry.Class<ConfigNode>("Halvoran.Config.ConfigNode", FrameworkAssemblyName)
        .Implements<IDeserializationCallback, IExternalUpdateController, IExternalUpdateNotifier>();
    registry.Class<SerializedConfigNode>("Halvoran.Config.SerializedConfigNode", FrameworkAssemblyName)
        .Base<ConfigNode>()
        .Implements<IGenericDataProvider>();
    registry.Class<JsonConfigNode>("Halvoran.Config.JsonConfigNode", FrameworkAssemblyName)
        .Implements<IExternalUpdateController, IExternalUpdateNotifier>();

    registry.Class<DiagnosticsConfig>("Halvoran.Config.DiagnosticsConfig", FrameworkAssemblyName).Base<ConfigNode>();
}

}  // namespace Halvoran::Config
