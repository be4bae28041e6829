#pragma once

#include <functional>
#include <string>

#include "signin/IGameServicesService.h"

namespace Halvoran::GameServices {

// The Android game services add server-side access: a one-time server auth code with which the
// game's backend learns from Google who the player is.
class IAndroidGameServicesService : public virtual IGameServicesService {
public:
    using ServerAuthCodeCallback = std::function<void(const std::string& serverAuthCode)>;

    // The callback receives the code, or the empty text when the player is not signed in.
    virtual void RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) = 0;
};

}  // namespace Halvoran::GameServices
