#pragma once

#include <string>

#include "backend/cloud/FailCallback.h"
#include "backend/records/UserData.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The player's public identity: display name, avatar id, country and the days between the
// account's creation and the last login, from the profile that comes with the login; the name
// and the avatar change on the title. Reached with Core::GetService<IUserDataService>(). Main
// thread only.
class IUserDataService : public virtual ICoreService {
public:
    static constexpr int NumberOfDigitsInDefaultGuestName = 5;

    ~IUserDataService() override = default;

    virtual const std::string& UserName() const = 0;
    virtual const std::string& UserAvatar() const = 0;
    // The two-letter code of the player's first known location, "US" when none is known.
    virtual const std::string& UserCountry() const = 0;
    virtual int RetentionDay() const = 0;
    // Changes the display name on the title. The callback runs once: (true, "") when the title
    // took it, (false, why) when it refused it or another change is still in flight.
    virtual void SetUserName(const std::string& displayName, FailCallback callbackFunction) = 0;
    // Stores the avatar id on the title; the callback as for SetUserName.
    virtual void SetAvatar(const std::string& avatarId, FailCallback callbackFunction) = 0;
    // A new record of the player's identity, never premium.
    virtual UserData GetUserData() const = 0;
    // "Guest_" and five random decimal digits.
    virtual std::string GetRandomGuestName() const = 0;
};

}  // namespace Halvoran::GameBackend
