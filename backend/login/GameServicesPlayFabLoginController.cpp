#include "backend/login/GameServicesPlayFabLoginController.h"

#include <utility>

#include "framework/logging/Log.h"
#include "signin/IAndroidGameServicesService.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabSettings.h"

namespace Halvoran::PlayFab {

namespace ClientModels = ::PlayFab::ClientModels;
using ::PlayFab::PlayFabClientAPI;
using ::PlayFab::PlayFabError;
using ::PlayFab::PlayFabErrorCode;

namespace {

void Deliver(const PlayFabLoginController::LoginResultCallback& callback, const ClientModels::LoginResult& result) {
    if (callback) callback(result);
}

void Deliver(const PlayFabLoginController::LinkResultCallback& callback) {
    if (callback) callback();
}

}  // namespace

ClientModels::LoginIdentityProvider GameServicesPlayFabLoginController::LoginIdentityProvider() const {
    return ClientModels::LoginIdentityProvider::GooglePlay;
}

std::shared_ptr<SmartProperty<bool>> GameServicesPlayFabLoginController::WasGoogleAccountLinkingCheckedProperty() {
    if (!wasGoogleAccountLinkingChecked_) wasGoogleAccountLinkingChecked_ = LocalFlag(WasGoogleAccountLinkingCheckedKey);
    return wasGoogleAccountLinkingChecked_;
}

void GameServicesPlayFabLoginController::LogInWithPlayFab(AuthenticationContextPtr customAuthenticationContext,
                                                          LoginResultCallback resultCallback, ErrorCallback errorCallback) {
    RequestServerAuthCode(Lifetime().Guard([this, context = std::move(customAuthenticationContext),
                                            resultCallback = std::move(resultCallback),
                                            errorCallback = std::move(errorCallback)](const std::string& code) {
        if (code.empty()) {
            FailWith(errorCallback, MissingServerAuthCodeMessage);
            return;
        }
        const auto checked = WasGoogleAccountLinkingCheckedProperty();
        if (!IsGoogleAccountLinkingSupported() || (checked && checked->Value()))
            PlayGamesLogin(context, code, false, resultCallback, errorCallback);
        else
            GoogleAccountLoginWithMigration(context, code, resultCallback, errorCallback);
    }));
}

void GameServicesPlayFabLoginController::PlayGamesLogin(AuthenticationContextPtr customAuthenticationContext,
                                                        const std::string& serverAuthCode, bool linkGoogleAccount,
                                                        LoginResultCallback resultCallback, ErrorCallback errorCallback) {
    // The Google-account link belongs to the player's own session, never to a profile fetched in
    // a separate context.
    const bool thenLinkGoogleAccount = linkGoogleAccount && !customAuthenticationContext;
    ClientModels::LoginWithGooglePlayGamesServicesRequest request;
    request.AuthenticationContext = std::move(customAuthenticationContext);
    request.ServerAuthCode = serverAuthCode;
    request.CreateAccount = true;
    request.TitleId = ::PlayFab::PlayFabSettings::TitleId();
    request.InfoRequestParameters = GetPlayerCombinedInfoRequestParams();
    PlayFabClientAPI::LoginWithGooglePlayGamesServices(
        std::move(request),
        Lifetime().Guard([this, thenLinkGoogleAccount, resultCallback](const ClientModels::LoginResult& result) {
            if (!thenLinkGoogleAccount) {
                Deliver(resultCallback, result);
                return;
            }
            RequestServerAuthCode(Lifetime().Guard([resultCallback, result](const std::string& code) {
                if (code.empty()) {
                    Deliver(resultCallback, result);
                    return;
                }
                ClientModels::LinkGoogleAccountRequest link;
                link.ServerAuthCode = code;
                link.ForceLink = false;
                // Only completes the identity set: its answer never changes the login's.
                PlayFabClientAPI::LinkGoogleAccount(
                    std::move(link),
                    [resultCallback, result](const ClientModels::LinkGoogleAccountResult&) {
                        Deliver(resultCallback, result);
                    },
                    [resultCallback, result](const PlayFabError&) { Deliver(resultCallback, result); });
            }));
        }),
        std::move(errorCallback));
}

void GameServicesPlayFabLoginController::GoogleAccountLoginWithMigration(
    AuthenticationContextPtr customAuthenticationContext, const std::string& serverAuthCode,
    LoginResultCallback resultCallback, ErrorCallback errorCallback) {
    const bool separateContext = customAuthenticationContext != nullptr;
    ClientModels::LoginWithGoogleAccountRequest request;
    request.AuthenticationContext = customAuthenticationContext;
    request.ServerAuthCode = serverAuthCode;
    request.CreateAccount = false;
    request.InfoRequestParameters = GetPlayerCombinedInfoRequestParams();

    auto onOlderAccount = [this, separateContext, resultCallback](const ClientModels::LoginResult& result) {
        if (separateContext) {
            Deliver(resultCallback, result);
            return;
        }
        // An older account holds the Google account: give it the Play Games identity too.
        RequestServerAuthCode(Lifetime().Guard([this, resultCallback, result](const std::string& code) {
            if (code.empty()) {
                Deliver(resultCallback, result);
                return;
            }
            ClientModels::LinkGooglePlayGamesServicesAccountRequest link;
            link.ServerAuthCode = code;
            link.ForceLink = false;
            PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
                std::move(link),
                Lifetime().Guard([this, resultCallback, result](const ClientModels::LinkGooglePlayGamesServicesAccountResult&) {
                    StoreWasGoogleAccountLinkingChecked(true, [this, resultCallback, result] {
                        if (!UnlinkGoogleAccountIfNotSupported()) {
                            Deliver(resultCallback, result);
                            return;
                        }
                        PlayFabClientAPI::UnlinkGoogleAccount(
                            {},
                            [resultCallback, result](const ClientModels::UnlinkGoogleAccountResult&) {
                                Deliver(resultCallback, result);
                            },
                            [resultCallback, result](const PlayFabError&) { Deliver(resultCallback, result); });
                    });
                }),
                // The move is tried again on the next login: the flag stays false.
                [resultCallback, result](const PlayFabError&) { Deliver(resultCallback, result); });
        }));
    };

