#pragma once

#include <source_location>
#include <string>

namespace Halvoran::Config {

// The log of the configuration code. The configuration is loaded before anything else, possibly
// while the logger itself is being built (its loader reads the configuration): then the lines go
// straight to the engine's log, so that nothing said during start-up is lost. Once the logger
// exists they go through Log, with the categories of the calling code.
class ConfigLog {
public:
    static void Info(const std::string& message, std::source_location site = std::source_location::current());
    static void Warning(const std::string& message, std::source_location site = std::source_location::current());
    static void Error(const std::string& message, std::source_location site = std::source_location::current());

    // Builds the logger now, unless this thread is building it. The logger's output loader reads
    // the configuration while the logger is built: the configuration's entry points call this
    // first, so that the loader's read never starts in the middle of their own work.
    static void PrepareLogger();
};

}  // namespace Halvoran::Config
