/*
 * Maps output type names, current and former, to factories in one process-wide registry guarded by
 * a mutex. A lookup takes two steps: any known name leads to the full name, and the full name
 * leads to the factory. Register adds to both maps, Resolve does the first step, and Create does
 * both and then runs the factory.
 */
#include "framework/logging/output/LoggerOutputTypes.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "base/ExceptionTypes.h"
#include "framework/logging/output/ConsoleOutput.h"
#include "framework/logging/output/EngineLogOutput.h"

namespace Halvoran::FilteredLogger::Output {

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, LoggerOutputTypes::Factory, std::less<>> factories;   // by full name
    std::map<std::string, std::string, std::less<>> names;    // full and former name -> full name

    // The built-in outputs go in while the registry is constructed, so they are there before any
    // other registration and their names are taken.
    Registry() {
        Add(std::string(EngineLogOutput::FullTypeName), [] { return std::make_shared<EngineLogOutput>(); }, {});
        Add(std::string(ConsoleOutput::FullTypeName), [] { return std::make_shared<ConsoleOutput>(); }, {});
    }

    void Add(std::string fullName, LoggerOutputTypes::Factory factory, const std::vector<std::string>& formerNames) {
        if (fullName.empty()) throw ArgumentException("An output type needs a name.", "fullName");
        if (!factory) throw ArgumentNullException("factory");
        std::vector<std::string> all{fullName};
        all.insert(all.end(), formerNames.begin(), formerNames.end());
        // Every name is checked before either map changes, so a rejected registration leaves
        // nothing behind. With full name A and former names B and A, the third entry is found
        // among the first two and the call throws.
        for (std::size_t i = 0; i < all.size(); ++i) {
            bool repeated = std::find(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i), all[i]) !=
                            all.begin() + static_cast<std::ptrdiff_t>(i);
            if (repeated || names.contains(all[i]))
                throw ArgumentException("An output type named '" + all[i] + "' is registered already.", "fullName");
        }
        // The full name maps to itself, so lookups need no separate case for it.
        for (const auto& name : all) names.emplace(name, fullName);
        factories.emplace(std::move(fullName), std::move(factory));
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void LoggerOutputTypes::Register(std::string fullName, Factory factory, std::vector<std::string> formerNames) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.Add(std::move(fullName), std::move(factory), formerNames);
}

std::string LoggerOutputTypes::Resolve(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.names.find(name);
    // Empty means unknown; it cannot be a registered full name, since Add refuses an empty one.
    return it == registry.names.end() ? std::string() : it->second;
}

std::shared_ptr<ILoggerOutput> LoggerOutputTypes::Create(std::string_view name) {
    Factory factory;
    {
        auto& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto it = registry.names.find(name);
        if (it == registry.names.end()) return nullptr;
        // The at call finds its key because Add enters each full name in both maps and nothing is
        // removed. The factory is copied so that it can be used after the lock ends.
        factory = registry.factories.at(it->second);
    }
    // Outside the lock: a factory may itself look up output types.
    return factory();
}

}  // namespace Halvoran::FilteredLogger::Output
