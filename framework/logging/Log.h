#pragma once

// Public surface of the framework's logging entry. The implementation (the filtered logger,
// its outputs and configurations) lives beside this file.

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text/Format.h"

namespace Engine {
class Object;
}

namespace Halvoran {

// A format text together with the call site that logged it: the logger takes a line's
// categories (namespace, class, method) from the call site. Implicit from any text.
struct LogFormatText {
    std::string_view text;
    std::source_location site;
    LogFormatText(const char* t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
    LogFormatText(std::string_view t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
    LogFormatText(const std::string& t, std::source_location s = std::source_location::current()) : text(t), site(s) {}
};

// The static logging entry. Message text reaches the outputs unchanged: no time stamp, level
// or category prefix. Builders and format arguments cost nothing unless an output shows the
// line. Safe to call from any thread.
class Log {
public:
    using Builder = std::function<std::string()>;
    using Context = const Engine::Object*;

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
        LogFormatted(1, 0, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void InfoFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        LogFormatted(1, priority, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void InfoFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        LogFormatted(1, priority, context, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void WarningFormat(LogFormatText format, Args&&... args) {
        LogFormatted(2, 0, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void WarningFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        LogFormatted(2, priority, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void WarningFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        LogFormatted(2, priority, context, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void ErrorFormat(LogFormatText format, Args&&... args) {
        LogFormatted(4, 0, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void ErrorFormat(std::uint32_t priority, LogFormatText format, Args&&... args) {
        LogFormatted(4, priority, nullptr, format, {Text::FormatArg(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static void ErrorFormat(std::uint32_t priority, Context context, LogFormatText format, Args&&... args) {
        LogFormatted(4, priority, context, format, {Text::FormatArg(std::forward<Args>(args))...});
    }

    // False while the logger is being built; code that can run then writes to the engine's log.
    static bool IsCreated();

private:
    static void LogFormatted(int severity, std::uint32_t priority, Context context, const LogFormatText& format,
                             std::vector<Text::FormatArg> args);
};

}  // namespace Halvoran
