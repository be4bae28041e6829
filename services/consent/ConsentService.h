#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/services/CoreService.h"
#include "services/consent/ConsentConfigNode.h"
#include "services/consent/ConsentStatusController.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::Consent {

// The consent service: the decisions per type (through its status controller), the asking
// through the views that node "consent" configures, and the change events.
//
// Asks are served one at a time: an ask that arrives while another one (or the management view)
// is showing waits for it to finish, so the player never sees two consent views at once and the
// second ask starts from the first one's decisions.
class ConsentService : public CoreService, public IConsentService {
public:
    struct Environment {
        // The configuration, read when the service initializes.
        std::function<std::shared_ptr<Config::Config>()> config;
        ConsentStatusController::Environment controller;
    };

    static constexpr std::array<ConsentType, 5> ConsentPriority = {
        ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling, ConsentType::Over16YearsOld,
        ConsentType::AdvertisingIdentifier};

    explicit ConsentService(Environment environment);
    ~ConsentService() override;

    Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return consentStatusChanged_; }
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Task<ConsentViewResult> OpenConsentManagementAsync() override;

    // The union of the types the configured views ask for.
    ConsentType SupportedConsentTypes() const { return supportedConsentTypes_; }
    // The automatic ask started at initialization; an empty handle before.
    const Task<bool>& AutomaticAsk() const { return automaticAsk_; }

    struct ConsentViewInfo {
        const Reflection::TypeInfo* consentViewType = nullptr;
        ConsentType consentType = ConsentType::None;
        // A new view object each time: views are not reused between asks.
        std::shared_ptr<IConsentView> CreateInstance() const;
    };
    // The configured views in priority order.
    const std::vector<std::shared_ptr<ConsentViewInfo>>& ConsentViewsInfo() const { return consentViewsInfo_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    using Snapshot = std::map<ConsentType, ConsentStatus>;
    using Finish = std::function<void(ConsentViewResult)>;

    void BuildViewList();
    static int PriorityIndex(ConsentType mask);
    Task<bool> AskForConsentAutomatically();
    // Runs the work when no other ask is running, else after those before it; the work calls
    // its finish exactly once, which completes the returned task and lets the next one start.
    Task<ConsentViewResult> InTurnWithOtherAsks(std::function<void(Finish)> work);
    void StartNextAsk();
    void RunAsk(ConsentType consentType, Finish finish);
    void RunConsentManagement(Finish finish);
    Snapshot TakeSnapshot();
    std::vector<ConsentState> CurrentStates(ConsentType mask);
    void ApplyConsentStatusChange(const Snapshot& snapshot, const std::vector<ConsentState>& states);
    static void LogViewResult(ConsentType mask, const std::string& viewName, const ConsentViewResult& result);

    Environment environment_;
    std::shared_ptr<ConsentConfigNode> configNode_;
    std::unique_ptr<ConsentStatusController> consentStatusController_;
    ScopedSubscription controllerStatusChanged_;
    std::vector<std::shared_ptr<ConsentViewInfo>> consentViewsInfo_;
    ConsentType supportedConsentTypes_ = ConsentType::None;
    std::shared_ptr<ConsentViewInfo> consentConfigurationView_;
    Event<ConsentType, ConsentStatus> consentStatusChanged_;
    Task<bool> automaticAsk_;

    std::deque<std::function<void()>> waitingAsks_;
    bool askRunning_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Consent
