#pragma once

#include <string>
#include <vector>

#include "base/time/DateTime.h"

namespace Halvoran::Plugins::Social {

// The access token a social login plug-in hands back. It keeps its own copy of the permissions,
// so the caller's sequence may change afterwards.
class FacebookAccessToken {
public:
    FacebookAccessToken() = default;
    template <typename Sequence>
    FacebookAccessToken(std::string token, std::string user, DateTime expiration, const Sequence& granted)
        : tokenString(std::move(token)),
          userId(std::move(user)),
          expirationTime(expiration),
          permissions(std::begin(granted), std::end(granted)) {}

    const std::string& TokenString() const { return tokenString; }
    const std::string& UserId() const { return userId; }
    DateTime ExpirationTime() const { return expirationTime; }
    const std::vector<std::string>& Permissions() const { return permissions; }

    std::string tokenString;
    std::string userId;
    DateTime expirationTime;
    std::vector<std::string> permissions;
};

// The result of a social login.
struct FacebookLoginResult {
    FacebookAccessToken accessToken;
};

}  // namespace Halvoran::Plugins::Social

namespace Halvoran::Plugins::PushNotifications {

// A push notification as the plug-in reports it.
struct Push {
    std::string text;
    std::string additionalData;
    std::string when;
    std::string type;
};

}  // namespace Halvoran::Plugins::PushNotifications
