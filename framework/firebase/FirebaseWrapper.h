#pragma once

#include <memory>

#include "framework/firebase/IFirebase.h"

namespace Halvoran::Firebase {

// The platform's Firebase analytics object, created on first use and kept for the process
// (framework restarts keep it).
class FirebaseWrapper {
public:
    static constexpr const char* MissingImplementationError = "No Firebase implementation found.";

    // The first registered class that implements IFirebase, made on first use; none is an
    // InvalidOperationException with MissingImplementationError.
    static std::shared_ptr<IFirebase> Firebase();
    // Replaces the kept object; an empty one makes the next use create it again.
    static void SetFirebase(std::shared_ptr<IFirebase> firebase);
};

}  // namespace Halvoran::Firebase
