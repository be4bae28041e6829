#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "framework/logging/ILoggerOutputConfigLoader.h"

namespace Halvoran::FilteredLogger {

class Logger;

// Finds the logger's configuration loaders and keeps the logger in step with them. Loaders are
// not searched for: the composition root registers a factory for each before the first log
// line (the program has one, the logger configurator's). A loader registered after the logger
// was built is not asked.
class LoggerOutputInitializer {
public:
    using LoaderFactory = std::function<std::shared_ptr<ILoggerOutputConfigLoader>()>;

    static void RegisterLoader(LoaderFactory factory);
    static std::vector<LoaderFactory> RegisteredLoaders();

    LoggerOutputInitializer(Logger& logger, std::vector<LoaderFactory> factories);
    LoggerOutputInitializer(const LoggerOutputInitializer&) = delete;
    LoggerOutputInitializer& operator=(const LoggerOutputInitializer&) = delete;

    // Creates every loader in registration order, follows its changes and adds the configuration
    // it supplies. Returns the logger's AutogenerateCategories: true without any loader, else
    // whether a loader that supplied a configuration asks for it. A factory or Load that fails is
    // logged and passed over.
    bool Initialize();

    const std::vector<std::shared_ptr<ILoggerOutputConfigLoader>>& Loaders() const { return loaders_; }

private:
    // One step of making or asking a loader; a step that fails is logged and gives nothing.
    template <typename Step>
    auto Attempt(const char* failure, const Step& step) -> decltype(step());
    void OnConfigChanged(const ILoggerOutputConfigLoader::ConfigPtr& newConfig,
                         const ILoggerOutputConfigLoader::ConfigPtr& oldConfig);

    Logger& logger_;
    std::vector<LoaderFactory> factories_;
    std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders_;
    std::vector<ScopedSubscription> subscriptions_;
};

}  // namespace Halvoran::FilteredLogger
