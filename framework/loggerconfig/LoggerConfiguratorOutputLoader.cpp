/*
 * Connects the configuration tree to the logger. Register hands over a factory for loaders, Load
 * finds the node and publishes it class-wide, and later patches of that node go out as change
 * events. The published node is shared under a lock, while the followed node and its subscription
 * belong to one loader.
 */
#include "framework/loggerconfig/LoggerConfiguratorOutputLoader.h"

#include <mutex>

#include "framework/config/ConfigTools.h"
#include "framework/logging/LoggerOutputInitializer.h"

namespace Halvoran::FilteredLoggerConfigurator {

namespace {

// The loader's class-wide node. The logger is built on whichever thread logs first, so the
// node is published under a lock.
std::mutex configNodeMutex;
std::shared_ptr<LoggerConfiguratorConfigNode> configNode;

void SetConfigNode(std::shared_ptr<LoggerConfiguratorConfigNode> node) {
    std::lock_guard lock(configNodeMutex);
    configNode = std::move(node);
}

}  // namespace

void LoggerConfiguratorOutputLoader::Register() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        FilteredLogger::LoggerOutputInitializer::RegisterLoader(
            [] { return std::make_shared<LoggerConfiguratorOutputLoader>(); });
    });
}

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::LoggerOutputConfig() {
    std::lock_guard lock(configNodeMutex);
    return configNode;
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    // The copied pointer keeps the node alive after the lock is released, even if another Load
    // replaces it.
    auto node = LoggerOutputConfig();
    return node && node->CurrentBuildFilterSettings().autogenerateCategories;
}

LoggerConfiguratorOutputLoader::ConfigPtr LoggerConfiguratorOutputLoader::Load() {
    // The old subscription goes first, so a repeated Load does not report one patch twice.
    following_.Reset();
    followed_.reset();
    auto config = Config::ConfigTools::LoadConfig();
    auto node = config ? config->GetConfigNode<LoggerConfiguratorConfigNode>() : nullptr;
    // Here nothing is followed any more, but the node published earlier stays.
    if (!node) return nullptr;
    SetConfigNode(node);
    followed_ = node;
    // Old and new are the same pointer, so listeners cannot compare values.
    following_ = node->UpdatedExternallyEvent().Subscribe([this] {
        ConfigPtr changed = followed_;
        OnLoggerOutputConfigChangedFrom(changed, changed);
    });
    return node;
}

void LoggerConfiguratorOutputLoader::OnLoggerOutputConfigChangedFrom(const ConfigPtr& newConfig,
                                                                      const ConfigPtr& oldConfig) {
    changedFrom_.Invoke(newConfig, oldConfig);
}

}  // namespace Halvoran::FilteredLoggerConfigurator
