/*
 * Keeps the statistics of the latest user-data tree and answers profile requests from them. The
 * local profile is put together anew on each call, from these statistics and what the other
 * modules report at that moment. Another player's profile comes from a cloud function and touches
 * none of the state held here.
 */
#include "backend/userdata/PlayFabPlayerProfileService.h"

#include <utility>

namespace Halvoran::GameBackend {

// The module part is copied, not moved, because the whole environment still has to move into
// services_ after the base is built.
PlayFabPlayerProfileService::PlayFabPlayerProfileService(Environment environment)
    : BackendFeatureModule(environment.module), services_(std::move(environment)) {}

void PlayFabPlayerProfileService::OnInitializeModule() {
    if (!Backend()) return;
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        const auto record = ReadRecord<PlayerProfileServerData>(userData, PlayerProfileServerData::UserDataKey);
        serverData_ = record ? *record : PlayerProfileServerData{};
    });
}

const PlayerProfileFullData& PlayFabPlayerProfileService::GetPlayerProfileFullData() {
    PlayerProfileFullData profile;
    profile.ProfileServerData = serverData_;
    if (const auto& currency = services_.currencyService) {
        profile.currentHard = currency->HardCurrency();
        profile.currentSoft = currency->SoftCurrency();
    }
    // Needs currentHard filled in first: 120 spent and 30 held give 150. Without a currency module
    // the total is just the amount spent.
    profile.totalHard = serverData_.spentHard + profile.currentHard;
    profile.totalSoft = serverData_.spentSoft + profile.currentSoft;
    if (services_.matchmakingService) profile.currentTrophies = services_.matchmakingService->TotalTrophies();
    if (services_.leagueService) profile.leagueTierId = services_.leagueService->GetCurrentLeagueTier();
    if (services_.inventoryService) profile.InventoryUserData = services_.inventoryService->InventoryUserData();
    if (const auto& user = services_.userDataService) {
        profile.userDisplayName = user->UserName();
        profile.userAvatar = user->UserAvatar();
    }
    // The returned reference points at this member, so the next call overwrites what an earlier
    // caller still holds; copy the profile to keep it.
    fullData_ = std::move(profile);
    return fullData_;
}

void PlayFabPlayerProfileService::GetPlayerProfileFullData(const std::string& playerID,
                                                           ProfileCallback callbackFunction) {
    // A refused fetch tells its caller once: the match starter would otherwise present the
    // opponent's failure twice.
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("playerID", playerID);
    CloudFunctionOptions options;
    options.operationName = "CheckProfileForPlayerId";
    options.send = services_.sendFunction;
    CloudFunctions::Call<PlayerProfileFullData>(
        ProfileFunction, ownKeys, fail,
        [callbackFunction](std::shared_ptr<PlayerProfileFullData> profile) {
            // The profile can be null here although success is true, and the pointer is only lent
            // for the call: test it, and copy what has to last.
            if (callbackFunction) callbackFunction(true, profile.get(), "");
        },
        options);
}

}  // namespace Halvoran::GameBackend
