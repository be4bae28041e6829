#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/plugins/IConfig.h"
#include "framework/plugins/IPluginsService.h"

namespace Halvoran::Initialization {

// The default remote-configuration handler. It does not hold start-up back: once the framework
// has started and the native plug-ins service is initialized, it reads the difference from the
// plug-ins' configuration (parameter coreDiffKey of node "PluginsRemoteHandlerConfig") and applies
// it as a permanent patch. At most once per start.
class PluginsRemoteConfigHandler : public IRemoteConfigHandler {
public:
    // What the handler reads, every entry given; the registration reads them from Core. The
    // handler is made before the services, so the plug-ins service is asked for when needed.
    struct Environment {
        // None: the node's defaults.
        std::function<std::shared_ptr<Config::Config>()> config;
        // Raised once the framework has started.
        std::function<Event<>&()> initializationSucceeded;
        // None while there is no plug-ins service.
        std::function<std::shared_ptr<Plugins::IPluginsService>()> plugins;
    };

    explicit PluginsRemoteConfigHandler(Environment environment);
    PluginsRemoteConfigHandler(const PluginsRemoteConfigHandler&) = delete;
    PluginsRemoteConfigHandler& operator=(const PluginsRemoteConfigHandler&) = delete;

    bool IsAwaitable() const override { return false; }
    // Reads the node and, with a key, waits for the framework start; calls the callback at once.
    void Initialize(ConfigDownloadedCallback configDownloadedCallback) override;
    void Deinitialize(DeinitializeCallback callback) override;

    std::string coreDiffKey;

private:
    void OnCoreInitialized();
    void ApplyPluginsDiff(const std::shared_ptr<Plugins::IPluginsService>& plugins);
    // Handlers do nothing once this object is gone, also in a pass of the event that was running
    // when it went.
    LifetimeGuard lifetime_;
    Environment environment_;

    ScopedSubscription coreInitialized_;
    // The plug-ins service and configuration followed, so that exactly these are let go.
    std::shared_ptr<Plugins::IPluginsService> plugins_;
    ScopedSubscription pluginsInitialized_;
    std::shared_ptr<Plugins::IConfig> pluginsConfig_;
    ScopedSubscription newConfigDownloaded_;
};

}  // namespace Halvoran::Initialization
