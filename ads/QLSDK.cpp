/*
 * Runs the SDK's single entry object and the static calls the game makes through it, with the
 * shared state in one process-wide SdkState. StartQLSDK makes the object; StartUp reads the
 * configuration, makes the mechanisms and hooks up to the framework. CheckProviders then runs at
 * framework initialization, on consent changes and after Facebook's start, making the attribution
 * provider first and asking for the ad provider once that exists. RequestAdsProvider, WaitRoutine
 * and StartAdsProvider carry the ad start through its waits. News from mechanisms and provider
 * returns through subscriptions to the events in SdkState. After destruction Instance answers none
 * until ResetForTests.
 */
#include "ads/QLSDK.h"

#include <cctype>
#include <exception>
#include <utility>
#include <vector>

#include "ads/PropertyList.h"
#include "ads/QLSDKVersion.h"
#include "ads/mechanisms/BannerMechanism.h"
#include "ads/mechanisms/InterstitialMechanism.h"
#include "ads/mechanisms/RewardedMechanism.h"
#include "framework/Core.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/facebook/FacebookClient.h"
#include "services/analytics/firebase/IFirebaseCrashlyticsService.h"
#include "services/consent/IConsentService.h"
#include "signin/IGameServicesService.h"
#include "base/text/NumberParser.h"

namespace Tarvosk::Quillora {

using Halvoran::Log;
using Halvoran::Consent::ConsentStatus;
using Halvoran::Consent::ConsentType;

namespace {

// The process's SDK: one entry object at most, never a second after it was destroyed.
struct SdkState {
    Engine::Ref<QLSDK> instance;
    bool wasDestroyed = false;
    // Set by StartAdsProvider before it makes the provider, and the guard that keeps that method
    // from running its start twice. It therefore also reads true when the build has no mediation
    // provider.
    bool initializationComplete = false;
    // Filled from outside through Components(). An empty entry means the build lacks that part,
    // and the code that would make it skips it. The mechanisms and the analytics tracker are read
    // in StartUp, so they must be set before the entry object starts.
    QLSDKComponents components;
    QLSDKEnvironment environment;

