/*
 * Runs the AppsFlyer client from its start to the attribution result and passes store purchases on
 * to the conversion reporter. Initialize configures the client, starts it and then starts a timer;
 * a client callback or that timer sets hasConversionData_ and raises the received event. The
 * consent flag gates the customer user id, the additional data and the in-app events, and a grant
 * after the start sends the first two. The purchase subscription follows the framework: it is made
 * when the purchases service is there, dropped when the framework deinitializes and made again at
 * its next start.
 */
#include "ads/attribution/AppsFlyerProvider.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "ads/QLSDK.h"
#include "ads/QLSDKVersion.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/android/JavaRuntime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/purchases/IProduct.h"

namespace Tarvosk::Quillora {

namespace {

// The module rows of QLCoreModules whose versions go into the additional data.
constexpr std::string_view InAppPurchasesModule = "QLInAppPurchase";
constexpr std::string_view GooglePlayPurchasesModule = "QLInAppPurchaseGooglePlay";
constexpr std::string_view CrossPromoModule = "QLCrossPromo";
constexpr std::string_view ZompConnectorModule = "QLZompConnector";
constexpr std::string_view AdvertisementsModule = "QLAdvertisements";

std::string UpperAscii(std::string text) {
    // toupper is undefined for negative values other than EOF, so the lambda takes each character
    // as unsigned char before the call.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The pointer leads into the map and holds only while that entry lives. Null tells a missing key
// from one with an empty value.
const std::string* Find(const ConversionDataDictionary& data, const std::string& key) {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

}  // namespace

// The entries are callables rather than stored values, so a service that appears after
// construction is found at the next call. The two event entries spell out a reference return type,
// because a lambda would otherwise deduce a return by value and the subscriptions would not reach
// the framework's own event.
AppsFlyerProvider::Environment AppsFlyerProvider::ProgramEnvironment() {
    return {
        .firebaseService = [] { return Core::GetService<Halvoran::Firebase::IFirebaseService>(); },
        .purchasesService = [] { return Core::GetService<Halvoran::InAppPurchases::IInAppPurchasesService>(); },
        .isCoreInitialized = [] { return Core::IsInitialized(); },
        .coreInitializationSucceeded = []() -> Halvoran::Event<>& { return Core::InitializationSucceeded(); },
        .coreWillDeinitialize = []() -> Halvoran::Event<>& { return Core::WillDeinitialize(); },
        .getParameter = [](std::string_view key) { return QLSDK::GetParameter(key); },
        .setPreferenceString = [](std::string_view key,
                                  std::string_view value) { Engine::PlayerPrefs::SetString(key, value); },
        .javaClassExists = [](std::string_view className) {
            return Android::JavaRuntime::FindClass(className) != nullptr;
        },
        // The mediation provider is built in as the SDK's component rather than as a registered
        // type, so the component's class name counts too.
        .applicationHasType = [](std::string_view typeName) {
            const auto& provider = QLSDK::Components().mediationProvider;
            // A component named "IronSourceProvider" gives "Tarvosk.Quillora.IronSourceProvider",
            // which equals MediationProviderTypeName. Other names fall through to the type lookup.
            if (provider && "Tarvosk.Quillora." + provider.name == typeName) return true;
            return Halvoran::Utility::ReflectionUtility::GetType(typeName) != nullptr;
        },
        .moduleVersion = [](std::string_view module) { return QLCoreModules::ModuleVersion(module); },
        // The mediation library stand-in names no plug-in version of its own.
        .mediationPluginVersion = [] { return std::string(); },
        .conversionReporter = [] { return ConversionReporter::Instance(); },
    };
}

AppsFlyerProvider::AppsFlyerProvider() : AppsFlyerProvider(ProgramEnvironment()) {}

AppsFlyerProvider::AppsFlyerProvider(Environment environment) : environment_(std::move(environment)) {}

AppsFlyerProvider::~AppsFlyerProvider() = default;

// Hands the client a listener that does not keep the provider alive. The aliasing shared_ptr
// shares ownership with the whole object but points at its Listener base, so the weak pointer
// expires together with the provider. When no shared_ptr owns the object, the result is an empty
// weak pointer.
template <typename Listener>
std::weak_ptr<Listener> AppsFlyerProvider::WeakSelf() {
    const auto owner = weak_from_this().lock();
    if (!owner) return {};
    return std::shared_ptr<Listener>(owner, static_cast<Listener*>(this));
}

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey) {
    Engine::Debug::Log("START APPS FLYER INITIALIZE ");
    Attribution::AppsFlyer::Initialize(devKey, appId, WeakSelf<Attribution::IConversionDataListener>());
    // The user id and the purchase connector are set up before Start, so that the first session
    // the client reports can already carry the id. Without consent the id is skipped here, and
    // SetHasGdprConsent applies it later.
    ApplyCustomerUserId();
    StartPurchaseConnector();
    Attribution::AppsFlyer::Start();
    Attribution::AdRevenue::Start();
    // From here on a newly granted consent sends the held-back data itself. Before this point it
    // only sets the flag, which the calls above and below read on their own.
    started_ = true;
    StartRoutine(ConversionTimeout());
    // If the framework is already running, its success event may have passed, so the data goes out
    // now. The subscription below covers later starts.
    if (environment_.isCoreInitialized()) SendAdditionalData();
    coreInitializedSubscription_ = environment_.coreInitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
    coreDeinitializeSubscription_ = environment_.coreWillDeinitialize().Subscribe([this] { UnbindPurchaseHandler(); });
    // Does nothing while the purchases service is absent; OnCoreInitialized tries again.
    BindPurchaseHandler();
    Engine::Debug::Log("END APPS FLYER INITIALIZE ");
}

void AppsFlyerProvider::SetHasGdprConsent(bool consent) {
    // Only the change from false to true counts as a grant, so repeating true sends nothing twice.
    // A change to false just clears the flag, which stops later sends.
    const bool granted = consent && !hasGdprConsent_;
    hasGdprConsent_ = consent;
    // What the start held back goes out once the player agrees; the additional data is sent
    // with every framework start anyway, so only a running framework needs it now.
    if (!granted || !started_) return;
    ApplyCustomerUserId();
    if (environment_.isCoreInitialized()) SendAdditionalData();
}

// Uses the Firebase app instance id as the customer user id, which lets the records of both
// services be matched. It leaves the client untouched without consent, without the Firebase
// service or while the id is empty.
void AppsFlyerProvider::ApplyCustomerUserId() {
    if (!hasGdprConsent_) return;
    const auto firebase = environment_.firebaseService();
    if (!firebase) return;
    const std::string instanceId = firebase->AppInstanceId();
    if (!instanceId.empty()) Attribution::AppsFlyer::SetCustomerUserId(instanceId);
}

void AppsFlyerProvider::StartPurchaseConnector() {
    // The billing class is looked up before the connector is touched, since an application without
    // the Google Play billing library lacks it. Only the automatic revenue logging is lost then;
    // Initialize carries on with the rest.
    if (!environment_.javaClassExists(BillingListenerClassName)) {
        Halvoran::Log::Warning(
            "AppsFlyerPurchaseConnector :: BillingClientStateListener Not Exist, tracking In App Purchases will not be "
            "possible.");
        return;
    }
    using Attribution::PurchaseConnector;
    PurchaseConnector::Initialize(PurchaseConnector::Store::Google);
    // Letter case does not matter: "true" and "True" both switch the sandbox on. Other values,
    // such as "1" or an empty string, leave it off.
    PurchaseConnector::SetSandbox(UpperAscii(environment_.getParameter(TestPurchaseParameter)) == "TRUE");
    PurchaseConnector::SetAutoLogPurchaseRevenue(PurchaseConnector::AutoRenewableSubscriptions |
                                                 PurchaseConnector::InAppPurchases);
    // Store, sandbox and logging choices are made before Build, and observing begins only on the
    // built connector.
    PurchaseConnector::Build();
    PurchaseConnector::StartObservingTransactions();
}

// Ends without effect if a result came during the wait. Otherwise it takes the same path as a
// failure reported by the client, so whoever waits for the received event is released after 10
// seconds.
Halvoran::Routine AppsFlyerProvider::ConversionTimeout() {
    co_await Halvoran::WaitForSecondsRealtime(ConversionTimeoutSeconds);
    if (!hasConversionData_) OnConversionDataFail(std::string(TimeoutError));
}

std::map<std::string, std::string> AppsFlyerProvider::BuildAdditionalData() const {
    const auto version = [this](std::string_view module) { return environment_.moduleVersion(module); };
    const std::string iap = version(InAppPurchasesModule);
    // The combined values are positional, and a module that is not listed leaves its place empty
    // without removing the comma. With "1.2.0" for purchases and "1.1.0" for Google Play, iap is
    // "1.2.0,1.2.0,1.1.0"; without the Google Play module it is "1.2.0,1.2.0,". The suffix of
    // qlsdk is "IS" when the mediation provider type is present and "AL" otherwise.
    return {
        {"qlsdk", std::string(QLSDKVersion::Version) + " " +
                      (environment_.applicationHasType(MediationProviderTypeName) ? "IS" : "AL")},
        {"iap", iap + "," + iap + "," + version(GooglePlayPurchasesModule)},
        {"cp", version(CrossPromoModule) + "," + version(ZompConnectorModule)},
        {"ads", version(AdvertisementsModule)},
        {"med", environment_.mediationPluginVersion()},
    };
}

void AppsFlyerProvider::SendAdditionalData() {
    if (!hasGdprConsent_) return;
    // A standard exception raised while building or handing over the data is logged and goes no
    // further, so Initialize and the framework's event still complete.
    try {
        Attribution::AppsFlyer::SetAdditionalData(BuildAdditionalData());
    } catch (const std::exception& error) {
        Halvoran::Log::Error("AppsFlyerProvider :: SendAdditionalData Problem with ");
        // This program's exceptions carry no stack trace; its place stays empty.
        Halvoran::Log::ErrorFormat("Error while sending AppsFlyer Additional Metadata.\n{0}\n{1}", error.what(), "");
    }
}

// Runs at framework starts after Initialize. The purchase handler is bound again because
// UnbindPurchaseHandler dropped it at the preceding deinitialization; if it is still bound, the
// second call changes nothing.
void AppsFlyerProvider::OnCoreInitialized() {
    SendAdditionalData();
    BindPurchaseHandler();
}

// Initialize and OnCoreInitialized both come here, and the flag keeps one purchase from being
// reported through two subscriptions. It is set only after subscribing, so a missing service
// leaves the way open for a later attempt.
void AppsFlyerProvider::BindPurchaseHandler() {
    if (coreIapEventsBound_) return;
    const auto purchases = environment_.purchasesService();
    if (!purchases) return;
    purchaseSubscription_ = purchases->PurchaseUpdated().Subscribe(
        [this](const std::shared_ptr<Halvoran::InAppPurchases::IPurchase>& purchase) { OnPurchaseUpdated(purchase); });
    coreIapEventsBound_ = true;
}

void AppsFlyerProvider::UnbindPurchaseHandler() {
    // Assigning an empty subscription ends the old one. Clearing the flag with it lets the next
    // framework start bind to the service that exists then.
    purchaseSubscription_ = {};
    coreIapEventsBound_ = false;
}

void AppsFlyerProvider::OnPurchaseUpdated(const std::shared_ptr<Halvoran::InAppPurchases::IPurchase>& purchase) {
    using Halvoran::InAppPurchases::ProductType;
    if (!purchase || purchase->State() != Halvoran::InAppPurchases::PurchaseState::Succeeded) return;
    const auto reporter = environment_.conversionReporter();
    if (!reporter) return;
    const auto product = purchase->Product();
    // A purchase without product details counts as an ordinary in-app purchase. The product
    // argument is left empty, as the reporters ignore it.
    if (product && product->Type() == ProductType::Subscription) reporter->SubscriptionPurchased({});
    else reporter->IapPurchased({});
}

void AppsFlyerProvider::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    if (!hasGdprConsent_) return;
    Attribution::AppsFlyer::LogEvent(eventName, values);
}

void AppsFlyerProvider::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                              const std::map<std::string, std::string>& parameters) {
    Attribution::AppsFlyer::AttributeAndOpenStore(appId, campaign, parameters,
                                                  WeakSelf<Attribution::IUserInviteListener>());
}

