#pragma once

// Public surface of the framework's logging entry. The implementation (the filtered logger,
// its outputs and configurations) lives beside this file.

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/logging/output/Severity.h"
#include "base/text/Format.h"

namespace Engine {
class Object;
}

namespace Halvoran {

namespace FilteredLogger {
class Logger;
namespace Config {
class ILoggerOutputConfig;
}
}  // namespace FilteredLogger

namespace Detail {
template <typename... Args>
inline constexpr bool IsLogArgumentArray =
    sizeof...(Args) == 1 && (std::is_same_v<std::remove_cvref_t<Args>, std::vector<Text::FormatArg>> && ...);
}  // namespace Detail

// A format text together with the call site that logged it: the logger takes a line's
// categories (namespace, class, method) from the call site. Implicit from any text.
struct LogFormatText {
    std::string_view text;
    std::source_location site;
    // A template so that a null pointer never reads as a format text: Format(priority, nullptr,
    // "text", ...) then names the context.
    template <typename C>
        requires std::is_same_v<C, char>
    LogFormatText(const C* t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
    LogFormatText(std::string_view t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
    LogFormatText(const std::string& t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
};

// The static logging entry. Message text reaches the outputs unchanged: no time stamp, level
// or category prefix. Builders and format arguments cost nothing unless an output shows the
// line. Safe to call from any thread.
//
// A line's categories come from the code that calls: its namespace, class and method as g++
// names them (see FilteredLogger::LogCategories). The logger is built on the first use; a Log
// call made while it is being built, by the code that builds it, goes straight to the engine's
// log.
class Log {
public:
    using Builder = std::function<std::string()>;
    using Context = const ::Engine::Object*;
    using Severity = FilteredLogger::Severity;
    using ConfigPtr = std::shared_ptr<FilteredLogger::Config::ILoggerOutputConfig>;

    static void Info(std::string message, std::uint32_t priority = 0, Context context = nullptr,
                     std::source_location site = std::source_location::current());
    static void Info(Builder builder, std::uint32_t priority = 0, Context context = nullptr,
                     std::source_location site = std::source_location::current());
    static void Warning(std::string message, std::uint32_t priority = 0, Context context = nullptr,
                        std::source_location site = std::source_location::current());
    static void Warning(Builder builder, std::uint32_t priority = 0, Context context = nullptr,
                        std::source_location site = std::source_location::current());
    static void Error(std::string message, std::uint32_t priority = 0, Context context = nullptr,
                      std::source_location site = std::source_location::current());
    static void Error(Builder builder, std::uint32_t priority = 0, Context context = nullptr,
                      std::source_location site = std::source_location::current());

    template <typename... Args>
    static void InfoFormat(LogFormatText format, Args&&... args) {
        Formatted(1, 0, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void InfoFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        Formatted(1, priority, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void InfoFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        Formatted(1, priority, context, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void WarningFormat(LogFormatText format, Args&&... args) {
        Formatted(2, 0, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void WarningFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        Formatted(2, priority, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void WarningFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        Formatted(2, priority, context, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void ErrorFormat(LogFormatText format, Args&&... args) {
        Formatted(4, 0, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void ErrorFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        Formatted(4, priority, nullptr, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void ErrorFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        Formatted(4, priority, context, format, std::forward<Args>(args)...);
    }

    // Whether a line of the calling code would pass the default output configuration (every
    // line passes while the list has not changed yet), or the entry of the given configuration
    // (every line passes when it is not in the list).
    static bool CanDisplayLog(Severity severity, std::source_location site = std::source_location::current());
    static bool CanDisplayLog(std::uint32_t priority, Severity severity,
                              std::source_location site = std::source_location::current());
    static bool CanDisplayLog(const ConfigPtr& config, Severity severity,
                              std::source_location site = std::source_location::current());
    static bool CanDisplayLog(const ConfigPtr& config, std::uint32_t priority, Severity severity,
                              std::source_location site = std::source_location::current());

    static void AddConfig(const ConfigPtr& config, std::source_location site = std::source_location::current());
    static void RemoveConfig(const ConfigPtr& config);

    static bool AutogenerateCategories();
    static void SetAutogenerateCategories(bool value);

    // While one lives, the lines this thread logs are dropped: a trial run whose result is
    // thrown away (a patch tried on a copy of the configuration) must not log what the real
    // run then logs again.
    class QuietScope {
    public:
        QuietScope();
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    };

    // False while the logger is being built; code that can run then writes to the engine's log.
    static bool IsCreated();
    // Builds the logger now, unless it is being built. The logger's output loaders read the
    // configuration while it is built: the configuration's entry points call this first, so that
    // a loader's read never starts in the middle of their own work.
    static void Prepare();
    // The one logger, built on first use; null only to the code that is building it.
    static FilteredLogger::Logger* Logger();

private:
    // The arguments: up to three single ones, or one array (std::vector<Text::FormatArg>), which
    // is always composed, also when empty ("{{" shows "{").
    template <typename... Args>
    static void Formatted(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                          Args&&... args) {
        if constexpr (Detail::IsLogArgumentArray<Args...>)
            LogFormattedArray(severity, priority, context, format,
                              std::vector<Text::FormatArg>(std::forward<Args>(args)...));
        else
            LogFormatted(severity, priority, context, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    static void LogFormatted(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                             std::vector<Text::FormatArg> args);
    static void LogFormattedArray(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                                  std::vector<Text::FormatArg> args);
};

}  // namespace Halvoran