    Halvoran::Event<> videoSuccess, videoFail, videoCancel, videoDisplay, videoClick;
    Halvoran::Event<> interstitialClose, interstitialDisplay, interstitialClick, interstitialFail;
    Halvoran::Event<> initializationStart, bannerDisplay, backFromBackground;
    Halvoran::Event<const ConversionDataDictionary&> receivedConversionData;
    Halvoran::Event<> loginInGCSuccessfull, loginInGCFail, loggedOutGC, fbInitComplete;
};

// Each entry looks its service up at the moment of the call and keeps nothing, so a service that
// appears late or is replaced by a framework restart is found the next time it is asked for.
QLSDKEnvironment FrameworkEnvironment() {
    return QLSDKEnvironment{
        .consentService = [] { return Core::GetService<Halvoran::Consent::IConsentService>(); },
        .remoteConfig = [] { return Core::GetService<Halvoran::Firebase::IFirebaseRemoteConfigService>(); },
        .crashlytics = [] { return Core::GetService<Halvoran::Firebase::IFirebaseCrashlyticsService>(); },
        .gameServices = [] { return Core::GetService<Halvoran::GameServices::IGameServicesService>(); },
        .isCoreInitialized = [] { return Core::IsInitialized(); },
        .coreInitializationSucceeded = []() -> Halvoran::Event<>& { return Core::InitializationSucceeded(); },
        .coreWillDeinitialize = []() -> Halvoran::Event<>& { return Core::WillDeinitialize(); },
    };
}

// Used both for the first state and for ResetForTests, so either way the state begins with the
// framework's lookups in place.
SdkState FreshState() {
    SdkState state;
    state.environment = FrameworkEnvironment();
    return state;
}

SdkState& Sdk() {
    // Made on the first call rather than at program start, so other static objects may use the SDK
    // without depending on initialization order.
    static SdkState state = FreshState();
    return state;
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char may hold for bytes above 127.
std::string UpperInvariant(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads the built-in configuration only, never the remote one. A boolean true in the property list
// arrives as "True", becomes "TRUE" and counts; a missing key reads as empty text and is false.
bool IsTrueFlag(std::string_view key) { return UpperInvariant(QLSDK::GetLocalParameter(key)) == "TRUE"; }

std::shared_ptr<Halvoran::Consent::IConsentService> ConsentServiceOf() {
    const auto& find = Sdk().environment.consentService;
    return find ? find() : nullptr;
}

std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigService> RemoteConfigOf() {
    const auto& find = Sdk().environment.remoteConfig;
    return find ? find() : nullptr;
}

std::shared_ptr<Halvoran::GameServices::IGameServicesService> GameCenter() {
    const auto& find = Sdk().environment.gameServices;
    return find ? find() : nullptr;
}

// The ad calls go on either way; an undecided privacy policy or advertising identifier means the
// consent configuration does not ask for them.
void CheckConsent() {
    if (Sdk().wasDestroyed) return;
    const auto consent = ConsentServiceOf();
    if (!consent) return;
    if (consent->GetConsentStatus(ConsentType::PrivacyPolicy) == ConsentStatus::Unknown ||
        consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Unknown) {
        Log::Warning(std::string(QLSDK::UndefinedConsentMessage));
    }
}

// Names the two final answers rather than excluding Unknown, so a status that is neither Granted
// nor Denied still counts as undecided.
bool IsDecided(ConsentStatus status) { return status == ConsentStatus::Granted || status == ConsentStatus::Denied; }

}  // namespace

// Every subscription the entry object holds; each ends with the object.
struct QLSDK::Subscriptions {
    Halvoran::ScopedSubscription coreInitialized;
    Halvoran::ScopedSubscription coreWillDeinitialize;
    Halvoran::ScopedSubscription loginSucceeded;
    Halvoran::ScopedSubscription loginFailed;
    Halvoran::ScopedSubscription consentChanged;
    Halvoran::ScopedSubscription remoteConfigInitialized;
    Halvoran::ScopedSubscription testerRemoteSucceeded;
    Halvoran::ScopedSubscription testerRemoteFailed;
    // These two hold back the ad start until the remote configuration answers. They are separate
    // from the tester pair above because each pair is dropped by its own handler.
    Halvoran::ScopedSubscription adsRemoteSucceeded;
    Halvoran::ScopedSubscription adsRemoteFailed;
    Halvoran::ScopedSubscription conversionData;
    // Held while WaitRoutine has handed the ad start over to the attribution result;
    // StartAdsProvider drops it.
    Halvoran::ScopedSubscription conversionWait;
    Halvoran::ScopedSubscription bannerShow;
    Halvoran::ScopedSubscription bannerMechanismShown;
    std::vector<Halvoran::ScopedSubscription> mechanisms;
};

QLSDK::QLSDK() : subscriptions_(std::make_unique<Subscriptions>()) {}

// Defined here and not in the header because the unique_ptr can only destroy Subscriptions where
// that type is complete.
QLSDK::~QLSDK() = default;

// --- Start-up ---------------------------------------------------------------------------------

void QLSDK::StartQLSDK() {
    SdkState& sdk = Sdk();
    if (sdk.wasDestroyed || sdk.instance) return;
    const auto object = Engine::GameObject::Create(std::string(ObjectName));
    const auto sdkComponent = object->AddComponent<QLSDK>();
    // The instance must be stored before StartUp runs: StartUp reads parameters through
    // GetLocalParameter, which calls Instance(), and an empty instance there would start a second
    // entry object.
    sdk.instance = sdkComponent;
    Engine::Object::DontDestroyOnLoad(object);
    sdkComponent->StartUp();
}

// Makes the entry object on first use, so even a simple parameter query can start the SDK. Callers
// must expect none after destruction.
Engine::Ref<QLSDK> QLSDK::Instance() {
    if (Sdk().wasDestroyed) return nullptr;
    if (!Sdk().instance) StartQLSDK();
    return Sdk().instance;
}

bool QLSDK::InitializationComplete() { return Sdk().initializationComplete; }

QLSDKComponents& QLSDK::Components() { return Sdk().components; }

QLSDKEnvironment& QLSDK::Environment() { return Sdk().environment; }

void QLSDK::ResetForTests() {
    SdkState& sdk = Sdk();
    // The object goes first, because its OnDestroy writes wasDestroyed into the current state.
    // Replacing the state afterwards clears that flag along with the events, components and
    // environment.
    if (sdk.instance) Engine::Object::DestroyImmediate(&sdk.instance->GetGameObject());
    sdk = FreshState();
}

void QLSDK::StartUp() {
    // The configuration: without it the providers, which need its keys, never start.
    if (const auto asset = Engine::Resources::LoadTextAsset(ConfigurationResource)) {
        std::string error;
        configuration_ = PropertyList::ParseDictionary(asset->Text(), &error);
        if (!configuration_) Log::ErrorFormat("QLSDK :: LoadConfiguration :: {0} :: {1}", ConfigurationResource, error);
    } else {
        Log::ErrorFormat("QLSDK :: LoadConfiguration :: {0} :: the resource is missing", ConfigurationResource);
    }

    QLSDKComponents& parts = Sdk().components;
    // Called with false as well as true, and only after the configuration is loaded, since the
    // flag comes from there.
    if (parts.conversionReporter) parts.conversionReporter(UpperInvariant(GetLocalParameter("QL_MidCore")) == "TRUE");
    CreateMechanisms();

    // A missing key reads as 1, so the first run finds 1, marks the session as first and stores 0;
    // later runs find 0. WaitConditionHolds uses the mark to limit the timed wait to the first
    // session.
    if (Engine::PlayerPrefs::GetInt(FirstSessionKey, 1) == 1) {
        isFirstSession_ = true;
        Engine::PlayerPrefs::SetInt(FirstSessionKey, 0);
        Engine::PlayerPrefs::Save();
    }
    if (Engine::PlayerPrefs::GetInt(NoAdsKey, 0) == 1) noAds_ = true;

    // Optional parts that nothing here refers to again, so they are added to a child object and no
    // handle is kept.
    for (const auto* part : {&parts.whitelistMechanism, &parts.deviceRegionMechanism}) {
        if (!*part) continue;
        if (const auto child = CreateChild(part->name)) part->add(*child);
    }
    if (parts.analyticsTracker) {
        if (const auto child = CreateChild(parts.analyticsTracker.name)) {
            analyticsTracker_ = parts.analyticsTracker.add(*child);
        }
    }

    // Only the handlers present now are forwarded: the events are copied as they stand.
    if (const auto gameServices = GameCenter()) {
        subscriptions_->loginSucceeded =
            gameServices->LogInSuccessful().Subscribe([handlers = Sdk().loginInGCSuccessfull] { handlers.Invoke(); });
        subscriptions_->loginFailed =
            gameServices->LogInFailed().Subscribe([handlers = Sdk().loginInGCFail] { handlers.Invoke(); });
    }

    const QLSDKEnvironment& environment = Sdk().environment;
    // If the framework is already up, its success event may not come again, so the work is done at
    // once. The subscription is still made, so that a framework restart runs OnCoreInitialization
    // again.
    if (environment.isCoreInitialized && environment.isCoreInitialized()) OnCoreInitialization();
    if (environment.coreInitializationSucceeded) {
        subscriptions_->coreInitialized =
            environment.coreInitializationSucceeded().Subscribe([this] { OnCoreInitialization(); });
    }
    if (environment.coreWillDeinitialize) {
        subscriptions_->coreWillDeinitialize =
            environment.coreWillDeinitialize().Subscribe([this] { OnCoreDeinitialization(); });
    }
}

// The mechanisms' news reaches the game as the SDK's own events from the start: a cross-promotion
// video may be shown, and so must be paid, before the ad provider exists.
void QLSDK::CreateMechanisms() {
    QLSDKComponents& parts = Sdk().components;
    auto& subscriptions = subscriptions_->mechanisms;
    if (parts.interstitialMechanism) {
        if (const auto child = CreateChild(parts.interstitialMechanism.name)) {
            interstitialMechanism_ = parts.interstitialMechanism.add(*child);
        }
    }
    if (const auto mechanism = interstitialMechanism_) {
        subscriptions.push_back(mechanism->InterstitialCloseEvent().Subscribe([] { Sdk().interstitialClose.Invoke(); }));
        subscriptions.push_back(mechanism->InterstitialDisplayEvent().Subscribe([this](const std::string& placement) {
            if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::interstitial, placement);
            Sdk().interstitialDisplay.Invoke();
        }));
        subscriptions.push_back(mechanism->InterstitialClickEvent().Subscribe([] { Sdk().interstitialClick.Invoke(); }));
        subscriptions.push_back(mechanism->InterstitialFailEvent().Subscribe([] { Sdk().interstitialFail.Invoke(); }));
        // Initialize comes after the subscriptions, so an event the mechanism raises while
        // starting already has its listeners.
        mechanism->Initialize();
    } else {
        Log::Warning("QLSDK :: CreateMechanisms :: no interstitial mechanism in this build");
    }

    if (parts.rewardedMechanism) {
        if (const auto child = CreateChild(parts.rewardedMechanism.name)) {
            rewardedMechanism_ = parts.rewardedMechanism.add(*child);
        }
    }
    if (const auto mechanism = rewardedMechanism_) {
        subscriptions.push_back(mechanism->VideoCachedSuccessfulEvent().Subscribe([this] {
            if (analyticsTracker_) analyticsTracker_->TrackFill(AdType::rewarded);
        }));
        subscriptions.push_back(mechanism->VideoCanceledEvent().Subscribe([this] {
            Sdk().videoCancel.Invoke();
            if (analyticsTracker_) analyticsTracker_->TrackFill(AdType::rewarded);
        }));
        subscriptions.push_back(mechanism->VideoClickEvent().Subscribe([] { Sdk().videoClick.Invoke(); }));
        subscriptions.push_back(mechanism->VideoSuccessEvent().Subscribe([] { Sdk().videoSuccess.Invoke(); }));
        subscriptions.push_back(mechanism->VideoFailEvent().Subscribe([this](const std::string& placement) {
            if (analyticsTracker_) analyticsTracker_->TrackAdFail(AdType::rewarded, placement);
            Sdk().videoFail.Invoke();
        }));
        subscriptions.push_back(mechanism->VideoDisplayEvent().Subscribe([this](const std::string& placement) {
            if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::rewarded, placement);
            Sdk().videoDisplay.Invoke();
        }));
        mechanism->Initialize();
    } else {
        Log::Warning("QLSDK :: CreateMechanisms :: no rewarded mechanism in this build");
    }
}

// Runs on every CheckProviders pass, but makes at most one attempt. The flag is set before the
// build is checked, so a missing or failed banner mechanism is logged once and not tried again. An
// instance that already exists is left as it is and is not subscribed to here.
void QLSDK::CreateBannerMechanism() {
    if (bannerMechanismTried_ || BannerMechanism::Instance()) return;
    bannerMechanismTried_ = true;
    const QLSDKComponentType<BannerMechanism>& type = Sdk().components.bannerMechanism;
    if (!type) {
        Log::Warning("QLSDK :: CreateBannerMechanism :: no banner mechanism in this build");
        return;
    }
    const auto child = CreateChild(type.name);
    const auto banner = type.add(*child);
    if (!banner) {
        Log::ErrorFormat("QLSDK :: CreateBannerMechanism :: {0} could not be made", type.name);
        // Without its component the child object has no use, so it is not left under the entry
        // object.
        Engine::Object::Destroy(child);
        return;
    }
    // The game's banner event has two sources: this one and the provider's BannerShowEvent in
    // StartAdsProvider. Only the provider's one is reported to the analytics.
    subscriptions_->bannerMechanismShown = banner->BannerShown().Subscribe([] { Sdk().bannerDisplay.Invoke(); });
}

bool QLSDK::IsShowingFullscreenAd() const {
    return (rewardedMechanism_ && rewardedMechanism_->IsShowingAd()) ||
           (interstitialMechanism_ && interstitialMechanism_->IsShowingAd());
}

// Parenting ties the parts to the entry object, and it is also what lets the tester check in
// OnCoreInitialization find an existing child by name.
Engine::Ref<Engine::GameObject> QLSDK::CreateChild(const std::string& name) {
    auto child = Engine::GameObject::Create(name);
    child->GetTransform().SetParent(&GetTransform());
    return child;
}

// May run more than once, as the framework can restart. Each subscription is assigned to its own
// field, which replaces the earlier one, so a second run does not leave two handlers answering the
// same event.
void QLSDK::OnCoreInitialization() {
    Log::Info("QLSDK :: OnCoreInitialization");
    if (const auto consent = ConsentServiceOf()) {
        subscriptions_->consentChanged = consent->ConsentStatusChanged().Subscribe(
            [this](ConsentType type, ConsentStatus status) { OnConsentChanged(type, status); });
    }

    const auto remote = RemoteConfigOf();
    if (remote) {
        const auto fetch = [](Halvoran::Firebase::IFirebaseRemoteConfigService& service) {
            Log::Info("QLSDK :: OnFirebaseRemoteConfigInitializedSuccessfulEvent");
            Log::Info("QLSDK :: FetchRemoteConfig");
            service.FetchRemoteConfig();
        };
        if (remote->IsRemoteConfigInitialized()) {
            Log::Info("QLSDK :: OnCoreInitialization :: IsRemoteConfigInitialized");
            fetch(*remote);
        } else {
            // The handler holds the service weakly, so a subscription to the service's own event
            // does not keep the service alive. It also drops itself on the first call, giving one
            // fetch for each time it is set up.
            std::weak_ptr<Halvoran::Firebase::IFirebaseRemoteConfigService> weak = remote;
            subscriptions_->remoteConfigInitialized =
                remote->FirebaseRemoteConfigInitializedSuccessful().Subscribe([this, weak, fetch] {
                    subscriptions_->remoteConfigInitialized.Reset();
                    if (const auto service = weak.lock()) fetch(*service);
                });
        }
    }

    if (const auto& find = Sdk().environment.crashlytics) {
        if (const auto crashlytics = find()) {
            crashlytics->SetCustomKey("QLSDK Version", std::string(QLSDKVersion::Version));
            for (const auto& [name, value] : QLCoreModules::Modules()) crashlytics->SetCustomKey(name, value);
        }
    }

    CheckProviders();

    if (remote) {
        // Shared by success and failure: whichever comes first drops both subscriptions. The
        // answered flag is set even on failure, because RequestAdsProvider reads it to know that
        // waiting for an answer is pointless.
        const auto finish = [this](bool succeeded) {
            subscriptions_->testerRemoteSucceeded.Reset();
            subscriptions_->testerRemoteFailed.Reset();
            remoteConfigAnswered_ = true;
            // Exact comparison: "true" does not open the tester screen.
            if (!succeeded || GetParameter("TESTER_GUI_ON") != "TRUE") return;
            const QLSDKComponentType<Engine::Component>& tester = Sdk().components.testerGui;
            if (!tester) {
                Log::Warning("QLSDK :: TesterGUI :: no tester screen in this build");
                return;
            }
            // A framework restart fetches again; one tester screen is enough.
            if (GetTransform().Find(tester.name)) return;
            if (const auto child = CreateChild(tester.name)) tester.add(*child);
        };
        subscriptions_->testerRemoteSucceeded = remote->RemoteConfigLoadingSucceeded().Subscribe(
            [finish](const Halvoran::Firebase::RemoteConfigEntries&) { finish(true); });
        subscriptions_->testerRemoteFailed = remote->RemoteConfigLoadingFailed().Subscribe([finish] { finish(false); });
    }
}

// Only the consent subscription ends with the framework. The one for its initialization stays, so
// a later start goes through OnCoreInitialization and subscribes to consent again.
void QLSDK::OnCoreDeinitialization() { subscriptions_->consentChanged.Reset(); }

void QLSDK::OnConsentChanged(ConsentType type, ConsentStatus status) {
    // The provider is told every later decision on personalized ads, not only the one it
    // started with.
    if (type == ConsentType::Profiling && adsProvider_) adsProvider_->ChangeConsent(status == ConsentStatus::Granted);
    CheckProviders();
}

// --- Providers ----------------------------------------------------------------------------------

void QLSDK::CheckProviders() {
    // May be called at any time and any number of times: every step has its own guard and does
    // only what has become possible since the last pass. Without a configuration nothing starts,
    // as the providers take their ids and keys from it.
    if (!configuration_) return;
    const auto consent = ConsentServiceOf();
    const auto status = [&consent](ConsentType type) {
        return consent ? consent->GetConsentStatus(type) : ConsentStatus::Unknown;
    };
    // Holds back attribution and ads until the advertising identifier is decided, if the SDK is
    // told to wait for it. With waiting on and the status Unknown, the gate is !true || false, so
    // closed; a change to Denied opens it just as Granted does. With waiting off it is open from
    // the start. Facebook and the banner mechanism do not depend on it.
    const bool attGateOpen = !shouldWaitForAttPopup_ || IsDecided(status(ConsentType::AdvertisingIdentifier));

    // A denied analytics consent also creates the provider, which is then told so by
    // SetHasGdprConsent. Only an undecided one holds it back.
    if (consent && IsDecided(status(ConsentType::Analytics)) && !appsFlyer_ && attGateOpen) CreateAttributionProvider();

    CreateBannerMechanism();

    // Needs the attribution provider made above, so a build without one does not get this far. The
    // banner mechanism has been made by now, so StartAdsProvider can hand it the ad provider.
    if (!adsInitialized_ && appsFlyer_ && attGateOpen) RequestAdsProvider();

    auto& facebook = Facebook::FacebookClient::Instance();
    if (!isFbInitStarted_ && !facebook.IsInitialized()) InitializeFacebook();
    // Repeated on each pass, which is how a later consent change reaches Facebook.
    if (consent && facebook.IsInitialized()) ApplyFacebookConsent();

    if (analyticsTracker_) analyticsTracker_->TrackNoTablet();
}

void QLSDK::CreateAttributionProvider() {
    const QLSDKComponentType<IAttributionProvider>& type = Sdk().components.attributionProvider;
    if (!type) {
        Log::Warning("QLSDK :: CreateAppsFlyer :: no attribution provider in this build");
        return;
    }
    const auto child = CreateChild(type.name);
    appsFlyer_ = type.add(*child);
    if (!appsFlyer_) {
        Log::ErrorFormat("QLSDK :: CreateAppsFlyer :: {0} could not be made", type.name);
        Engine::Object::Destroy(child);
        return;
    }
    // The event also comes for a failure or a timeout, when there is no data; the game's event is
    // raised only with a real result. The subscription precedes Initialize so that an early result
    // is not missed.
    subscriptions_->conversionData = appsFlyer_->ReceivedConversionData().Subscribe([this] {
        if (!appsFlyer_) return;
        if (const auto& data = appsFlyer_->ConversionData()) Sdk().receivedConversionData.Invoke(*data);
    });
    const auto consent = ConsentServiceOf();
    // The consent has to be in place before Initialize starts the client, as it decides what the
    // client may send.
    appsFlyer_->SetHasGdprConsent(consent && consent->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Granted);
    appsFlyer_->Initialize(GetLocalParameter("AppsFlyer_appId"), GetLocalParameter("AppsFlyer_devKey"));
}

// Decides whether the ad start must first wait for the remote configuration. It does so only if
// the local flag asks for it, a service exists, and that service has neither loaded nor answered;
// otherwise the wait routine starts at once.
void QLSDK::RequestAdsProvider() {
    const auto remote = RemoteConfigOf();
    // A fetch that has answered already counts, also when the configuration it brought is empty
    // (which the remote configuration does not count as loaded): no second answer would come.
    if (IsTrueFlag("initialize_after_remote_config") && remote && !remote->IsRemoteConfigLoaded() &&
        !remoteConfigAnswered_) {
        // Whichever answer comes first starts the wait; a second check while waiting replaces
        // these subscriptions rather than adding to them.
        const auto answered = [this] {
            subscriptions_->adsRemoteSucceeded.Reset();
            subscriptions_->adsRemoteFailed.Reset();
            StartWaitRoutine();
        };
        subscriptions_->adsRemoteSucceeded = remote->RemoteConfigLoadingSucceeded().Subscribe(
            [answered](const Halvoran::Firebase::RemoteConfigEntries&) { answered(); });
        subscriptions_->adsRemoteFailed = remote->RemoteConfigLoadingFailed().Subscribe(answered);
        return;
    }
    StartWaitRoutine();
}

// Several answers or checks can lead here, and only the first may start the routine.
void QLSDK::StartWaitRoutine() {
    if (adsInitialized_) return;
    StartRoutine(WaitRoutine());
}

Halvoran::Routine QLSDK::WaitRoutine() {
    // Means that the start is under way, not that a provider exists. It stops further
    // CheckProviders passes from asking again while the routine waits.
    adsInitialized_ = true;
    co_await Halvoran::NextFrame{};
    float seconds = DefaultDeeplinkWaitSeconds;
    // In a first session with wait_for_deeplink "true" and deeplink_wait_time "2.5", the routine
    // passes one frame and then 2.5 seconds. Attribution data arriving meanwhile does not shorten
    // this wait; it only makes the next one unnecessary.
    if (WaitConditionHolds(seconds)) co_await Halvoran::WaitForSecondsRealtime(seconds);
    // Unlike the timed wait, this applies in every session. The event also comes on failure or
    // timeout, so the ads do not depend on a successful result. If the attribution component is
    // gone, its handle tests false and the start goes ahead.
    if (IsTrueFlag("wait_for_deeplink") && appsFlyer_ && !appsFlyer_->HasConversionData()) {
        subscriptions_->conversionWait = appsFlyer_->ReceivedConversionData().Subscribe([this] { StartAdsProvider(); });
        co_return;
    }
    StartAdsProvider();
}

// Answers whether the timed wait applies and always sets seconds, to the default unless a valid
// time is configured. It reads the configuration directly, so the object need not be looked up
// through Instance().
bool QLSDK::WaitConditionHolds(float& seconds) const {
    seconds = DefaultDeeplinkWaitSeconds;
    if (!isFirstSession_ || !configuration_) return false;
    const std::string* flag = configuration_->Find("wait_for_deeplink");
    if (!flag || UpperInvariant(*flag) != "TRUE") return false;
    const std::string* time = configuration_->Find("deeplink_wait_time");
    // The second spelling is read only if the first key is absent. If the first is present but not
    // a number, the default stands and the second is not tried.
    if (!time) time = configuration_->Find("deepling_wait_time");
    // The property list is ours, written with "." whatever the device's language.
    float parsed = 0.0f;
    // Parsing goes into a separate variable, so a failed parse cannot overwrite the default.
    if (time && Halvoran::Text::TryParseSingle(*time, parsed)) seconds = parsed;
    return true;
}

// The last step of the ad start, reached directly from WaitRoutine or from the attribution event.
// It drops the waiting subscription first, so a later attribution event does not call it again.
void QLSDK::StartAdsProvider() {
    subscriptions_->conversionWait.Reset();
    const auto consent = ConsentServiceOf();
    SdkState& sdk = Sdk();
    if (!consent || sdk.initializationComplete) return;
    sdk.initializationComplete = true;
    // Raised before the provider is made: handlers already see InitializationComplete() as true,
    // but StartCachingInterstitial still does nothing at this point.
    sdk.initializationStart.Invoke();

    const bool manualCaching = IsTrueFlag("manual_interstitial_caching");
    const QLSDKComponentType<IAdsProvider>& type = sdk.components.mediationProvider;
    if (!type) {
        Log::Error("QLSDK :: InitializeAdsProvider :: no ad-mediation provider in this build");
        return;
    }
    const auto child = CreateChild(type.name);
    adsProvider_ = type.add(*child);
    if (!adsProvider_) {
        Log::ErrorFormat("QLSDK :: InitializeAdsProvider :: {0} could not be made", type.name);
        Engine::Object::Destroy(child);
        return;
    }
    adsProvider_->SetConsent(consent->GetConsentStatus(ConsentType::Profiling) == ConsentStatus::Granted);
    // Everything that listens to the provider or uses it is connected before Initialize at the
    // end, so events raised during its start reach the analytics, the game and the mechanisms.
    subscriptions_->bannerShow = adsProvider_->BannerShowEvent().Subscribe([this] {
        if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::banner, "");
        Sdk().bannerDisplay.Invoke();
    });
    if (const auto banner = BannerMechanism::Instance()) banner->SetAdsProvider(adsProvider_);
    if (interstitialMechanism_) interstitialMechanism_->SetAdsProvider(adsProvider_);
    if (rewardedMechanism_) rewardedMechanism_->SetAdsProvider(adsProvider_);
    // The flag is inverted here: "TRUE" for manual caching passes false, and the game then loads
    // interstitials through StartCachingInterstitial.
    adsProvider_->Initialize(!manualCaching);
}