void AppsFlyerProvider::SetUninstallToken(const std::string& token) {
    Attribution::AppsFlyer::UpdateUninstallToken(token);
}

void AppsFlyerProvider::SetUserProperty(const std::string& name, const std::string& value) {
    if (const auto firebase = environment_.firebaseService()) firebase->SetUserPropertyString(name, value);
}

// Parsing may throw, and the flag and the event therefore stand after the try block: waiting code
// is released even when the data is unreadable. In that case conversionData_ keeps its earlier
// content, so a subscriber must check it before use.
void AppsFlyerProvider::OnConversionDataSuccess(const std::string& conversionData) {
    try {
        conversionData_ = Attribution::AppsFlyer::ParseCallbackData(conversionData);
        const auto& data = *conversionData_;
        if (const std::string* status = Find(data, "af_status")) {
            const std::string* mediaSource = Find(data, "media_source");
            // Status "Non-organic" with media source "network_a" gives "network_a". Another
            // status, or a missing media source, gives "organic". Without af_status neither the
            // property nor the stored preference is written.
            const std::string adSource = *status == "Non-organic" && mediaSource ? *mediaSource : "organic";
            SetUserProperty("ad_network", adSource);
            environment_.setPreferenceString(AdSourceKey, adSource);
        }
        if (const std::string* campaign = Find(data, "campaign")) SetUserProperty("campaign", *campaign);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("AppsFlyerProvider :: onConversionDataSuccess :: ") + error.what());
    }
    hasConversionData_ = true;
    OnReceivedConversionData();
}

