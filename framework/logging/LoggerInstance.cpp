/*
 * Builds the logger lazily with double-checked locking: an atomic pointer serves the fast path,
 * and a mutex lets one thread at a time run the factory. The pointer is published after the
 * factory returns, so other threads get a finished logger.
 */
#include "framework/logging/LoggerInstance.h"

#include "base/ExceptionTypes.h"
#include "framework/logging/Logger.h"

namespace Halvoran::FilteredLogger {

LoggerInstance::LoggerInstance(Factory factory) : factory_(std::move(factory)) {
    if (!factory_) throw ArgumentNullException("factory");
}

LoggerInstance::~LoggerInstance() = default;

bool LoggerInstance::IsBuildingOnThisThread() const {
    return isConstructing_.load() && constructingThread_.load() == std::this_thread::get_id();
}

Logger* LoggerInstance::Get() {
    if (auto* logger = instance_.load(std::memory_order_acquire)) return logger;
    // Tested before locking, because the building thread already holds buildMutex_ and a
    // std::mutex must not be locked again by its owner.
    if (IsBuildingOnThisThread()) return nullptr;
    std::lock_guard lock(buildMutex_);
    if (auto* logger = instance_.load(std::memory_order_acquire)) return logger;
    // The id precedes the flag: otherwise a thread whose earlier build failed could match its own
    // stale id.
    constructingThread_.store(std::this_thread::get_id());
    isConstructing_.store(true);
    struct Done {
        std::atomic<bool>& flag;
        ~Done() { flag.store(false); }
    } done{isConstructing_};
    // A factory that fails leaves no logger; the next use tries again.
    owned_ = factory_();
    if (!owned_) throw InvalidOperationException("The logger factory gave no logger.");
    instance_.store(owned_.get(), std::memory_order_release);
    return owned_.get();
}

bool LoggerInstance::IsCreated() {
    if (instance_.load(std::memory_order_acquire)) return true;
    if (isConstructing_.load()) return false;
    return Get() != nullptr;
}

}  // namespace Halvoran::FilteredLogger
