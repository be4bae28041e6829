#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"
#include "services/analytics/AnalyticsEventData.h"

namespace Halvoran::Firebase {
class IFirebaseService;
}
namespace Halvoran::GameBackend {
class ICurrencyService;
class IInventoryService;
class IMatchmakingService;
class ILeagueService;
class IBackendService;
class IPlayerProfileService;
}  // namespace Halvoran::GameBackend
namespace Halvoran::InAppPurchases {
class IPurchase;
}
namespace Halvoran::Plugins {
class IConfig;
}
namespace Halvoran {
class PropertyTree;
}

namespace Game {

class AnalyticsConfig;
class DevToDevAnalyticsService;
class FirebaseWrapperConfigProviderService;

// Where one event goes. Any other value sends nothing.
enum class AnalyticType : std::int32_t { ALL = 0, FIREBASE_ONLY = 1, DEV_TO_DEV_ONLY = 2 };

// The game's one entry of analytics events: one operation per event, each naming the event and
// its parameters. Every event carries the common attributes (trophies, league, balances, the A/B
// test) and goes to devtodev, to Firebase, or to devtodev and then Firebase. It also turns the
// backend's purchase, item and currency notifications into events and keeps the devtodev user
// card's trophies, best trophies and best venue up to date.
//
// A destination that fails is logged and the other one, and the caller, go on.
class AnalyticsEventsWrapper : public Halvoran::CoreService {
public:
    // An enumeration value (the match's "game_mode"): Firebase writes it as an integer, devtodev
    // leaves it out.
    struct EnumValue {
        std::int32_t value = 0;
        friend bool operator==(const EnumValue&, const EnumValue&) = default;
    };
    // A parameter: none, an int, a long, a float, a flag (sent as a flag, not its text), a text
    // or an enumeration value.
    using ParameterValue =
        std::variant<std::monostate, std::int32_t, std::int64_t, float, bool, std::string, EnumValue>;
    using Parameters = Halvoran::OrderedMap<std::string, ParameterValue>;

    struct SentEvent {
        std::string name;
        // With the common attributes, as devtodev got them.
        Parameters parameters;
    };

    // Every partner may be absent: a missing matchmaking or league service drops "trophies" or
    // "rank"; any other missing one fails the step that needs it (the common attributes stop
    // there and say so in the engine log; a destination is skipped with an error line).
    struct Environment {
        std::shared_ptr<AnalyticsConfig> config;
        std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService;
        std::shared_ptr<Halvoran::GameBackend::ICurrencyService> currencyService;
        std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmakingService;
        std::shared_ptr<Halvoran::GameBackend::ILeagueService> leagueService;
        std::shared_ptr<Halvoran::GameBackend::IBackendService> backendService;
        std::shared_ptr<Halvoran::GameBackend::IPlayerProfileService> playerProfileService;
        std::shared_ptr<DevToDevAnalyticsService> devToDevAnalyticsService;
        std::shared_ptr<Halvoran::Firebase::IFirebaseService> firebaseService;
        // The remote parameters of the payment gate.
        std::shared_ptr<Halvoran::Plugins::IConfig> remoteConfig;
        // The A/B test of node "firebaseWrapperConfig".
        std::shared_ptr<FirebaseWrapperConfigProviderService> firebaseWrapperConfigProvider;
        // The screen in pixels (width, height).
        std::function<std::pair<int, int>()> screenSize;
    };

    // Cleaned traces kept to skip repeats; the oldest is forgotten beyond this many.
    static constexpr std::size_t MaxLoggedExceptions = 1000;
    // Parts of a trace and the message, in UTF-16 units.
    static constexpr std::size_t MaxExceptionPartLength = 250;

    explicit AnalyticsEventsWrapper(Environment environment = {});
    ~AnalyticsEventsWrapper() override;
    AnalyticsEventsWrapper(const AnalyticsEventsWrapper&) = delete;
    AnalyticsEventsWrapper& operator=(const AnalyticsEventsWrapper&) = delete;

    // The common path of every event: the common attributes (when there are parameters), then the
    // destinations by the routing. No parameters sends the bare name.
    void SendEvent(const std::string& eventName, std::optional<Parameters> eventParams,
                   AnalyticType analyticType = AnalyticType::ALL);