// Serves both the client's failure report and the timeout. Only the Firebase property becomes
// "unknown"; the stored ad source and conversionData_ stay as they were.
void AppsFlyerProvider::OnConversionDataFail(const std::string&) {
    SetUserProperty("ad_network", "unknown");
    hasConversionData_ = true;
    OnReceivedConversionData();
}

// The callers set hasConversionData_ first, so a subscriber that asks HasConversionData during the
// event gets true.
void AppsFlyerProvider::OnReceivedConversionData() { receivedConversionData_.Invoke(); }

void AppsFlyerProvider::OnAppOpenAttribution(const std::string& attributionData) {
    Halvoran::Log::InfoFormat("AppsFlyerProvider :: onAppOpenAttribution :: {0}", attributionData);
}

void AppsFlyerProvider::OnAppOpenAttributionFailure(const std::string& error) {
    Halvoran::Log::InfoFormat("AppsFlyerProvider :: onAppOpenAttributionFailure :: {0}", error);
}

void AppsFlyerProvider::OnInviteLinkGenerated(const std::string& link) {
    Halvoran::Log::InfoFormat("AppsFlyerProvider :: onInviteLinkGenerated :: {0}", link);
}

void AppsFlyerProvider::OnInviteLinkGeneratedFailure(const std::string& error) {
    Halvoran::Log::InfoFormat("AppsFlyerProvider :: onInviteLinkGeneratedFailure :: {0}", error);
}

void AppsFlyerProvider::OnOpenStoreLinkGenerated(const std::string& link) {
    Halvoran::Log::InfoFormat("AppsFlyerProvider :: onOpenStoreLinkGenerated :: {0}", link);
}

void AppsFlyerProvider::OnDestroy() {
    // The subscribed lambdas hold a plain this pointer, so the subscriptions are released here,
    // before the base class finishes its own teardown.
    coreInitializedSubscription_ = {};
    coreDeinitializeSubscription_ = {};
    UnbindPurchaseHandler();
    RoutineBehaviour::OnDestroy();
}

}  // namespace Tarvosk::Quillora
