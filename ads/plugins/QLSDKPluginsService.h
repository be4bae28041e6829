#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "framework/plugins/IConfig.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/plugins/ISocial.h"
#include "framework/plugins/ISystem.h"
#include "framework/plugins/PluginResult.h"
#include "framework/plugins/IFacebook.h"
#include "framework/services/CoreService.h"

namespace Halvoran::QLSDKPlugins {

// The error result of an operation this plug-in set does not offer, with its error line:
// nothing changes and the caller goes on.
Plugins::PluginResult NotImplemented(std::string_view operation);

namespace Configuration {

// Parameters from the ads SDK: its remote value, else its property-list value, else the default.
class Config : public Plugins::IConfig {
public:
    void Initialize() {}
    void Deinitialize() {}
    std::string GetParameter(const std::string& key, const std::string& defaultValue) override;
    bool IsConfigDownloaded() const { return false; }
    // Never raised: the SDK tells of its remote configuration itself.
    Event<>& NewConfigDownloaded() override { return newConfigDownloaded_; }
    // The SDK has no review switch: a build counts as not in review.
    bool IsInReview() override { return false; }

private:
    Event<> newConfigDownloaded_;
};

}  // namespace Configuration

namespace Social {

// The Facebook plug-in over the Facebook client library. Graph calls go out one at a time;
// invitations go out in batches of at most InviteBatchSize recipients, one after each answered
// batch.
class Facebook : public Plugins::Social::IFacebook, public std::enable_shared_from_this<Facebook> {
public:
    static constexpr std::size_t InviteBatchSize = 50;
    // UTF-16 units of an invitation's title.
    static constexpr std::size_t MaxTitleLength = 50;
    static constexpr std::string_view EmptyResult = "FB_RESULT_IS_EMPTY";

    struct Request {
        std::string path;
        Plugins::Social::HttpMethod httpMethod = Plugins::Social::HttpMethod::Get;
        Plugins::Social::GraphCompletionHandler completionHandler;
        std::optional<Plugins::Social::GraphParameters> parameters;
    };

    bool IsAvailable() const override { return false; }
    bool IsInitialized() const override;
    bool IsLoggedIn() const override;
    std::string GetUserId() const override;
    // The SDK's FbInitComplete.
    Event<>& Initialized() override;

    void Initialize() override;
    void Deinitialize() override;
    void Login() override { Login(std::nullopt); }
    void Login(const std::optional<std::vector<std::string>>& permissions) override;
    void Logout() override;
    void GetUserName() override;
    void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink) override;
    void Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink,
                const std::vector<std::string>& toFacebookUsers) override;
    void GraphRequest(const std::string& path, Plugins::Social::GraphCompletionHandler completionHandler) override;
    void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                      Plugins::Social::GraphCompletionHandler completionHandler) override;
    void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                      const std::optional<Plugins::Social::GraphParameters>& parameters,
                      Plugins::Social::GraphCompletionHandler completionHandler) override;
    void Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
               const std::string& shareMessage) override;
    Plugins::PluginResult AppRequest(const std::string& message, const std::vector<std::string>& to,
                                     const std::string& title) override;
    Plugins::PluginResult ShareWithTexture(const std::string& subject, const std::string& shareMessage) override;
    // The page is liked in the page itself, which the caller opens: this returns at once.
    Plugins::PluginResult Like() override { return Plugins::PluginResult::Success(); }

    Event<const Plugins::Social::FacebookLoginResult&>& LoginSuccess() override { return loginSuccess_; }
    Event<>& LoginFail() override { return loginFail_; }
    Event<>& LogoutSuccess() override { return logoutSuccess_; }
    Event<>& InviteSuccess() override { return inviteSuccess_; }
    Event<>& InviteFail() override { return inviteFail_; }
    Event<const std::string&>& FacebookUserNameDownloaded() override { return userNameDownloaded_; }
    // Never raised: app requests are not offered.
    Event<>& AppRequestSuccess() override { return appRequestSuccess_; }
    Event<>& AppRequestFail() override { return appRequestFail_; }

    // Graph requests not answered yet, the oldest (sent) first.
    std::size_t QueuedRequests() const { return requestQueue_.size(); }
    bool RequestInProgress() const { return requestInProgress_; }

