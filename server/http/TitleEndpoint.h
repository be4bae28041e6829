#pragma once

#include <string>
#include <string_view>

#include "server/api/WireMessages.h"

namespace Server {

using PlayFab::Wire::WireRequest;
using PlayFab::Wire::WireResponse;

// The title's side of the wire: decodes a request, runs the title's rule for it and encodes the
// answer (a success wrapper, or the error wrapper with the error's HTTP status). Used by the
// embedded title and by the title server program, over the same SQLite title.
//
// The session comes from the request's session header: "X-Authorization" with the session
// ticket for the client calls, "X-EntityToken" with the entity token for the entity-file and
// cloud-script calls. A ticket or token names its session; a missing or unknown one runs the
// call without a session, which the rules answer with NotAuthenticated (the logins and GetTime
// need none).
class TitleEndpoint {
public:
    enum class Mode {
        // In the client's own process: the client's answering queue has already applied the
        // title's controls and switches, and a login ends the session its ticket header names
        // (the caller's earlier login in the same context).
        Embedded,
        // In the title server program: the title's switches are applied here, as are the
        // service's bounds on one UpdateUserData call (10 keys, 64 KiB a value), and a login
        // leaves every other session as it is.
        Server,
    };

    static WireResponse Handle(const WireRequest& request, Mode mode);

    // The error wrapper for a request no call takes: an unknown path (404) or a call's path with
    // another method than POST (405). The path and method are echoed cut to 100 characters.
    static WireResponse Unrouted(const std::string& method, const std::string& path);

    // The request header Handle reads besides the session headers: a multipart body is refused.
    static constexpr std::string_view ContentTypeHeader = "Content-Type";

    // The content of entity files, behind the title's download and upload addresses
    // ("playfab-local://<title>/download/<token>"): over HTTP an address travels as the path
    // ContentPrefix + "<title>/download/<token>". GET answers the bytes, PUT stores the body; a
    // failure is its HTTP status with an empty body.
    static constexpr std::string_view ContentPrefix = "/Content/";
    static std::string ContentPathOf(const std::string& address);
    static WireResponse HandleContent(const std::string& method, const std::string& path, const std::string& body);
};

}  // namespace Server
