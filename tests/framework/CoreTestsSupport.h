#pragma once

#include "framework/Core.h"
#include "framework/reflection/TypeRegistry.h"

// Puts the facade back to before its first use, finding services in the given registry (none:
// the program's). The next use of the facade runs its static set-up, with the automatic start
// when the shipped configuration asks for it, so a test ships its configuration first.
struct CoreTestAccess {
    static void Reset(const Halvoran::Reflection::TypeRegistry* types = nullptr) { Core::ResetStaticState(types); }
};

// A facade of the test's own for as long as the scope lives; afterwards a fresh one over the
// program's registry.
class CoreTestScope {
public:
    explicit CoreTestScope(const Halvoran::Reflection::TypeRegistry* types) { CoreTestAccess::Reset(types); }
    ~CoreTestScope() { CoreTestAccess::Reset(); }
    CoreTestScope(const CoreTestScope&) = delete;
    CoreTestScope& operator=(const CoreTestScope&) = delete;
};
