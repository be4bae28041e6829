#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

// Stand-in of the main looper's thread and its uncaught-exception handler, the way to the
// platform's crash handling:
//   static android.os.Looper.getMainLooper().getThread()      -> the main thread
//   thread.getUncaughtExceptionHandler()                       -> its handler
//   handler.uncaughtException(thread, java.lang.Throwable)     -> the crash
//   new java.lang.Exception(message), exception.getMessage()
// On a device the handler ends the application; here a crash is only recorded, so that tests
// and the driver see it and the process goes on.
class MainLooperPlugin : public std::enable_shared_from_this<MainLooperPlugin> {
public:
    static constexpr std::string_view LooperClassName = "android.os.Looper";
    static constexpr std::string_view ExceptionClassName = "java.lang.Exception";
    static constexpr std::string_view MainThreadName = "main";

    struct Crash {
        std::string threadName;
        std::string exceptionClass;
        std::string message;
    };

    static std::shared_ptr<MainLooperPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<MainLooperPlugin> Installed();

    // The crashes handed to the handler, in order.
    std::vector<Crash> Crashes() const;
    // Every call as "method" or "method(argument)", in order.
    std::vector<std::string> Calls() const;

private:
    MainLooperPlugin() = default;
    void DefineClasses();
    void Record(std::string call);

    mutable std::mutex mutex_;
    std::vector<Crash> crashes_;
    std::vector<std::string> calls_;
};

}  // namespace Android::Plugins
