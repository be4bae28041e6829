#pragma once

#include <string>

namespace Halvoran::FilteredLogger {

// Logging targets for event actions bound in data: one text argument, priority 0. Their lines
// carry this class's own categories.
class LogEvents {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
};

}  // namespace Halvoran::FilteredLogger
