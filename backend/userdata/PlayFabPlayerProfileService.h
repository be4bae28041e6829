#pragma once

#include <memory>
#include <string>

#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/league/ILeagueService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"

namespace Halvoran::GameBackend {

// The player-profile module over "GetPlayerProfile". Each user-data tree replaces the statistics;
// one without them resets them to zero until the next one that has them.
class PlayFabPlayerProfileService : public BackendFeatureModule, public IPlayerProfileService {
public:
    static constexpr const char* ProfileFunction = "GetPlayerProfile";

    // Each module none: its part of the local profile stays at its default.
    struct Environment {
        BackendFeatureModule::Environment module;
        std::shared_ptr<IUserDataService> userDataService{};
        std::shared_ptr<IMatchmakingService> matchmakingService{};
        std::shared_ptr<ICurrencyService> currencyService{};
        std::shared_ptr<IInventoryService> inventoryService{};
        std::shared_ptr<ILeagueService> leagueService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabPlayerProfileService(Environment environment);
    PlayFabPlayerProfileService(const PlayFabPlayerProfileService&) = delete;
    PlayFabPlayerProfileService& operator=(const PlayFabPlayerProfileService&) = delete;

    const PlayerProfileServerData& GetPlayerProfileServerData() const override { return serverData_; }
    const PlayerProfileFullData& GetPlayerProfileFullData() override;
    void GetPlayerProfileFullData(const std::string& playerID, ProfileCallback callbackFunction) override;

protected:
    void OnInitializeModule() override;

private:
    Environment services_;
    PlayerProfileServerData serverData_;
    PlayerProfileFullData fullData_;
};

}  // namespace Halvoran::GameBackend
