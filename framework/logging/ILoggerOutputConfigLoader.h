#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/logging/config/ILoggerOutputConfig.h"

namespace Halvoran::FilteredLogger {

// Supplies the logger with an output configuration when the logger is built, and tells it when
// that configuration changes.
class ILoggerOutputConfigLoader {
public:
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;

    virtual ~ILoggerOutputConfigLoader() = default;
    // (newConfig, oldConfig); either may be null. Raised with the same object as both after it
    // changed, so that the logger reads it again.
    virtual Event<const ConfigPtr&, const ConfigPtr&>& LoggerOutputConfigChangedFrom() = 0;
    virtual bool AutogenerateCategories() const = 0;
    // The configuration, or null when this loader has none.
    virtual ConfigPtr Load() = 0;
};

}  // namespace Halvoran::FilteredLogger
