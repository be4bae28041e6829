#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/cloud/CloudFunctions.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/plugins/IFacebook.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/services/CoreService.h"
#include "services/social/FacebookIncentivesConfig.h"
#include "services/social/Incentive.h"

namespace Halvoran::GameBackend {
class IBackendService;
}

namespace Halvoran::SocialIncentive {

// The like and the login reward. The title pays them ("ClaimSocialIncentive") and hands the
// rewards to the backend's rewards handling; the awarded flags in player data only mirror the
// title's claims. A like is paid for opening the page (nothing proves it); a login once the
// Facebook plug-in reports it.
class FacebookService : public CoreService {
public:
    enum class IncentiveType { Like = 0, Login = 1 };

    static constexpr std::string_view LikeAwardedKey = "Core_FacebookLikeAwarded";
    static constexpr std::string_view LoginAwardedKey = "Core_FacebookLoginAwarded";
    static constexpr std::string_view fbUrlScheme = "fb://profile/{0}";
    static constexpr std::string_view ClaimFunction = "ClaimSocialIncentive";
    static constexpr std::string_view RewardSource = "social_incentive";
    static constexpr std::string_view AlreadyClaimed = "Incentive already claimed";
    // The like is processed this long after the page was opened (real time).
    static constexpr float LikeProcessingDelay = 0.1f;
    // A login the plug-in never answers ends as a failure after this long (real time).
    static constexpr float LoginTimeout = 60.0f;

    // Where the service finds the rest of the game; the framework's own by default.
    struct Environment {
        std::function<std::shared_ptr<Plugins::IPluginsService>()> plugins;
        std::function<std::shared_ptr<Config::Config>()> config;
        std::function<std::shared_ptr<Data::IDataService>()> dataService;
        std::function<std::shared_ptr<Engine::IFrameHostService>()> frameHost;
        std::function<std::shared_ptr<GameBackend::IBackendService>()> backend;
        std::function<void(const std::string& url)> openUrl;
        // How the claim is sent (tests answer through `send`).
        GameBackend::CloudFunctionOptions claimOptions;

        static Environment Default();
    };

    FacebookService() : FacebookService(Environment::Default()) {}
    explicit FacebookService(Environment environment);
    ~FacebookService() override;

    PluginsIncentive& LikeIncentive() { return likeIncentive_; }
    PluginsIncentive& LoginIncentive() { return loginIncentive_; }
    // None for a value other than Like and Login.
    Incentive* GetIncentive(IncentiveType type);

    void Like(Incentive::Result callback = {});
    void Login(Incentive::Result callback = {});
    void Logout(std::function<void(bool)> callback = {});
    void OpenWebsite(std::function<void(bool)> callback = {});
    bool IsLoginAwardAvailable() const;

    Event<bool, bool>& LikeResult() { return likeResult_; }
    Event<bool, bool>& LoginResult() { return loginResult_; }
    Event<>& DataChanged() { return dataChanged_; }

    // Whether a like or a login started here is still running.
    bool IsLikeProcessing() const { return likeProcessing_; }
    bool IsProcessing() const { return isProcessing_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    enum class ClaimOutcome { Paid, AlreadyClaimed, Failed };

    void ProcessLike();
    void PayLoginReward(std::function<void(bool paid)> answer);
    void Claim(std::string_view incentiveId, PluginsIncentive& incentive, std::function<void(ClaimOutcome)> answer);
    void OnLoginSuccess();
    void OnLoginFail();
    void OnLoginTimeout();
    void SubscribeLogin();
    void UnsubscribeLogin();
    void ReportLike(bool wasCallSuccessful, bool wasIncentiveAwarded);
    void ReportLogin(bool wasCallSuccessful, bool wasIncentiveAwarded);
    void CancelLoginTimeout();

    Environment environment_;
    PluginsIncentive likeIncentive_;
    PluginsIncentive loginIncentive_;
    Incentive::Result likeCallback_;
    Incentive::Result loginCallback_;
    std::shared_ptr<FacebookIncentivesConfig> config_;
    bool isProcessing_ = false;
    bool likeProcessing_ = false;
    std::shared_ptr<Plugins::Social::IFacebook> facebookPlugin_;
    Engine::InvokeAfterKey loginTimeout_{};
    ScopedSubscription loginSuccess_;
    ScopedSubscription loginFail_;
    ScopedSubscription configUpdated_;
    Event<bool, bool> likeResult_;
    Event<bool, bool> loginResult_;
    Event<> dataChanged_;
    LifetimeGuard lifetime_;
};

HALVORAN_ENUM(FacebookService::IncentiveType, Like, Login)

}  // namespace Halvoran::SocialIncentive
