#pragma once

#include "base/ExceptionTypes.h"

namespace Halvoran::Serialization::Json {

// Raised for malformed JSON text.
HALVORAN_DECLARE_EXCEPTION(InvalidJsonFormatException, Exception,
                           "Halvoran.Serialization.Json.InvalidJsonFormatException")

}  // namespace Halvoran::Serialization::Json