void QLSDK::InitializeFacebook() {
    // Set before Init, so if the completion comes at once, the CheckProviders call inside it does
    // not start Facebook again.
    isFbInitStarted_ = true;
    // The completion may arrive after the entry object is destroyed. The handle then tests false
    // and the check is skipped, while the game's event is still raised.
    const Engine::Ref<QLSDK> self = Engine::Ref<QLSDK>::From(this);
    Facebook::FacebookClient::Instance().Init(GetLocalParameter("Facebook_appId"), [self] {
        Sdk().fbInitComplete.Invoke();
        if (self) self->CheckProviders();
    });
}

// The caller must have checked that the consent service exists and that Facebook is initialized;
// neither is tested again here.
void QLSDK::ApplyFacebookConsent() {
    const auto consent = ConsentServiceOf();
    auto& facebook = Facebook::FacebookClient::Instance();
    // The data processing options are set once, after the privacy policy is granted. The tracking
    // setting below is sent on every pass instead, because the player may change it.
    if (!isFbCcpaSet_ && consent->GetConsentStatus(ConsentType::PrivacyPolicy) == ConsentStatus::Granted) {
        facebook.SetDataProcessingOptions({});
        isFbCcpaSet_ = true;
    }
    const ConsentStatus advertising = consent->GetConsentStatus(ConsentType::AdvertisingIdentifier);
    if (advertising == ConsentStatus::Granted) facebook.SetAdvertiserTrackingEnabled(true);
    // With any other status neither call is made, so Facebook keeps the setting it has.
    if (advertising == ConsentStatus::Denied) facebook.SetAdvertiserTrackingEnabled(false);
}

