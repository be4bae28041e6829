#pragma once

#include <string>

namespace PlayFab {

// The credentials of one login. Every call takes one (none means the client's default context),
// so a second login in its own context has a session of its own and leaves the default one
// logged in. The ticket and the token are secrets: they are never written to a log or a store.
class PlayFabAuthenticationContext {
public:
    std::string ClientSessionTicket;
    std::string PlayFabId;
    std::string EntityId;
    std::string EntityType;
    std::string EntityToken;

    bool IsClientLoggedIn() const { return !ClientSessionTicket.empty(); }
    void ForgetAllCredentials() {
        ClientSessionTicket.clear();
        PlayFabId.clear();
        EntityId.clear();
        EntityType.clear();
        EntityToken.clear();
    }
};

}  // namespace PlayFab
