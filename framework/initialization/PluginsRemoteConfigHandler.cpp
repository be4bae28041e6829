#include "framework/initialization/PluginsRemoteConfigHandler.h"

#include "framework/Core.h"
#include "framework/config/ConfigTools.h"
#include "framework/initialization/PluginsRemoteHandlerConfig.h"

namespace Halvoran::Initialization {

PluginsRemoteConfigHandler::~PluginsRemoteConfigHandler() { StopFollowingPlugins(); }

void PluginsRemoteConfigHandler::Initialize(ConfigDownloadedCallback configDownloadedCallback) {
    auto config = Core::Config();
    auto node = config ? config->GetConfigNode<PluginsRemoteHandlerConfig>(PluginsRemoteHandlerConfig::NodeKey)
                       : std::make_shared<PluginsRemoteHandlerConfig>();
    coreDiffKey = node ? node->coreDiffKey : std::string(PluginsRemoteHandlerConfig::DefaultCoreDiffKey);
    if (!coreDiffKey.empty())
        coreInitializedToken_ = Core::InitializationSucceeded().Add(lifetime_.Guard([this] { OnCoreInitialized(); }));
    if (configDownloadedCallback) configDownloadedCallback();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    auto plugins = Core::Plugins();
    if (!plugins) return;
    if (plugins->IsInitialized()) {
        ApplyPluginsDiff();
        return;
    }
    plugins_ = plugins;
    pluginsInitializedToken_ = plugins->Initialized().Add(lifetime_.Guard([this] { ApplyPluginsDiff(); }));
}

void PluginsRemoteConfigHandler::ApplyPluginsDiff() {
    if (plugins_) plugins_->Initialized().Remove(std::exchange(pluginsInitializedToken_, {}));
    auto plugins = plugins_ ? plugins_ : Core::Plugins();
    auto pluginsConfig = plugins ? plugins->Config() : nullptr;
    if (!pluginsConfig) return;
    const std::string diff = pluginsConfig->GetParameter(coreDiffKey, "");
    if (!diff.empty()) Config::ConfigTools::ApplyPatch(diff, true);
    // The plug-ins' later downloads are not applied during this run: the difference takes
    // effect once per start.
    pluginsConfig_ = pluginsConfig;
    newConfigDownloadedToken_ = pluginsConfig->NewConfigDownloaded().Add([] {});
}

void PluginsRemoteConfigHandler::Deinitialize(DeinitializeCallback callback) {
    Core::InitializationSucceeded().Remove(std::exchange(coreInitializedToken_, {}));
    StopFollowingPlugins();
    if (callback) callback();
}

void PluginsRemoteConfigHandler::StopFollowingPlugins() {
    if (plugins_) plugins_->Initialized().Remove(std::exchange(pluginsInitializedToken_, {}));
    if (pluginsConfig_) pluginsConfig_->NewConfigDownloaded().Remove(std::exchange(newConfigDownloadedToken_, {}));
    plugins_.reset();
    pluginsConfig_.reset();
}

}  // namespace Halvoran::Initialization