// --- Lifecycle ----------------------------------------------------------------------------------

void QLSDK::OnDestroy() {
    RoutineBehaviour::OnDestroy();
    // Replacing the set ends every subscription, which matters because many handlers hold a plain
    // pointer to this object. A new empty set rather than null keeps later accesses to its fields
    // valid.
    subscriptions_ = std::make_unique<Subscriptions>();
    SdkState& sdk = Sdk();
    // The handle may already test false while its object is being destroyed, so an empty instance
    // counts as this one. A stray second component, destroyed while the real one lives, does not
    // shut the SDK down.
    if (sdk.instance.Get() == this || !sdk.instance) sdk.wasDestroyed = true;
}

void QLSDK::OnApplicationPause(bool paused) {
    // Raised only on the change from paused to running: true followed by false raises it once, and
    // another false after that raises nothing.
    if (isPaused_ && !paused) Sdk().backFromBackground.Invoke();
    isPaused_ = paused;
}

// --- Parameters and small services ------------------------------------------------------------

std::string QLSDK::GetParameter(std::string_view key) {
    // A remote value wins unless it is empty. With "" remote and "TRUE" local the result is
    // "TRUE", so the remote configuration can change a local value but cannot blank it.
    std::string remote = GetRemoteParameter(key);
    return remote.empty() ? GetLocalParameter(key) : remote;
}

