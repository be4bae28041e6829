#pragma once

#include <exception>
#include <string>

namespace Halvoran::Utility {

// The text an error shows in a log line: "TypeName: message" for the framework's errors, the
// message of any other standard error, and a fixed text for anything else that was thrown.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace Halvoran::Utility
