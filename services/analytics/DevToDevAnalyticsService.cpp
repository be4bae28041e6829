/*
 * Passes player data, match progress and payments on to the devtodev library and works out its
 * tracking switch. Card values, from callers or from balance changes, meet in UpdateUserProperty,
 * which sends them and then keeps them. The loading step's allowance and the consent changes meet
 * in ApplyTracking, which recomputes the switch from both. The sending methods do not look at that
 * switch themselves.
 */
#include "services/analytics/DevToDevAnalyticsService.h"

#include <utility>

#include "backend/currency/ICurrencyService.h"
#include "base/text/NumberParser.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "services/analytics/PaymentGate.h"
#include "services/consent/IConsentService.h"

namespace Game {

namespace {

using Halvoran::Consent::ConsentStatus;
using Halvoran::Consent::ConsentType;

}  // namespace

DevToDevAnalyticsService::DevToDevAnalyticsService(Environment environment) : environment_(std::move(environment)) {}

DevToDevAnalyticsService::~DevToDevAnalyticsService() = default;

void DevToDevAnalyticsService::OnInitialize() {
    if (environment_.currencyService)
        currencyChanged_ = environment_.currencyService->OnCurrencyChanged().Subscribe(
            [this](const std::string& key, std::int64_t count) { OnCurrencyChanged(key, count); });
    if (environment_.consentService)
        consentChanged_ = environment_.consentService->ConsentStatusChanged().Subscribe(
            [this](ConsentType type, ConsentStatus) {
                // The status in the event is not used: ApplyTracking asks the consent service
                // again, so the service must already hold the new status when it raises the event.
                if (type == ConsentType::Analytics) OnConsentStatusChanged();
            });
}

void DevToDevAnalyticsService::OnDeinitialize() {
    // The handlers capture this and end here. trackingAllowed_, the card and the event records
    // stay, so a later OnInitialize on the same object goes on with them.
    currencyChanged_.Reset();
    consentChanged_.Reset();
}

void DevToDevAnalyticsService::OnCurrencyChanged(const std::string& currencyKey, std::int64_t count) {
    if (currencyKey == "SC")
        UpdateUserProperty(softCurrencyCountUserDataKey, count);
    else if (currencyKey == "HC")
        UpdateUserProperty(hardCurrencyCountUserDataKey, count);
}

void DevToDevAnalyticsService::UpdateUserProperty(const std::string& key, UserPropertyValue value) {
    // The visitor picks the library call by the type held. A flag becomes text for the library
    // alone; userProperties_ keeps it as a bool.
    std::visit(
        [&key](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                DevToDev::Analytics::UserCard::Set(key, std::string(v ? "True" : "False"));
            else
                DevToDev::Analytics::UserCard::Set(key, v);
        },
        value);
    // Moved only after the visit, which still reads value; the other way round a text could reach
    // the library emptied.
    userProperties_.Set(key, std::move(value));
}

void DevToDevAnalyticsService::InitializeUserPropertiesWithDefaultValues() {
    // These calls overwrite what the card holds, so run after a balance change they put the
    // balance back to 0 until the next change.
    UpdateUserProperty(playedMatchesTourUserDataKey, 0);
    UpdateUserProperty(softCurrencyCountUserDataKey, 0);
    UpdateUserProperty(hardCurrencyCountUserDataKey, 0);
    UpdateUserProperty(skipTutorialUserDataKey, false);
}

void DevToDevAnalyticsService::UpdateUserId(const std::string& playerId) {
    if (playerId.empty()) return;
    DevToDev::Analytics::SetUserId(playerId);
}

void DevToDevAnalyticsService::UpdateUserName(const std::string& userName) {
    DevToDev::Analytics::UserCard::SetName(userName);
}

void DevToDevAnalyticsService::UpdateCheaterStatus(bool isCheater) { DevToDev::Analytics::UserCard::SetCheater(isCheater); }

void DevToDevAnalyticsService::UpdateTutorial(std::int32_t tutorialStep) {
    tutorialStep_ = tutorialStep;
    DevToDev::Analytics::Tutorial(tutorialStep);
}

void DevToDevAnalyticsService::StartProgressionEvent(const std::string& locationId, std::int32_t aiLevel) {
    // Starts and ends are separate entries and are not matched: a match started and won at level 3
    // leaves {id, 3, false, false} and {id, 3, true, true}.
    progressionEvents_.push_back({locationId, aiLevel, false, false});
    DevToDev::Analytics::StartProgressionEvent(locationId, aiLevel);
}

void DevToDevAnalyticsService::EndProgressionEvent(const std::string& locationId, std::int32_t aiLevel, bool isWin) {
    progressionEvents_.push_back({locationId, aiLevel, true, isWin});
    DevToDev::Analytics::EndProgressionEvent(locationId, isWin);
}

void DevToDevAnalyticsService::RealPayment(const std::string& paymentId, double inAppPrice,
                                           const std::string& inAppName, const std::string& inAppCurrencyISOCode) {
    if (!PaymentEventsAllowed(environment_.config)) return;
    DevToDev::Analytics::RealCurrencyPayment(paymentId, inAppPrice, inAppName, inAppCurrencyISOCode);
}

void DevToDevAnalyticsService::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                                      std::int32_t purchaseAmount, std::int32_t purchasePrice,
                                                      const std::string& purchaseCurrency) {
    DevToDev::Analytics::VirtualCurrencyPayment(purchaseId, purchaseType, purchaseAmount,
                                                {{purchaseCurrency, purchasePrice}});
}

void DevToDevAnalyticsService::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                                      std::int32_t purchaseAmount,
                                                      const std::map<std::string, std::int32_t>& resources) {
    DevToDev::Analytics::VirtualCurrencyPayment(purchaseId, purchaseType, purchaseAmount, resources);
}

bool DevToDevAnalyticsService::IsAnalyticsDenied() const {
    // The null test comes first and guards the call after it. Unknown is not Denied, so an
    // undecided player does not block tracking here.
    return environment_.consentService &&
           environment_.consentService->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Denied;
}

void DevToDevAnalyticsService::UpdateTrackingAvailability(bool isAllowed) {
    trackingAllowed_ = isAllowed;
    ApplyTracking();
}

// trackingAllowed_ in the condition asks whether a value is present, not whether it is true: a
// stored false also leads to ApplyTracking, which then sends false.
void DevToDevAnalyticsService::OnConsentStatusChanged() {
    // Before the loading step has spoken only a withdrawal acts: it may come first.
    if (trackingAllowed_ || IsAnalyticsDenied()) ApplyTracking();
}

void DevToDevAnalyticsService::ApplyTracking() {
    // An allowance of true with Denied gives false, and true again once the status is Granted.
    // With no allowance yet the result is false whatever the consent.
    DevToDev::Analytics::SetTrackingAvailability(trackingAllowed_.value_or(false) && !IsAnalyticsDenied());
}

void DevToDevAnalyticsService::FacebookConnect() { DevToDev::Analytics::SocialNetworkConnect("facebook"); }

float DevToDevAnalyticsService::GetIapPrice(float originalBaseCost, const std::string& sdkBaseCost) {
    float price = 0;
    // With an original of 2.99, "4.99" gives 4.99, while "0" reads as a number but is not above 0
    // and gives 2.99.
    if (Halvoran::Text::TryParseSingle(sdkBaseCost, price, Halvoran::Text::NumberStyles::Any) && price > 0) return price;
    return originalBaseCost;
}

}  // namespace Game