// Goes through Instance() and so can start the SDK. A missing key, a failed configuration and a
// destroyed SDK all give empty text, which callers cannot tell apart.
std::string QLSDK::GetLocalParameter(std::string_view key) {
    const auto sdk = Instance();
    if (!sdk || !sdk->configuration_) return {};
    const std::string* value = sdk->configuration_->Find(key);
    return value ? *value : std::string();
}

// Unlike the local lookup it does not start the entry object, and it gives empty text until the
// remote configuration has loaded.
std::string QLSDK::GetRemoteParameter(std::string_view key) {
    if (Sdk().wasDestroyed) return {};
    const auto remote = RemoteConfigOf();
    if (!remote || !remote->IsRemoteConfigLoaded()) return {};
    const std::string* value = remote->RemoteConfig().Find(key);
    return value ? *value : std::string();
}

std::string QLSDK::GetAppId() { return GetLocalParameter("appId"); }

std::string QLSDK::GetDeviceRegion() {
    if (Sdk().wasDestroyed || !Sdk().components.deviceRegion) return {};
    return Sdk().components.deviceRegion();
}

// Takes effect at once for the running session. Only a permanent switch is stored, and StartUp
// reads it back on the next run; a temporary one ends with the process.
void QLSDK::DisableAds(bool permanent) {
    const auto sdk = Instance();
    if (!sdk) return;
    sdk->noAds_ = true;
    if (permanent) {
        Engine::PlayerPrefs::SetInt(NoAdsKey, 1);
        Engine::PlayerPrefs::Save();
    }
}