    auto onError = [this, context = std::move(customAuthenticationContext), resultCallback,
                    errorCallback](const PlayFabError& error) {
        if (error.Error != PlayFabErrorCode::AccountNotFound) {
            if (errorCallback) errorCallback(error);
            return;
        }
        // No older account: from now on the player is a Play Games player, and the account gets
        // the Google account as well.
        StoreWasGoogleAccountLinkingChecked(true, [this, context, resultCallback, errorCallback] {
            RequestServerAuthCode(
                Lifetime().Guard([this, context, resultCallback, errorCallback](const std::string& code) {
                    if (code.empty()) {
                        FailWith(errorCallback, MissingServerAuthCodeMessage);
                        return;
                    }
                    PlayGamesLogin(context, code, true, resultCallback, errorCallback);
                }));
        });
    };

    PlayFabClientAPI::LoginWithGoogleAccount(std::move(request), Lifetime().Guard(std::move(onOlderAccount)),
                                             Lifetime().Guard(std::move(onError)));
}

void GameServicesPlayFabLoginController::LinkWithPlayFab(bool force, LinkResultCallback resultCallback,
                                                         ErrorCallback errorCallback) {
    RequestServerAuthCode(Lifetime().Guard([this, force, resultCallback = std::move(resultCallback),
                                            errorCallback = std::move(errorCallback)](const std::string& code) {
        if (code.empty()) {
            FailWith(errorCallback, MissingServerAuthCodeMessage);
            return;
        }
        if (!IsGoogleAccountLinkingSupported()) {
            ClientModels::LinkGooglePlayGamesServicesAccountRequest link;
            link.ServerAuthCode = code;
            link.ForceLink = force;
            PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
                std::move(link),
                [resultCallback](const ClientModels::LinkGooglePlayGamesServicesAccountResult&) {
                    Deliver(resultCallback);
                },
                errorCallback);
            return;
        }
        ClientModels::LinkGoogleAccountRequest link;
        link.ServerAuthCode = code;
        link.ForceLink = force;
        PlayFabClientAPI::LinkGoogleAccount(
            std::move(link),
            Lifetime().Guard([this, force, resultCallback](const ClientModels::LinkGoogleAccountResult&) {
                RequestServerAuthCode(Lifetime().Guard([force, resultCallback](const std::string& nextCode) {
                    if (nextCode.empty()) {
                        Deliver(resultCallback);
                        return;
                    }
                    ClientModels::LinkGooglePlayGamesServicesAccountRequest second;
                    second.ServerAuthCode = nextCode;
                    second.ForceLink = force;
                    // The Google-account link already succeeded: the second one cannot undo it.
                    PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(
                        std::move(second),
                        [resultCallback](const ClientModels::LinkGooglePlayGamesServicesAccountResult&) {
                            Deliver(resultCallback);
                        },
                        [resultCallback](const PlayFabError&) { Deliver(resultCallback); });
                }));
            }),
            Lifetime().Guard([this, errorCallback](const PlayFabError& error) {
                // The conflict codes reach the base controller this way as well.
                StoreWasGoogleAccountLinkingChecked(false, [errorCallback, error] {
                    if (errorCallback) errorCallback(error);
                });
            }));
    }));
}

