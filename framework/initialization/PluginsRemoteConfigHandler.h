#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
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
    // Wraps a handler so that it does nothing once this object is gone: the framework's events
    // may outlive a handler that was never deinitialized.
    template <typename F>
    auto WhileAlive(F f) {
        return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)] {
            if (!alive.expired()) f();
        };
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    EventToken coreInitializedToken_;
    // The plug-ins service and configuration followed, so that exactly these are let go.
    std::shared_ptr<Plugins::IPluginsService> plugins_;
    EventToken pluginsInitializedToken_;
    std::shared_ptr<Plugins::IConfig> pluginsConfig_;
    EventToken newConfigDownloadedToken_;
};

}  // namespace Halvoran::Initialization
