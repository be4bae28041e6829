#pragma once

// Public surface of the framework's error policy (implementation beside this file).

#include "base/Event.h"
#include "base/ExceptionTypes.h"

namespace Halvoran {

class PropertyTree;

// The error policy: framework code hands misuse and broken configuration to Throw, which
// throws or writes "Exception has not been thrown! <message>" to the engine's log and raises
// WouldThrow, as node "diagnostics" says.
class Exceptions {
public:
    static void Throw(const Exception& error);
    static void Initialize(const std::shared_ptr<PropertyTree>& diagnosticsConfig);
    static void Deinitialize();
    static bool ThrowsExceptions();
    static Event<const Exception&>& WouldThrow();
};

}  // namespace Halvoran
