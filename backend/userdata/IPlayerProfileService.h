#pragma once

#include <functional>
#include <string>

#include "backend/userdata/PlayerProfileRecords.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The player-profile module: the statistics the title keeps for the player, the local player's
// full profile assembled from the modules, and another player's profile fetched by id. Reached
// with Core::GetService<IPlayerProfileService>(). Main thread only.
class IPlayerProfileService : public virtual ICoreService {
public:
    // (success, the profile; null on failure and for an unreadable answer, failure text). Runs once.
    using ProfileCallback =
        std::function<void(bool success, const PlayerProfileFullData* profile, const std::string& failureText)>;

    ~IPlayerProfileService() override = default;

    virtual const PlayerProfileServerData& GetPlayerProfileServerData() const = 0;
    // The local player's profile, read from the modules at the moment of the call.
    virtual const PlayerProfileFullData& GetPlayerProfileFullData() = 0;
    virtual void GetPlayerProfileFullData(const std::string& playerID, ProfileCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
