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
};

}  // namespace Halvoran::Config
