/*
 * Keeps a process-wide list of loader factories and, for one logger, turns its factories into
 * loaders, feeds their configurations to the logger and follows later changes. Initialize makes
 * and subscribes to the loaders before it asks them to load; OnConfigChanged then handles each
 * change. Failures while creating or loading go through Attempt, which logs them on the same
 * logger.
 */
#include "framework/logging/LoggerOutputInitializer.h"

#include <exception>
#include <mutex>
#include <string>

#include "base/ExceptionTypes.h"
#include "framework/logging/Logger.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::FilteredLogger {

namespace {

struct Registration {
    std::mutex mutex;
    std::vector<LoggerOutputInitializer::LoaderFactory> factories;
};

Registration& TheRegistration() {
    static Registration registration;
    return registration;
}

}  // namespace

void LoggerOutputInitializer::RegisterLoader(LoaderFactory factory) {
    if (!factory) throw ArgumentNullException("factory");
    auto& registration = TheRegistration();
    std::lock_guard lock(registration.mutex);
    registration.factories.push_back(std::move(factory));
}

std::vector<LoggerOutputInitializer::LoaderFactory> LoggerOutputInitializer::RegisteredLoaders() {
    auto& registration = TheRegistration();
    std::lock_guard lock(registration.mutex);
    // The copy is made before the lock is released, so the caller can walk it while others
    // register.
    return registration.factories;
}

LoggerOutputInitializer::LoggerOutputInitializer(Logger& logger, std::vector<LoaderFactory> factories)
    : logger_(logger), factories_(std::move(factories)) {}

// The step must return something constructible from nullptr, such as a shared_ptr. A null result
// may therefore mean a failure, already logged, or a step that had nothing to give; callers skip
// both alike.
template <typename Step>
auto LoggerOutputInitializer::Attempt(const char* failure, const Step& step) -> decltype(step()) {
    try {
        return step();
    } catch (...) {
        logger_.Log(failure + Utility::ExceptionText(std::current_exception()), Logger::DefaultPriority,
                    Severity::Error);
        return nullptr;
    }
}

bool LoggerOutputInitializer::Initialize() {
    for (const auto& factory : factories_) {
        auto loader = Attempt("Logger output config loader could not be created: ", factory);
        if (!loader) continue;
        loaders_.push_back(loader);
        subscriptions_.push_back(loader->LoggerOutputConfigChangedFrom().Subscribe(
            [this](const ILoggerOutputConfigLoader::ConfigPtr& newConfig,
                   const ILoggerOutputConfigLoader::ConfigPtr& oldConfig) { OnConfigChanged(newConfig, oldConfig); }));
    }

    // Also reached when every factory failed or gave null, not just when none was registered.
    if (loaders_.empty()) return true;
    bool autogenerate = false;
    for (const auto& loader : loaders_) {
        auto config = Attempt("Logger output config could not be loaded: ", [&] { return loader->Load(); });
        // A loader without a configuration has no say in the result: if it asks for autogeneration
        // and the only other loader supplies a configuration but does not ask, the result is
        // false.
        if (!config) continue;
        logger_.AddConfig(config);
        autogenerate = autogenerate || loader->AutogenerateCategories();
    }
    return autogenerate;
}

void LoggerOutputInitializer::OnConfigChanged(const ILoggerOutputConfigLoader::ConfigPtr& newConfig,
                                              const ILoggerOutputConfigLoader::ConfigPtr& oldConfig) {
    // One replacement rather than a remove and an add, so no line sees the list between the two.
    logger_.ReplaceConfig(oldConfig, newConfig);
    bool autogenerate = false;
    for (const auto& loader : loaders_) autogenerate = autogenerate || loader->AutogenerateCategories();
    logger_.SetAutogenerateCategories(autogenerate);
}

}  // namespace Halvoran::FilteredLogger
