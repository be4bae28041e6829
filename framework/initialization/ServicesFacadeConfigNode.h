#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Initialization {

// The implementation type names of the configurable framework services. The start-up engine
// reads the raw entries at each service's type key rather than this record, so keys it lacks
// ("uiModuleType", "frameHostServiceType", ...) work the same way.
struct ServicesConfig {
    std::string assetsServiceType;
    std::string advertsServiceType;
    std::string audioServiceType;
    std::string dataServiceType;
    std::string localizationServiceType;
    std::string loggerConfiguratorServiceType;
    std::string pluginsServiceType;
    std::string stateServiceType;
    std::string storeServiceType;
    std::string dateTimeServiceType;

    HALVORAN_FIELDS(ServicesConfig) {
        HALVORAN_FIELD(assetsServiceType);
        HALVORAN_FIELD(advertsServiceType);
        HALVORAN_FIELD(audioServiceType);
        HALVORAN_FIELD(dataServiceType);
        HALVORAN_FIELD(localizationServiceType);
        HALVORAN_FIELD(loggerConfiguratorServiceType);
        HALVORAN_FIELD(pluginsServiceType);
        HALVORAN_FIELD(stateServiceType);
        HALVORAN_FIELD(storeServiceType);
        HALVORAN_FIELD(dateTimeServiceType);
    }
};

// Node "servicesFacade": how the framework starts.
class ServicesFacadeConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* NodeKey = "servicesFacade";
    static constexpr const char* ServicesConfigPath = "servicesFacade/servicesConfig";
    static constexpr const char* DefaultRemoteConfigHandlerTypeName =
        "Halvoran.Initialization.PluginsRemoteConfigHandler";

    ServicesFacadeConfigNode() : ConfigNode("Services Facade Config Node") {}
    std::string Key() const override { return NodeKey; }
    // Every class it names must be one the start-up engine can make: the remote-configuration
    // handler, and each configured service class for its service's contract.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // Start the framework by itself after the first scene load.
    bool initializeCoreAutomatically = true;
    std::string remoteConfigHandlerTypeName = DefaultRemoteConfigHandlerTypeName;
    // Hold service start-up back until an awaitable remote-configuration handler is done.
    bool waitForRemoteConfig = false;
    ServicesConfig servicesConfig;
    // Full names of service implementation types whose failure never stops start-up.
    std::vector<std::string> ignoredInitializationFailureTypes;

    HALVORAN_FIELDS(ServicesFacadeConfigNode) {
        HALVORAN_FIELD(initializeCoreAutomatically);
        HALVORAN_FIELD(remoteConfigHandlerTypeName);
        HALVORAN_FIELD(waitForRemoteConfig);
        HALVORAN_FIELD(servicesConfig);
        HALVORAN_FIELD(ignoredInitializationFailureTypes);
    }
};

// The former, empty form of the node's record.
struct [[deprecated("ModulesFacadeConfig is obsolete. User ServicesFacadeConfigNode instead.")]] ModulesFacadeConfig {
    HALVORAN_FIELDS(ModulesFacadeConfig) {}
};

}  // namespace Halvoran::Initialization
