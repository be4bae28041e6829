#pragma once

#include "base/ExceptionTypes.h"

namespace Halvoran {

// A type name that was expected to resolve (a former name mapped to its present type) but names
// no registered type.
HALVORAN_DECLARE_EXCEPTION(TypeLoadException, SystemException, "System.TypeLoadException")
// An instance was asked of a type that cannot be created (abstract, an interface, or without a
// constructor the registry knows).
HALVORAN_DECLARE_EXCEPTION(MissingMethodException, SystemException, "System.MissingMethodException")

}  // namespace Halvoran
