#include "framework/diagnostics/Exceptions.h"

#include <atomic>
#include <string>

#include "framework/logging/Log.h"

namespace Halvoran {

namespace {

struct Policy {
    // Read by Throw, which framework code may reach from a worker thread.
    std::atomic<bool> throwExceptions{false};
    Event<const Exception&> wouldThrow;
};

Policy& ThePolicy() {
    static Policy policy;
    return policy;
}

}  // namespace

void Exceptions::SetThrowExceptions(bool value) { ThePolicy().throwExceptions = value; }

bool Exceptions::ThrowsExceptions() { return ThePolicy().throwExceptions; }

Event<const Exception&>& Exceptions::WouldThrow() { return ThePolicy().wouldThrow; }

void Exceptions::Throw(const Exception& error) {
    auto& policy = ThePolicy();
    if (policy.throwExceptions) error.Rethrow();
    std::string line = "Exception has not been thrown! " + error.Message();
    try {
        policy.wouldThrow.Invoke(error);
    } catch (...) {
        // The error is never lost, not even when a handler fails.
        Log::Error(line);
        throw;
    }
    Log::Error(line);
}

}  // namespace Halvoran
