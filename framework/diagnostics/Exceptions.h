#pragma once

// Public surface of the framework's error policy. The policy itself is beside this file, below
// the property tree that reports to it; its binding to node "diagnostics" (Initialize,
// Deinitialize) is in config/DiagnosticsNode.cpp, above the property tree it reads.

#include <memory>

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

private:
    // What Throw does from now on; set by the binding to node "diagnostics".
    static void SetThrowExceptions(bool value);
};

}  // namespace Halvoran
