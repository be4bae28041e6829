#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/login/BaseGameServicesPlayFabLoginController.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::PlayFab {

// Logs in to PlayFab with Google Play Games. Every PlayFab call of a chain is proven by a
// server auth code of its own. A player who once logged in with the Google account is moved to
// Play Games on the first login: the older account gets the Play Games identity, and the flag
// "PlayFab-WasGoogleAccountLinkingChecked" keeps later logins from asking again.
class GameServicesPlayFabLoginController : public BaseGameServicesPlayFabLoginController {
public:
    static constexpr const char* WasGoogleAccountLinkingCheckedKey = "PlayFab-WasGoogleAccountLinkingChecked";
    static constexpr const char* MissingServerAuthCodeMessage = "Unable to retrieve google server auth code.";

    using BaseGameServicesPlayFabLoginController::BaseGameServicesPlayFabLoginController;

    ::PlayFab::ClientModels::LoginIdentityProvider LoginIdentityProvider() const override;

    // The default local container's flag, fetched once; null without a data service.
    std::shared_ptr<SmartProperty<bool>> WasGoogleAccountLinkingCheckedProperty();

protected:
    void LogInWithPlayFab(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
                          ErrorCallback errorCallback) override;
    void LinkWithPlayFab(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) override;
    void UnlinkWithPlayFab(LinkResultCallback resultCallback, ErrorCallback errorCallback) override;

private:
    using CodeCallback = std::function<void(const std::string& serverAuthCode)>;

    // A fresh code from the Android game services; the empty text from any other.
    void RequestServerAuthCode(CodeCallback callback);
    void PlayGamesLogin(AuthenticationContextPtr customAuthenticationContext, const std::string& serverAuthCode,
                        bool linkGoogleAccount, LoginResultCallback resultCallback, ErrorCallback errorCallback);
    void GoogleAccountLoginWithMigration(AuthenticationContextPtr customAuthenticationContext,
                                         const std::string& serverAuthCode, LoginResultCallback resultCallback,
                                         ErrorCallback errorCallback);
    // Stores the flag; done runs after the save has answered, saved or not.
    void StoreWasGoogleAccountLinkingChecked(bool value, std::function<void()> done);
    bool IsGoogleAccountLinkingSupported() const;
    bool UnlinkGoogleAccountIfNotSupported() const;

    std::shared_ptr<SmartProperty<bool>> wasGoogleAccountLinkingChecked_;
};

}  // namespace Halvoran::PlayFab