void QLSDK::ShowFPSCounter() {
    const auto sdk = Instance();
    if (!sdk || sdk->fpsCounterGO_) return;
    const QLSDKComponentType<Engine::Component>& counter = Sdk().components.fpsCounter;
    if (!counter) {
        Log::Warning("QLSDK :: ShowFPSCounter :: no frame-rate counter in this build");
        return;
    }
    sdk->fpsCounterGO_ = Engine::GameObject::Create(counter.name);
    counter.add(*sdk->fpsCounterGO_);
}

void QLSDK::HideFPSCounter() {
    const auto sdk = Instance();
    if (!sdk || !sdk->fpsCounterGO_) return;
    Engine::Object::Destroy(sdk->fpsCounterGO_);
    // Cleared at once, so the next ShowFPSCounter makes a new counter without depending on when
    // the old object is really removed.
    sdk->fpsCounterGO_ = nullptr;
}

void QLSDK::ShowWifiSettings() {
    if (Sdk().wasDestroyed) return;
    const auto& open = Sdk().components.wifiSettings;
    if (!open) {
        Log::Warning("QLSDK :: ShowWifiSettings :: no Wi-Fi settings on this device");
        return;
    }
    // A device without the settings activity must not take the caller down with it.
    try {
        open();
    } catch (const std::exception& error) {
        Log::ErrorFormat("QLSDK :: ShowWifiSettings :: {0}", error.what());
    }
}

