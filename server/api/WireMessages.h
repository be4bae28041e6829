#pragma once

#include <map>
#include <string>
#include <string_view>

// One call as it travels between the client and the title, in process or over HTTP.
namespace PlayFab::Wire {

// The session headers: a client call names its session by ticket, an entity or cloud-script
// call by entity token.
inline constexpr std::string_view AuthorizationHeader = "X-Authorization";
inline constexpr std::string_view EntityTokenHeader = "X-EntityToken";

// POST <path> with a JSON body and the session header.
struct WireRequest {
    // The call's name, as the title's journal and controls name it ("UpdateUserData").
    std::string call;
    // "/Client/UpdateUserData".
    std::string path;
    // POST for the calls; GET and PUT for the content of entity files.
    std::string method = "POST";
    // Header name -> value; holds the session header when the call has one.
    std::map<std::string, std::string> headers;
    std::string body;
};

// What came back: the HTTP status and the answer's body (a success or an error wrapper).
struct WireResponse {
    int status = 200;
    std::string body;
};

}  // namespace PlayFab::Wire
