#pragma once

#include <memory>
#include <string>

#include "platform/playfab/PlayFabAuthenticationContext.h"

// Requests and results of the cloud-script API: the title's own functions.
namespace PlayFab::CloudScriptModels {

struct ExecuteFunctionRequest {
    // The login whose player calls the function; none means the client's default login.
    std::shared_ptr<PlayFabAuthenticationContext> AuthenticationContext;
    std::string FunctionName;
    // The function's parameter object as JSON text, written by the caller in the key order it
    // wants; empty sends none.
    std::string FunctionParameter;
};

struct ExecuteFunctionResult {
    std::string FunctionName;
    // What the function returned, as JSON text.
    std::string FunctionResult;
    int ExecutionTimeMilliseconds = 0;
};

}  // namespace PlayFab::CloudScriptModels