void QLSDK::GameCenterLogIn() {
    if (!Instance()) return;
    if (const auto gameServices = GameCenter()) gameServices->LogIn();
}

void QLSDK::GameCenterLogOut() {}

bool QLSDK::GameCenterIsSignedIn() {
    if (!Instance()) return false;
    const auto gameServices = GameCenter();
    return gameServices && gameServices->IsLoggedIn();
}

// Asks for the advertising identifier at most once per entry object; passing false does nothing.
// The parameter suppresses the question only when it reads "FALSE" in any letter case, and since
// that exit comes before the flag is set, a later call may still ask. A missing parameter lets it
// go on.
void QLSDK::SetReviewMode(bool on) {
    const auto sdk = Instance();
    if (!on || !sdk || sdk->reviewPopupShowed_) return;
    if (UpperInvariant(GetParameter("QLSDK_SHOW_IDFA_POPUP")) == "FALSE") return;
    sdk->reviewPopupShowed_ = true;
    try {
        const auto consent = ConsentServiceOf();
        if (!consent || consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Denied) return;
        // The result is not read here; OnConsentChanged acts on changes of consent.
        consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier).Then([](const auto&) {});
    } catch (const std::exception&) {
        Engine::Debug::LogError("Error while showing popup");
    }
}

// Always gives the caller a task to wait on: without a consent service it is already finished and
// carries an error. Both consents are requested in a single call.
Halvoran::Task<Halvoran::Consent::ConsentViewResult> QLSDK::ShowConsent() {
    using Halvoran::Consent::ConsentViewResult;
    const auto consent = Sdk().wasDestroyed ? nullptr : ConsentServiceOf();
    if (!consent) {
        return Halvoran::Task<ConsentViewResult>::FromResult(ConsentViewResult::FromError("No consent service"));
    }
    return consent->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics);
}

void QLSDK::TrackNoRewardedVideo(const std::string& placement) {
    // Reads the instance directly, so a report never starts the SDK; without an entry object or a
    // tracker it is dropped.
    if (Sdk().wasDestroyed || !Sdk().instance || !Sdk().instance->analyticsTracker_) return;
    Sdk().instance->analyticsTracker_->TrackAdFail(AdType::rewarded, placement);
}

// --- The ad calls ---------------------------------------------------------------------------------
// The pacing and the cross-promotion interleaving belong to the mechanisms; without one a call
// answers false or does nothing.

namespace {

// The entry object, not made here; none after destruction.
QLSDK* LiveSdk() { return Sdk().wasDestroyed ? nullptr : Sdk().instance.Get(); }

}  // namespace