    void RewardedVideoFinished(const std::string& triggerEventName);
    void RewardedVideoFailed(const std::string& triggerEventName);
    void RewardedVideoCancel(const std::string& triggerEventName);
    // Gated as a payment.
    void PurchaseIap(const std::string& iapId, const std::string& inAppPrice, const std::string& inAppCurrencyISOCode);
    void SubscriptionTrial(const std::string& itemId);
    void CrossPromo(const std::string& placementId, const std::string& action, const std::string& applicationId);
    void Interstitial(const std::string& placementId, const std::string& action);
    void TutorialSkipped(const std::string& scenarioName, int tutorialStepWhileSkipPressed);
    // "tutorial_step" is the scenario, the step index and the suffix ("started", "completed")
    // joined by "_".
    void TutorialStep(const std::string& scenarioName, const std::string& suffix, int stepIndex,
                      const std::optional<TutorialOptionalEventData>& optionalData = std::nullopt);
    void TourUnlock(int arenaId);
    void GameStart(const GameBasicEventData& data);
    void GameCompleted(const GameCompletedEventData& data);
    void RoundCompleted(const RoundCompletedEventData& data);
    void GameVS(bool isAi, const std::string& opponentId, const std::string& gameMode);
    void RoundCompletedWithThrows(const std::map<int, int>& throwsAttempt, bool isTutorial);
    void FirstLaunch();
    void CustomSession(int retentionDay);
    void SkillshotStart(bool isPremiumSkillshot, const std::string& modeName);
    void SkillshotCompleted(bool isPremiumSkillshot, int result, const std::string& modeName);
    void SkillshotReward(bool isPremiumSkillshot, const std::string& modeName, const std::string& rewardName,
                         int rewardIndex);
    void BattlePassLevel(int levelID, const std::string& passType);
    void BattlePassCollect(const std::string& type, const std::string& rewardName, int amount, int levelID,
                           const std::string& passType);
    void BattlePassTokensReceived(int tokensWon, int maxTokens, bool unlockedLevel, const std::string& source,
                                  int currentLevel);
    void ChestOpenEvent(const std::string& boxName);
    void RewardCurrency(const std::string& currency, std::int64_t balance, std::int64_t change,
                        const std::string& source);
    // The "_payment" event only for a price other than 0; devtodev's virtual payment always.
    void CurrencyPayment(const std::string& currency, std::int64_t price, const std::string& cause,
                         std::int64_t balance, int amount, const std::string& itemId);
    void PartReward(const std::string& partId, const std::string& type, const std::string& source, int amount,
                    int balance, bool isFirst);
    // Gated as a payment.
    void OfferInteraction(const std::string& source, const std::string& interactionType, const std::string& offerId,
                          const std::string& offerType, int valueInCents, bool lastChance);
    void MissionComplete(const std::string& missionName, const std::string& missionTimeType, int completedTypeCounter);
    void MissionChange(const std::string& missionName, const std::string& missionType);
    void AchievementComplete(const std::string& achievementID);
    // Once per cleaned trace and run, to devtodev only.
    void Exception(const std::string& message, const std::string& stacktrace);
    void BenchmarkIntroCompleted(const std::string& gameVersion, const std::string& configNo, int averageFps,
                                 int screenWidth, int screenHeight);
    void MatchmakingFailed(const std::string& reason);

    // The backend's notifications.
    void PurchaseIap(const Halvoran::InAppPurchases::IPurchase& purchase);
    void OnItemReceived(const std::string& itemID, int amount, const std::string& source, int balance, bool isNew);
    void OnConsumableReceived(const std::string& itemID, int amount, const std::string& source, int balance,
                              bool isNew);
    void OnCurrencyChanged(const std::string& currencyKey, std::int64_t balance, std::int64_t change,
                           const std::string& source);
    void RefreshUserData();

    // A stack trace without its source positions and with each name cut to its last dotted part.
    // Steps that fail leave the text as far as it was cleaned (and say so in the engine log).
    static std::string CleanStackTrace(const std::string& stacktrace);

    // The events sent last, oldest first; a long session keeps only the most recent ones.
    static constexpr std::size_t MaxSentEvents = 1000;
    const std::deque<SentEvent>& SentEvents() const { return sentEvents_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void AddCommonAttributes(Parameters& parameters) const;
    void SendDevToDevEvent(const std::string& eventName, const std::optional<Parameters>& eventParams);
    void SendFireBaseEvent(const std::string& eventName, std::optional<Parameters>& eventParams);
    bool PaymentEventsAllowed() const;
    bool RememberException(const std::string& cleaned);

    Environment environment_;
    std::vector<std::string> conversionToNumericList;
    std::deque<std::string> loggedExceptionsOrder_;
    std::unordered_set<std::string> loggedExceptions;
    int lastUpdatedTrophies = -1;
    int lastUpdatedMaxTrophies = -1;
    int lastUpdatedMaxTour = -1;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    void Record(const std::string& eventName, const std::optional<Parameters>& eventParams);

    std::deque<SentEvent> sentEvents_;
};

}  // namespace Game
