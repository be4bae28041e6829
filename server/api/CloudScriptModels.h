#pragma once

#include <memory>
#include <string>

// The caller's credentials are the client's own (platform/playfab): a request carries them for
// the client's transport, which turns them into the session header; the title never reads them.
namespace PlayFab {
class PlayFabAuthenticationContext;
}  // namespace PlayFab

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
    // What the function returned: the JSON text the title's function host wrote, unchanged on
    // the way (see Wire::EncodeResult).
    std::string FunctionResult;
    int ExecutionTimeMilliseconds = 0;
};

}  // namespace PlayFab::CloudScriptModels