private:
    struct Invitation {
        std::string subject;
        std::string inviteMessage;
        std::string inviteLink;
        std::optional<std::deque<std::string>> toFBUsers;
    };

    void SendNextInviteBatch();
    void OnInviteReply(const std::optional<std::string>& rawResult);
    void TrySendRequest();
    void OnGraphReply(const std::optional<std::string>& rawResult, const std::string& error);

    std::deque<Request> requestQueue_;
    bool requestInProgress_ = false;
    std::optional<Invitation> invitation_;

    Event<const Plugins::Social::FacebookLoginResult&> loginSuccess_;
    Event<> loginFail_;
    Event<> logoutSuccess_;
    Event<> inviteSuccess_;
    Event<> inviteFail_;
    Event<const std::string&> userNameDownloaded_;
    Event<> appRequestSuccess_;
    Event<> appRequestFail_;
};

}  // namespace Social

// The social plug-ins: Facebook only.
class SocialPlugins : public Plugins::ISocial {
public:
    SocialPlugins() : facebook_(std::make_shared<Social::Facebook>()) {}
    void Initialize() override { facebook_->Initialize(); }
    void Deinitialize() override { facebook_->Deinitialize(); }
    std::shared_ptr<Plugins::Social::IFacebook> Facebook() const override { return facebook_; }
    const std::shared_ptr<Social::Facebook>& FacebookAdapter() const { return facebook_; }
    Plugins::PluginResult OpenSharePanel(const std::vector<std::string>& messages, const std::string& mailTitle,
                                         float screenX, float screenY) override;
    Plugins::PluginResult OpenSharePanel(const std::string& message, const std::string& pictureUrl,
                                         const std::string& mailTitle) override;

private:
    std::shared_ptr<Social::Facebook> facebook_;
};

// The system plug-in: nothing of it is offered here. Its touch events are never raised.
class SystemNative : public Plugins::ISystem {
public:
    Event<>& DisableAllTouches() override { return disableAllTouches_; }
    Event<>& EnableAllTouches() override { return enableAllTouches_; }
    Plugins::PluginResult Initialize() { return NotImplemented("SystemNative.Initialize"); }
    Plugins::PluginResult Deinitialize() { return NotImplemented("SystemNative.Deinitialize"); }
    Plugins::PluginResult CopyToClipboard(const std::string&) { return NotImplemented("SystemNative.CopyToClipboard"); }
    Plugins::PluginResult Vibrate() { return NotImplemented("SystemNative.Vibrate"); }

private:
    Event<> disableAllTouches_;
    Event<> enableAllTouches_;
};

// The plug-ins service of the ads SDK (Core::Plugins): configuration parameters from the SDK,
// the social plug-ins over the Facebook client library, a system plug-in that offers nothing.
// Game state, ads, store, notifications, tracking, game services and privacy are none.
class QLSDKPluginsService : public CoreService, public Plugins::IPluginsService {
public:
    QLSDKPluginsService();

    Event<>& Initialized() override { return initialized_; }
    std::shared_ptr<Plugins::IConfig> Config() const override { return config_; }
    std::shared_ptr<Plugins::ITracking> Tracking() const override { return nullptr; }
    std::shared_ptr<Plugins::ISystem> System() const override { return system_; }
    std::shared_ptr<Plugins::ISocial> Social() const override { return social_; }
    const std::shared_ptr<SocialPlugins>& SocialPart() const { return social_; }
    Plugins::PluginResult SetGameState(const std::string& gameState);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Event<> initialized_;
    std::shared_ptr<SystemNative> system_;
    std::shared_ptr<Configuration::Config> config_;
    std::shared_ptr<SocialPlugins> social_;
};

}  // namespace Halvoran::QLSDKPlugins
