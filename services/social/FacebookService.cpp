#include "services/social/FacebookService.h"

#include <utility>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/records/RewardData.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/engine/Runtime.h"

namespace Halvoran::SocialIncentive {

namespace {

using GameBackend::CloudFunctionParameters;
using GameBackend::CloudFunctions;
using GameBackend::RewardData;

// A well-formed absolute address: a scheme of letters, digits, "+", "-" or "." after a letter,
// then "://" and something more.
bool IsAbsoluteUrl(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0 || colon + 3 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t index = 0; index < colon; ++index) {
        const char c = url[index];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return url.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

FacebookService::Environment FacebookService::Environment::Default() {
    Environment environment;
    environment.plugins = [] { return Core::Plugins(); };
    environment.config = [] { return Core::Config(); };
    environment.dataService = [] { return Core::Data(); };
    environment.frameHost = [] { return Core::FrameHost(); };
    environment.backend = [] { return Core::GetService<GameBackend::IBackendService>(); };
    environment.openUrl = [](const std::string& url) { ::Engine::Runtime::OpenURL(url); };
    return environment;
}

FacebookService::FacebookService(Environment environment)
    : environment_(std::move(environment)),
      likeIncentive_(environment_.plugins),
      loginIncentive_(environment_.plugins) {}

FacebookService::~FacebookService() = default;

void FacebookService::OnInitialize() {
    const auto plugins = environment_.plugins ? environment_.plugins() : nullptr;
    const auto social = plugins ? plugins->Social() : nullptr;
    facebookPlugin_ = social ? social->Facebook() : nullptr;

    const auto config = environment_.config ? environment_.config() : nullptr;
    if (!config || !config->ContainsKey(FacebookIncentivesConfig::ConfigKey)) {
        Log::Error("Failed to load Facebook incentives config.");
        return;
    }
    config_ = config->GetDeserializedPropertyTree<FacebookIncentivesConfig>(FacebookIncentivesConfig::ConfigKey);
    if (!config_) config_ = std::make_shared<FacebookIncentivesConfig>();
    const auto data = environment_.dataService ? environment_.dataService() : nullptr;
    likeIncentive_.Initialize(std::string(LikeAwardedKey), config_->likeIncentiveData, data);
    loginIncentive_.Initialize(std::string(LoginAwardedKey), config_->loginIncentiveData, data);
    configUpdated_ = config_->UpdatedExternallyEvent().Subscribe([this] { dataChanged_.Invoke(); });
    dataChanged_.Invoke();
    if (config_->rewardExternalLogin) SubscribeLogin();
}

void FacebookService::OnDeinitialize() {
    CancelLoginTimeout();
    UnsubscribeLogin();
    configUpdated_.Reset();
}

Incentive* FacebookService::GetIncentive(IncentiveType type) {
    switch (type) {
        case IncentiveType::Login: return &loginIncentive_;
        case IncentiveType::Like: return &likeIncentive_;
    }
    return nullptr;
}

void FacebookService::SubscribeLogin() {
    if (!facebookPlugin_) return;
    loginSuccess_ = facebookPlugin_->LoginSuccess().Subscribe([this](const auto&) { OnLoginSuccess(); });
    loginFail_ = facebookPlugin_->LoginFail().Subscribe([this] { OnLoginFail(); });
}

void FacebookService::UnsubscribeLogin() {
    loginSuccess_.Reset();
    loginFail_.Reset();
}

void FacebookService::ReportLike(bool wasCallSuccessful, bool wasIncentiveAwarded) {
    auto callback = std::move(likeCallback_);
    likeCallback_ = {};
    if (callback) callback(wasCallSuccessful, wasIncentiveAwarded);
    likeResult_.Invoke(wasCallSuccessful, wasIncentiveAwarded);
}

void FacebookService::ReportLogin(bool wasCallSuccessful, bool wasIncentiveAwarded) {
    auto callback = std::move(loginCallback_);
    loginCallback_ = {};
    if (callback) callback(wasCallSuccessful, wasIncentiveAwarded);
    loginResult_.Invoke(wasCallSuccessful, wasIncentiveAwarded);
}

void FacebookService::Like(Incentive::Result callback) {
    // A second like while one runs is refused to its own caller: the first keeps its callback.
    if (isProcessing_ || likeProcessing_) {
        if (callback) callback(false, false);
        return;
    }
    if (!config_) {
        Log::Error("Facebook incentives config not found");
        if (callback) callback(false, false);
        return;
    }
    Log::Info("Facebook Like");
    likeCallback_ = std::move(callback);
    const bool available = likeIncentive_.Available();
    OpenWebsite();
    if (!available) {
        ReportLike(true, false);
        return;
    }
    Log::Info("Like and process");
    likeProcessing_ = true;
    if (facebookPlugin_) (void)facebookPlugin_->Like();
    const auto frameHost = environment_.frameHost ? environment_.frameHost() : nullptr;
    if (!frameHost || !frameHost->InvokeAfterRealtime(lifetime_.Guard([this] { ProcessLike(); }), LikeProcessingDelay))
        ProcessLike();
}

void FacebookService::ProcessLike() {
    Log::Info("Facebook like processed");
    if (!likeIncentive_.Available()) {
        Log::Warning("Facebook like incentives is not available");
        likeProcessing_ = false;
        ReportLike(true, false);
        return;
    }
    Claim("like", likeIncentive_, [this](ClaimOutcome outcome) {
        likeProcessing_ = false;
        if (outcome == ClaimOutcome::Paid)
            Log::InfoFormat("Facebook like reward has been just awarded: {0}", likeIncentive_.RewardText());
        ReportLike(outcome != ClaimOutcome::Failed, outcome == ClaimOutcome::Paid);
    });
}

void FacebookService::Claim(std::string_view incentiveId, PluginsIncentive& incentive,
                            std::function<void(ClaimOutcome)> answer) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("incentiveId", incentiveId);
    auto options = environment_.claimOptions;
    if (options.operationName.empty()) options.operationName = std::string(ClaimFunction);
    CloudFunctions::Call<std::vector<RewardData>>(
        std::string(ClaimFunction), ownKeys,
        lifetime_.Guard([&incentive, answer](bool success, const std::string& text) {
            if (success) return;
            // The title paid this id before (an answer lost on the way): the flag catches up.
            if (text == AlreadyClaimed) {
                incentive.SetWasAwarded(true);
                answer(ClaimOutcome::AlreadyClaimed);
                return;
            }
            Log::WarningFormat("{0} refused: {1}", ClaimFunction, text);
            answer(ClaimOutcome::Failed);
        }),
        lifetime_.Guard([this, &incentive, answer](std::shared_ptr<std::vector<RewardData>> rewards) {
            const auto backend = environment_.backend ? environment_.backend() : nullptr;
            if (rewards && backend) backend->HandleRewards(*rewards, std::string(RewardSource));
            incentive.SetWasAwarded(true);
            answer(ClaimOutcome::Paid);
        }),
        options);
}

void FacebookService::Login(Incentive::Result callback) {
    if (isProcessing_) {
        if (callback) callback(false, false);
        return;
    }
    if (facebookPlugin_ && facebookPlugin_->IsLoggedIn()) {
        OpenWebsite();
        if (!config_ || !config_->rewardExternalLogin) {
            if (callback) callback(true, false);
            loginResult_.Invoke(true, false);
            return;
        }
        isProcessing_ = true;
        loginCallback_ = std::move(callback);
        PayLoginReward([this](bool paid) {
            isProcessing_ = false;
            ReportLogin(true, paid);
        });
        return;
    }
    if (!facebookPlugin_) {
        Log::Error("Facebook plugin is not available");
        if (callback) callback(false, false);
        return;
    }
    loginCallback_ = std::move(callback);
    isProcessing_ = true;
    Log::Info("Facebook Login");
    if (!config_ || !config_->rewardExternalLogin) SubscribeLogin();
    const auto frameHost = environment_.frameHost ? environment_.frameHost() : nullptr;
    if (frameHost) loginTimeout_ = frameHost->InvokeAfterRealtime(lifetime_.Guard([this] { OnLoginTimeout(); }), LoginTimeout);
    facebookPlugin_->Login();
}

void FacebookService::CancelLoginTimeout() {
    if (!loginTimeout_) return;
    const auto frameHost = environment_.frameHost ? environment_.frameHost() : nullptr;
    if (frameHost) frameHost->CancelInvokeAfter(loginTimeout_);
    loginTimeout_ = {};
}

void FacebookService::OnLoginTimeout() {
    loginTimeout_ = {};
    if (!isProcessing_) return;
    Log::Warning("Facebook login got no answer");
    if (!config_ || !config_->rewardExternalLogin) UnsubscribeLogin();
    isProcessing_ = false;
    ReportLogin(false, false);
}

void FacebookService::OnLoginSuccess() {
    CancelLoginTimeout();
    if (!config_ || !config_->rewardExternalLogin) UnsubscribeLogin();
    Log::Info("Facebook login success");
    isProcessing_ = true;
    PayLoginReward([this](bool paid) {
        isProcessing_ = false;
        ReportLogin(true, paid);
    });
}

void FacebookService::OnLoginFail() {
    CancelLoginTimeout();
    if (!config_ || !config_->rewardExternalLogin) UnsubscribeLogin();
    Log::Info("Login Failed");
    isProcessing_ = false;
    ReportLogin(false, false);
}

void FacebookService::PayLoginReward(std::function<void(bool paid)> answer) {
    Log::Info("Facebook login processed");
    if (!loginIncentive_.Available()) {
        Log::Warning("Facebook login incentives is not available");
        answer(false);
        return;
    }
    Claim("login", loginIncentive_, [this, answer](ClaimOutcome outcome) {
        if (outcome == ClaimOutcome::Paid)
            Log::InfoFormat("Facebook login reward has been just awarded: {0}", loginIncentive_.RewardText());
        answer(outcome == ClaimOutcome::Paid);
    });
}

void FacebookService::Logout(std::function<void(bool)> callback) {
    if (isProcessing_) {
        if (callback) callback(false);
        return;
    }
    if (facebookPlugin_ && facebookPlugin_->IsLoggedIn()) facebookPlugin_->Logout();
    if (callback) callback(true);
}

void FacebookService::OpenWebsite(std::function<void(bool)> callback) {
    const std::string url = config_ ? config_->webpageUrl : std::string();
    if (!url.empty() && IsAbsoluteUrl(url)) {
        if (environment_.openUrl) environment_.openUrl(url);
        if (callback) callback(true);
        return;
    }
    if (!url.empty()) Log::Warning("Facebook website url is not properly formed: \"" + url + "\"");
    const auto plugins = environment_.plugins ? environment_.plugins() : nullptr;
    const auto pluginConfig = plugins ? plugins->Config() : nullptr;
    const std::string appId = pluginConfig ? pluginConfig->GetParameter("Facebook_appId", "") : std::string();
    if (appId.empty()) {
        Log::Error("Facebook app id is null");
        if (callback) callback(false);
        return;
    }
    const std::string address = Text::FormatWith(fbUrlScheme, appId);
    Log::InfoFormat("Facebook open url {0}", address);
    if (environment_.openUrl) environment_.openUrl(address);
    if (callback) callback(true);
}

bool FacebookService::IsLoginAwardAvailable() const {
    if (facebookPlugin_ && facebookPlugin_->IsLoggedIn() && loginIncentive_.Available())
        return config_ && config_->rewardExternalLogin;
    return loginIncentive_.Available();
}

}  // namespace Halvoran::SocialIncentive