// Uses LiveSdk, as the other ad calls here do, so asking before StartQLSDK answers false and does
// not create the entry object.
bool QLSDK::IsInterstitialReady(const std::string& placement) {
    CheckConsent();
    const QLSDK* sdk = LiveSdk();
    return sdk && sdk->interstitialMechanism_ && sdk->interstitialMechanism_->IsInterstitialReady(placement);
}

bool QLSDK::IsRewardedReady(const std::string& placement, bool withCP) {
    CheckConsent();
    const QLSDK* sdk = LiveSdk();
    return sdk && sdk->rewardedMechanism_ && sdk->rewardedMechanism_->IsRewardedReady(placement, withCP);
}

bool QLSDK::IsRewardedShowed() {
    const QLSDK* sdk = LiveSdk();
    return sdk && sdk->rewardedMechanism_ && sdk->rewardedMechanism_->IsRewardedShowed();
}

void QLSDK::ShowInterstitial(const std::string& placement) {
    CheckConsent();
    const QLSDK* sdk = LiveSdk();
    if (!sdk || sdk->noAds_ || !sdk->interstitialMechanism_) return;
    const auto mechanism = sdk->interstitialMechanism_;
    // The banner is told beforehand, and only if an ad is ready to cover the screen. The mechanism
    // is called either way and handles the case where nothing is ready.
    if (mechanism->IsInterstitialReady(placement)) {
        if (const auto banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    }
    mechanism->ShowInterstitial(placement);
}

// Rewarded videos are the player's choice: they go on with ads switched off.
void QLSDK::ShowRewarded(const std::string& placement) {
    CheckConsent();
    const QLSDK* sdk = LiveSdk();
    if (!sdk || !sdk->rewardedMechanism_) return;
    const auto mechanism = sdk->rewardedMechanism_;
    // Readiness is asked with withCP true here, whereas IsRewardedReady leaves that choice to its
    // caller.
    if (mechanism->IsRewardedReady(placement, true)) {
        if (const auto banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    }
    mechanism->ShowRewarded(placement);
}

void QLSDK::ShowBanner() {
    CheckConsent();
    const QLSDK* sdk = LiveSdk();
    if (!sdk || sdk->noAds_) return;
    if (const auto banner = BannerMechanism::Instance()) banner->ShowBanner();
}

void QLSDK::HideBanner() {
    const QLSDK* sdk = LiveSdk();
    if (!sdk || sdk->noAds_) return;
    if (const auto banner = BannerMechanism::Instance()) banner->HideBanner(true);
}

// For configurations with manual_interstitial_caching on. It does nothing until StartAdsProvider
// has made the provider, so a call made too early is lost and not remembered.
void QLSDK::StartCachingInterstitial() {
    if (Sdk().wasDestroyed || !Sdk().instance) return;
    const QLSDK& sdk = *Sdk().instance;
    if (sdk.noAds_ || !sdk.adsProvider_) return;
    sdk.adsProvider_->StartCachingInterstitial();
}

// --- Events -------------------------------------------------------------------------------------

Halvoran::Event<>& QLSDK::VideoSuccessEvent() { return Sdk().videoSuccess; }
// These events live in SdkState, not in the entry object. The game may subscribe before the SDK
// starts, and doing so does not start it; ResetForTests replaces them, handlers included.
Halvoran::Event<>& QLSDK::VideoFailEvent() { return Sdk().videoFail; }
Halvoran::Event<>& QLSDK::VideoCancelEvent() { return Sdk().videoCancel; }
Halvoran::Event<>& QLSDK::VideoDisplayEvent() { return Sdk().videoDisplay; }
Halvoran::Event<>& QLSDK::VideoClickEvent() { return Sdk().videoClick; }
Halvoran::Event<>& QLSDK::InterstitialCloseEvent() { return Sdk().interstitialClose; }
Halvoran::Event<>& QLSDK::InterstitialDisplayEvent() { return Sdk().interstitialDisplay; }
Halvoran::Event<>& QLSDK::InterstitialClickEvent() { return Sdk().interstitialClick; }
Halvoran::Event<>& QLSDK::InterstitialFailEvent() { return Sdk().interstitialFail; }
Halvoran::Event<>& QLSDK::InitializationStartEvent() { return Sdk().initializationStart; }
// Raised only for a successful attribution result, each time one arrives; failures and timeouts
// are not visible here.
Halvoran::Event<const ConversionDataDictionary&>& QLSDK::ReceivedConversionData() {
    return Sdk().receivedConversionData;
}
Halvoran::Event<>& QLSDK::BannerDisplayEvent() { return Sdk().bannerDisplay; }
Halvoran::Event<>& QLSDK::BackFromBackgroundEvent() { return Sdk().backFromBackground; }
// StartUp forwards a copy of this event and of LoginInGCFailEvent, so handlers for them have to be
// added before the entry object starts.
Halvoran::Event<>& QLSDK::LoginInGCSuccessfullEvent() { return Sdk().loginInGCSuccessfull; }
Halvoran::Event<>& QLSDK::LoginInGCFailEvent() { return Sdk().loginInGCFail; }
Halvoran::Event<>& QLSDK::LoggedOutGC() { return Sdk().loggedOutGC; }
// Comes only when the SDK itself started Facebook. If Facebook was already initialized at the
// first check, InitializeFacebook is skipped and nothing is raised.
Halvoran::Event<>& QLSDK::FbInitComplete() { return Sdk().fbInitComplete; }

}  // namespace Tarvosk::Quillora
