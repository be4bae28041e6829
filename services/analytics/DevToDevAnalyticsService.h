#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Consent {
class IConsentService;
}
namespace Halvoran::GameBackend {
class ICurrencyService;
}
namespace Halvoran::Plugins {
class IConfig;
}

namespace Game {

// The game's side of devtodev: the user card, the progression events around matches, the
// payments in real and virtual currency, and whether the library may track at all. Custom events
// come from AnalyticsEventsWrapper, which sends them to the library itself.
//
// Tracking follows two decisions: the consent loading step allows it once the privacy policy is
// granted (UpdateTrackingAvailability), and the player's Analytics consent must not be Denied.
// A withdrawal in the management screen switches it off at once, a later grant on again.
//
// The service also keeps what it was asked (the card as set, the last tutorial step, the
// progression events), which callers' tests read.
class DevToDevAnalyticsService : public Halvoran::CoreService {
public:
    static constexpr const char* trophiesUserDataKey = "trophies";
    static constexpr const char* maxTrophiesUserDataKey = "max_trophies";
    static constexpr const char* maxUnlockedTourUserDataKey = "max_tour";
    static constexpr const char* playedMatchesTourUserDataKey = "played_matches";
    static constexpr const char* hardCurrencyCountUserDataKey = "hard_currency";
    static constexpr const char* softCurrencyCountUserDataKey = "soft_currency";
    static constexpr const char* abTestGroupUserDataKey = "ab_test_group";
    static constexpr const char* skipTutorialUserDataKey = "skip_tutorial";
    static constexpr const char* platformUserDataKey = "platform";

    // Every partner may be absent: without the currency service the balances are not followed,
    // without the consent service only the loading step's allowance counts, without the
    // configuration the payment gate reads its defaults.
    struct Environment {
        std::shared_ptr<Halvoran::GameBackend::ICurrencyService> currencyService;
        std::shared_ptr<Halvoran::Consent::IConsentService> consentService;
        std::shared_ptr<Halvoran::Plugins::IConfig> config;
    };

    // A value of the card as the caller set it; the library gets a flag as the text "True" or
    // "False".
    using UserPropertyValue = std::variant<std::int64_t, double, bool, std::string>;

    explicit DevToDevAnalyticsService(Environment environment = {});
    ~DevToDevAnalyticsService() override;

    // Sets one value of the user card: an integer as an integer, a fraction as a floating value, a
    // text as a text, a flag as "True" or "False".
    void UpdateUserProperty(const std::string& key, UserPropertyValue value);
    template <typename V>
        requires(!std::is_same_v<std::decay_t<V>, UserPropertyValue>)
    void UpdateUserProperty(const std::string& key, const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            UpdateUserProperty(key, UserPropertyValue(value));
        else if constexpr (std::is_integral_v<V>)
            UpdateUserProperty(key, UserPropertyValue(static_cast<std::int64_t>(value)));
        else if constexpr (std::is_floating_point_v<V>)
            UpdateUserProperty(key, UserPropertyValue(static_cast<double>(value)));
        else
            UpdateUserProperty(key, UserPropertyValue(std::string(value)));
    }
    // The first launch's card: no matches, no coins, no gems, the tutorial not skipped.
    void InitializeUserPropertiesWithDefaultValues();
    // An empty id is ignored.
    void UpdateUserId(const std::string& playerId);
    void UpdateUserName(const std::string& userName);
    void UpdateCheaterStatus(bool isCheater);
    // The running step number across the tutorial scenarios.
    void UpdateTutorial(std::int32_t tutorialStep);
    void StartProgressionEvent(const std::string& locationId, std::int32_t aiLevel);
    // aiLevel is not reported.
    void EndProgressionEvent(const std::string& locationId, std::int32_t aiLevel, bool isWin);
    // Skipped in a debug build ("DEBUG_MODE" "TRUE") and while "EXPONEA_PAYMENT_EVENTS_ON" is not
    // "TRUE", both read on every call.
    void RealPayment(const std::string& paymentId, double inAppPrice, const std::string& inAppName,
                     const std::string& inAppCurrencyISOCode);
    void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                std::int32_t purchaseAmount, std::int32_t purchasePrice,
                                const std::string& purchaseCurrency);
    // The price by currency key.
    void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                std::int32_t purchaseAmount, const std::map<std::string, std::int32_t>& resources);
    // The consent loading step's allowance.
    void UpdateTrackingAvailability(bool isAllowed);
    void FacebookConnect();
    static std::string GetCurrencyCode() { return "USD"; }
    // sdkBaseCost read as a number (invariant culture) when it reads and is above 0, else
    // originalBaseCost.
    static float GetIapPrice(float originalBaseCost, const std::string& sdkBaseCost);

    // True while the player's Analytics consent is Denied: the library must not track then, not
    // even from its start.
    bool IsAnalyticsDenied() const;

    // What the service was asked, for callers' tests: the card in the order the keys were first
    // set, the last tutorial step, and every progression start and end.
    struct ProgressionEvent {
        std::string locationId;
        std::int32_t aiLevel = 0;
        bool ended = false;
        // Only for an ended event.
        bool isWin = false;
    };
    const Halvoran::OrderedMap<std::string, UserPropertyValue>& UserProperties() const { return userProperties_; }
    std::optional<std::int32_t> TutorialStep() const { return tutorialStep_; }
    const std::vector<ProgressionEvent>& ProgressionEvents() const { return progressionEvents_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnCurrencyChanged(const std::string& currencyKey, std::int64_t count);
    void OnConsentStatusChanged();
    void ApplyTracking();

    Environment environment_;
    // The loading step's allowance; none before its first word.
    std::optional<bool> trackingAllowed_;
    Halvoran::ScopedSubscription currencyChanged_;
    Halvoran::ScopedSubscription consentChanged_;
    Halvoran::OrderedMap<std::string, UserPropertyValue> userProperties_;
    std::optional<std::int32_t> tutorialStep_;
    std::vector<ProgressionEvent> progressionEvents_;
};

}  // namespace Game
