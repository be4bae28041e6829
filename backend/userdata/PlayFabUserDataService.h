#pragma once

#include <functional>
#include <string>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/userdata/IUserDataService.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameBackend {

// The user-data module over PlayFab's UpdateUserTitleDisplayName and UpdateAvatarUrl.
class PlayFabUserDataService : public BackendFeatureModule, public IUserDataService {
public:
    static constexpr const char* DefaultCountry = "US";
    static constexpr const char* DefaultAvatar = "0";
    static constexpr const char* UpdateInProgressMessage = "An update of this value is already in flight";

    // (value, onSuccess, onError): one PlayFab profile call; exactly one handler runs, on the main thread.
    using UpdateProfileValue = std::function<void(const std::string& value, std::function<void()> onSuccess,
                                                  CloudFunctions::ErrorHandler onError)>;

    struct Environment {
        BackendFeatureModule::Environment module;
        // Empty: PlayFab's UpdateUserTitleDisplayName.
        UpdateProfileValue updateDisplayName{};
        // Empty: PlayFab's UpdateAvatarUrl, the avatar id as image URL.
        UpdateProfileValue updateAvatarUrl{};
    };

    explicit PlayFabUserDataService(Environment environment);
    PlayFabUserDataService(const PlayFabUserDataService&) = delete;
    PlayFabUserDataService& operator=(const PlayFabUserDataService&) = delete;

    const std::string& UserName() const override { return userName_; }
    const std::string& UserAvatar() const override { return userAvatar_; }
    const std::string& UserCountry() const override { return userCountry_; }
    int RetentionDay() const override { return retentionDay_; }
    void SetUserName(const std::string& displayName, FailCallback callbackFunction) override;
    void SetAvatar(const std::string& avatarId, FailCallback callbackFunction) override;
    UserData GetUserData() const override;
    std::string GetRandomGuestName() const override;

    // PlayFab's client calls, as the registration hands them to the module.
    static UpdateProfileValue PlayFabUpdateDisplayName();
    static UpdateProfileValue PlayFabUpdateAvatarUrl();

protected:
    void OnInitializeModule() override;

private:
    void OnLoginSucceeded(const IBackendService::LoginResultPtr& loginResult);
    // One update at a time per value: a second one while the first is in flight is refused.
    void Update(const UpdateProfileValue& call, const std::string& value, bool& inProgress, std::string& target,
                const char* operationName, FailCallback callbackFunction);

    UpdateProfileValue updateDisplayName_;
    UpdateProfileValue updateAvatarUrl_;
    std::string userName_;
    std::string userAvatar_ = DefaultAvatar;
    std::string userCountry_ = DefaultCountry;
    int retentionDay_ = 0;
    bool updateNameInProgress_ = false;
    bool updateAvatarInProgress_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
