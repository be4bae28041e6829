#include "framework/initialization/PluginsRemoteConfigHandler.h"

#include <utility>

#include "framework/config/ConfigTools.h"
#include "framework/initialization/PluginsRemoteHandlerConfig.h"

namespace Halvoran::Initialization {

PluginsRemoteConfigHandler::PluginsRemoteConfigHandler(Environment environment) : environment_(std::move(environment)) {}

void PluginsRemoteConfigHandler::Initialize(ConfigDownloadedCallback configDownloadedCallback) {
    auto config = environment_.config();
    auto node = config ? config->GetConfigNode<PluginsRemoteHandlerConfig>(PluginsRemoteHandlerConfig::NodeKey)
                       : std::make_shared<PluginsRemoteHandlerConfig>();
    coreDiffKey = node ? node->coreDiffKey : std::string(PluginsRemoteHandlerConfig::DefaultCoreDiffKey);
    if (!coreDiffKey.empty())
        coreInitialized_ =
            environment_.initializationSucceeded().Subscribe(lifetime_.Guard([this] { OnCoreInitialized(); }));
    if (configDownloadedCallback) configDownloadedCallback();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    auto plugins = environment_.plugins();
    if (!plugins) return;
    if (plugins->IsInitialized()) {
        ApplyPluginsDiff(plugins);
        return;
    }
    plugins_ = plugins;
    pluginsInitialized_ = plugins->Initialized().Subscribe(lifetime_.Guard([this] { ApplyPluginsDiff(plugins_); }));
}

void PluginsRemoteConfigHandler::ApplyPluginsDiff(const std::shared_ptr<Plugins::IPluginsService>& plugins) {
    pluginsInitialized_.Reset();
    auto pluginsConfig = plugins ? plugins->Config() : nullptr;
    if (!pluginsConfig) return;
    const std::string diff = pluginsConfig->GetParameter(coreDiffKey, "");
    if (!diff.empty()) Config::ConfigTools::ApplyPatch(diff, true);
    // The plug-ins' later downloads are not applied during this run: the difference takes
    // effect once per start.
    pluginsConfig_ = pluginsConfig;
    newConfigDownloaded_ = pluginsConfig->NewConfigDownloaded().Subscribe([] {});
}

void PluginsRemoteConfigHandler::Deinitialize(DeinitializeCallback callback) {
    coreInitialized_.Reset();
    pluginsInitialized_.Reset();
    newConfigDownloaded_.Reset();
    plugins_.reset();
    pluginsConfig_.reset();
    if (callback) callback();
}

}  // namespace Halvoran::Initialization
