/*
 * Holds the player's name, avatar, country and retention day, filled from the profile in the login
 * result and changed later through two PlayFab updates. Both updates run through one shared
 * routine, which takes the stored value, its in-flight flag and the call to make. A stored value
 * changes only after PlayFab has accepted it, except for a guest name, which is held at once.
 */
#include "backend/userdata/PlayFabUserDataService.h"

#include <utility>

#include "backend/login/LoginResult.h"
#include "base/text/Format.h"
#include "platform/engine/Random.h"

namespace Halvoran::GameBackend {

PlayFabUserDataService::PlayFabUserDataService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      updateDisplayName_(environment.updateDisplayName ? std::move(environment.updateDisplayName)
                                                       : PlayFabUpdateDisplayName()),
      updateAvatarUrl_(environment.updateAvatarUrl ? std::move(environment.updateAvatarUrl)
                                                   : PlayFabUpdateAvatarUrl()) {}

void PlayFabUserDataService::OnInitializeModule() {
    if (!Backend()) return;
    Listen(Backend()->LoginSucceeded(),
           [this](const IBackendService::LoginResultPtr& result) { OnLoginSucceeded(result); });
}

void PlayFabUserDataService::OnLoginSucceeded(const IBackendService::LoginResultPtr& loginResult) {
    const auto playFab = PlayFab::PlayFabLoginResultOf(loginResult.get());
    // A login result that holds no PlayFab result leaves all values as they are.
    if (!playFab) return;
    const auto* profile = playFab->InfoResultPayload && playFab->InfoResultPayload->PlayerProfile
                              ? &*playFab->InfoResultPayload->PlayerProfile
                              : nullptr;
    if (!profile) {
        // Without a profile the title's name is unknown, not empty: the name held stays, and a
        // guest name is only a local stand-in that must not overwrite the stored one.
        if (userName_.empty()) userName_ = GetRandomGuestName();
        return;
    }
    userName_ = profile->DisplayName;
    if (userName_.empty()) {
        userName_ = GetRandomGuestName();
        // The guest name is already held, so the empty callback only means that nobody is told how
        // storing it went.
        SetUserName(userName_, {});
    }
    userAvatar_ = profile->AvatarUrl.empty() ? std::string(DefaultAvatar) : profile->AvatarUrl;
    userCountry_ = profile->Locations.empty() ? std::string(DefaultCountry) : profile->Locations.front().CountryCode;
    // One reading of the clock serves both fallbacks, so a profile with neither date gives day 0.
    // Cutting both to dates counts calendar days: created at 23:50 and last logged in at 00:10 the
    // next day gives 1, not 0.
    const DateTime now = DateTime::UtcNow();
    const DateTime created = profile->Created.value_or(now).Date();
    const DateTime lastLogin = profile->LastLogin.value_or(now).Date();
    retentionDay_ = static_cast<int>((lastLogin - created).TotalDays());
}

void PlayFabUserDataService::Update(const UpdateProfileValue& call, const std::string& value, bool& inProgress,
                                    std::string& target, const char* operationName, FailCallback callbackFunction) {
    if (inProgress) {
        if (callbackFunction) callbackFunction(false, UpdateInProgressMessage);
        return;
    }
    // Set before the call, so that a handler running inside it still leaves the flag cleared.
    inProgress = true;
    // The handlers refer to members of this module, hence the lifetime guard. The value is
    // captured by copy because OnLoginSucceeded passes userName_ itself, which is also the target.
    call(value, lifetime_.Guard([&inProgress, &target, value, callbackFunction] {
        // The flag and the value change before the callback runs, so the callback reads the new
        // value and may start the next update itself.
        inProgress = false;
        target = value;
        if (callbackFunction) callbackFunction(true, "");
    }),
         lifetime_.Guard([&inProgress, operationName, callbackFunction](const ::PlayFab::PlayFabError& error) {
             inProgress = false;
             if (callbackFunction)
                 callbackFunction(false, error.ErrorMessage.empty() ? std::string(operationName) : error.ErrorMessage);
         }));
}

void PlayFabUserDataService::SetUserName(const std::string& displayName, FailCallback callbackFunction) {
    Update(updateDisplayName_, displayName, updateNameInProgress_, userName_, "UpdateUserTitleDisplayName",
           std::move(callbackFunction));
}

void PlayFabUserDataService::SetAvatar(const std::string& avatarId, FailCallback callbackFunction) {
    Update(updateAvatarUrl_, avatarId, updateAvatarInProgress_, userAvatar_, "UpdateAvatarUrl",
           std::move(callbackFunction));
}

UserData PlayFabUserDataService::GetUserData() const {
    UserData data;
    data.id = Backend() ? Backend()->PlayerId() : std::string();
    data.name = userName_;
    data.avatarId = userAvatar_;
    data.isPremium = false;
    return data;
}

std::string PlayFabUserDataService::GetRandomGuestName() const {
    std::string name = "Guest_";
    // Digits 4, 0, 7, 7 and 1 give "Guest_40771". With 100000 possible names, two players can draw
    // the same one.
    for (int digit = 0; digit < NumberOfDigitsInDefaultGuestName; ++digit)
        name += static_cast<char>('0' + Engine::Random::Range(0, 10));
    return name;
}

}  // namespace Halvoran::GameBackend
