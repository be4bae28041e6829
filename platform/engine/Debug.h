#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace Engine {

class Object;

enum class LogType { Log, Warning, Error };

// One line of the engine's log, as a listener receives it.
struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    const Object* context = nullptr;  // valid only during the listener call
    std::string contextName;          // the context object's name, empty without one
};

// The engine's log. Callable from any thread; listeners are called on the logging thread,
// under the log's own lock, in the order they were added. By default lines are echoed to the
// process's standard error; tests turn the echo off and listen instead.
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);
    // An error line for a caught exception: the framework's errors as "TypeName: message",
    // any other as its what() text. The frame loop uses it so one failing component does not
    // stop the others.
    static void LogException(const std::exception& error, const Object* context = nullptr);
    // Runs the call; an exception it throws is logged with the context instead of propagating.
    template <typename Call>
    static void CatchAndLog(const Object* context, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            LogException(error, context);
        } catch (...) {
            LogError("Unknown exception thrown by engine callback.", context);
        }
    }

    using Listener = std::function<void(const LogEntry&)>;
    // Listens for as long as the subscription lasts; an empty listener gives an empty one. Ended
    // from within a call, a listener still hears the rest of that line's delivery.
    [[nodiscard]] static Halvoran::ScopedSubscription Subscribe(Listener listener);
    static void SetEcho(bool echoToStandardError);
};

// The process's standard output, as the console log output writes it. Capturable by tests.
class Console {
public:
    static void WriteLine(std::string_view line);
    using Listener = std::function<void(std::string_view)>;
    // Under the rules of Debug::Subscribe.
    [[nodiscard]] static Halvoran::ScopedSubscription Subscribe(Listener listener);
    // Whether lines also go to the real standard output (default true).
    static void SetPassThrough(bool passThrough);
};

}  // namespace Engine