void GameServicesPlayFabLoginController::UnlinkWithPlayFab(LinkResultCallback resultCallback, ErrorCallback errorCallback) {
    PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount(
        {},
        Lifetime().Guard([this, resultCallback](const ClientModels::UnlinkGooglePlayGamesServicesAccountResult&) {
            if (!IsGoogleAccountLinkingSupported() && !UnlinkGoogleAccountIfNotSupported()) {
                Deliver(resultCallback);
                return;
            }
            PlayFabClientAPI::UnlinkGoogleAccount(
                {}, [resultCallback](const ClientModels::UnlinkGoogleAccountResult&) { Deliver(resultCallback); },
                [resultCallback](const PlayFabError&) { Deliver(resultCallback); });
        }),
        [resultCallback, errorCallback](const PlayFabError& error) {
            if (error.Error != PlayFabErrorCode::AccountNotLinked) {
                if (errorCallback) errorCallback(error);
                return;
            }
            // Not a Play Games account: it may still be an older Google-account one.
            PlayFabClientAPI::UnlinkGoogleAccount(
                {}, [resultCallback](const ClientModels::UnlinkGoogleAccountResult&) { Deliver(resultCallback); },
                errorCallback);
        });
}

void GameServicesPlayFabLoginController::RequestServerAuthCode(CodeCallback callback) {
    const auto android = std::dynamic_pointer_cast<GameServices::IAndroidGameServicesService>(GameServices());
    if (!android) {
        if (callback) callback(std::string());
        return;
    }
    android->RequestServerSideAccess(true, std::move(callback));
}

void GameServicesPlayFabLoginController::StoreWasGoogleAccountLinkingChecked(bool value, std::function<void()> done) {
    const auto property = WasGoogleAccountLinkingCheckedProperty();
    if (!property) {
        if (done) done();
        return;
    }
    // A failed save must not leave the login without an answer: the flag is set in memory for
    // this run, and the next run checks again at worst.
    StoreFlag(property, WasGoogleAccountLinkingCheckedKey, value, Lifetime().Guard([done = std::move(done)](bool saved) {
        if (!saved) Log::Warning("Saving 'PlayFab-WasGoogleAccountLinkingChecked' failed; going on without it.");
        if (done) done();
    }));
}

bool GameServicesPlayFabLoginController::IsGoogleAccountLinkingSupported() const {
    const auto node = LoginConfigNode();
    return node && node->isGoogleAccountLinkingSupported;
}

bool GameServicesPlayFabLoginController::UnlinkGoogleAccountIfNotSupported() const {
    const auto node = LoginConfigNode();
    return node && node->unlinkGoogleAccountIfNotSupported;
}

}  // namespace Halvoran::PlayFab
