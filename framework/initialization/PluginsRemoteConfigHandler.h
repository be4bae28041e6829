#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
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
    PluginsRemoteConfigHandler() = default;
    ~PluginsRemoteConfigHandler() override;
    PluginsRemoteConfigHandler(const PluginsRemoteConfigHandler&) = delete;
    PluginsRemoteConfigHandler& operator=(const PluginsRemoteConfigHandler&) = delete;

    bool IsAwaitable() const override { return false; }
    // Reads the node and, with a key, waits for the framework start; calls the callback at once.
    void Initialize(ConfigDownloadedCallback configDownloadedCallback) override;
    void Deinitialize(DeinitializeCallback callback) override;

    std::string coreDiffKey;

private:
    void OnCoreInitialized();
    void ApplyPluginsDiff();
    void StopFollowingPlugins();
    // Handlers do nothing once this object is gone: the framework's events may outlive a
    // handler that was never deinitialized.
    LifetimeGuard lifetime_;

    EventToken coreInitializedToken_;
    // The plug-ins service and configuration followed, so that exactly these are let go.
    std::shared_ptr<Plugins::IPluginsService> plugins_;
    EventToken pluginsInitializedToken_;
    std::shared_ptr<Plugins::IConfig> pluginsConfig_;
    EventToken newConfigDownloadedToken_;
};

}  // namespace Halvoran::Initialization
