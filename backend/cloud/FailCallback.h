#pragma once

#include <functional>
#include <string>

namespace Halvoran::GameBackend {

// How an operation that talks to the server tells that it failed: (false, the failure text).
// Its payload on success goes to the operation's own continuation, which reads it as its type;
// an operation without a payload may tell its success here as (true, empty). Empty is allowed.
using FailCallback = std::function<void(bool success, const std::string& failureText)>;

}  // namespace Halvoran::GameBackend
