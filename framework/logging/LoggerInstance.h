#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Halvoran::FilteredLogger {

class Logger;

// Builds one logger on first use, by whichever thread asks first; other threads asking meanwhile
// wait for it. The building thread itself may ask again while building (the loaders read the
// configuration, which logs): it gets no logger, and its lines go straight to the engine's log.
class LoggerInstance {
public:
    using Factory = std::function<std::unique_ptr<Logger>()>;

    explicit LoggerInstance(Factory factory);
    ~LoggerInstance();
    LoggerInstance(const LoggerInstance&) = delete;
    LoggerInstance& operator=(const LoggerInstance&) = delete;

    // The logger, built now when it is not yet; null only to the thread that is building it.
    Logger* Get();
    // False while the logger is being built; otherwise true, building it first when needed.
    bool IsCreated();

private:
    bool IsBuildingOnThisThread() const;

    Factory factory_;
    std::unique_ptr<Logger> owned_;
    std::atomic<Logger*> instance_{nullptr};
    std::atomic<bool> isConstructing_{false};
    std::atomic<std::thread::id> constructingThread_{};
    std::mutex buildMutex_;
};

}  // namespace Halvoran::FilteredLogger
