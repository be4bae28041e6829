#pragma once

#include <cstdint>

#include "base/Event.h"

namespace Halvoran {

// A counting lock that several independent holders raise and release. Locked fires when the
// count leaves 0 and Unlocked when it returns to 0, so nested holders produce one of each.
// Main-thread only.
class Semaphore {
public:
    Semaphore() = default;
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    std::int32_t Value() const { return value_; }
    bool IsLocked() const { return value_ != 0; }
    bool IsUnlocked() const { return value_ == 0; }

    void Raise();
    // Releasing an unlocked semaphore changes nothing and goes to the error policy.
    void Release();

    Event<>& Locked() { return locked_; }
    Event<>& Unlocked() { return unlocked_; }

private:
    std::int32_t value_ = 0;
    Event<> unlocked_;
    Event<> locked_;
};

}  // namespace Halvoran
