#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ComponentHandle.h"
#include "ads/IAdAnalyticsTracker.h"
#include "ads/IAdsProvider.h"
#include "ads/IAttributionProvider.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/async/Task.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {
class IConsentService;
}
namespace Halvoran::Firebase {
class IFirebaseRemoteConfigService;
class IFirebaseCrashlyticsService;
}  // namespace Halvoran::Firebase
namespace Halvoran::GameServices {
class IGameServicesService;
}

namespace Tarvosk::Quillora {

class RewardedMechanism;
class InterstitialMechanism;
class BannerMechanism;

// How the SDK's entry makes one of its companions: the child object's name and the function that
// adds the component to the child and hands it back as T (none when it could not be made).
template <typename T>
struct QLSDKComponentType {
    std::string name;
    std::function<ComponentHandle<T>(Engine::GameObject& child)> add;

    explicit operator bool() const { return static_cast<bool>(add); }
};

// The parts the SDK's entry creates. The ads area fills them with its own classes
// (RegisterAdsTypes); tests put scripted ones in their place before StartQLSDK. An empty entry
// is not created, with a warning.
struct QLSDKComponents {
    // The ad-mediation provider: "IronSourceProvider".
    QLSDKComponentType<IAdsProvider> mediationProvider;
    // The attribution provider: "AppsFlyerProvider".
    QLSDKComponentType<IAttributionProvider> attributionProvider;
    // "AnalyticsTracker".
    QLSDKComponentType<IAdAnalyticsTracker> analyticsTracker;
    // "RewardedMechanism" and "InterstitialMechanism", made at start-up, and "BannerMechanism",
    // made by the first provider check.
    QLSDKComponentType<RewardedMechanism> rewardedMechanism;
    QLSDKComponentType<InterstitialMechanism> interstitialMechanism;
    QLSDKComponentType<BannerMechanism> bannerMechanism;
    // "WhitelistMechanism", "DeviceRegionMechanism", "TesterGUI", "fpsCounter".
    QLSDKComponentType<Engine::Component> whitelistMechanism;
    QLSDKComponentType<Engine::Component> deviceRegionMechanism;
    QLSDKComponentType<Engine::Component> testerGui;
    QLSDKComponentType<Engine::Component> fpsCounter;
    // Makes the conversion reporter; midCore selects the mid-core variant.
    std::function<void(bool midCore)> conversionReporter;
    // The device's two-letter country code (empty when unknown).
    std::function<std::string()> deviceRegion;
    // Opens the system's Wi-Fi settings.
    std::function<void()> wifiSettings;
};

// Where the SDK's entry finds the framework: the framework's own by default (Core and its
// services); tests put their own in place before StartQLSDK. A service that is absent is none.
struct QLSDKEnvironment {
    std::function<std::shared_ptr<Halvoran::Consent::IConsentService>()> consentService;
    std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigService>()> remoteConfig;
    std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseCrashlyticsService>()> crashlytics;
    std::function<std::shared_ptr<Halvoran::GameServices::IGameServicesService>()> gameServices;
    std::function<bool()> isCoreInitialized;
    std::function<Halvoran::Event<>&()> coreInitializationSucceeded;
    std::function<Halvoran::Event<>&()> coreWillDeinitialize;
};

// The ads SDK's one entry object (the engine object "QLSDK", kept across scene changes) and its
// static facade: start-up, the parameters (a remote value over the built-in property list), the
// ad calls by placement and the ad events. Everything here runs on the main thread; after the
// entry object is destroyed every static call returns at once (false or empty text).
class QLSDK final : public Halvoran::RoutineBehaviour {
public:
    static constexpr std::string_view ObjectName = "QLSDK";
    static constexpr std::string_view ConfigurationResource = "Android/AndroidConfiguration";
    static constexpr std::string_view providerTag = "IS";
    static constexpr std::string_view UndefinedConsentMessage =
        "Consent is undefined! Configure the Consent Config Node.";
    static constexpr std::string_view FirstSessionKey = "QLSDK_FIRST_SESSION";
    static constexpr std::string_view NoAdsKey = "QLSDK_NO_ADS";
    // The wait before the ad provider in the first session when the property list names none.
    static constexpr float DefaultDeeplinkWaitSeconds = 6.0f;

    // --- Start-up and parameters ---

    // Creates the entry object once; nothing once it exists or after its destruction.
    static void StartQLSDK();
    // The entry object, started when needed; none after destruction.
    static Engine::Ref<QLSDK> Instance();
    // The ad provider's initialization has started.
    static bool InitializationComplete();
    // The remote value when it is not empty text, else the property-list value.
    static std::string GetParameter(std::string_view key);
    // The property-list value's text form; empty text when missing. Starts the SDK when needed.
    static std::string GetLocalParameter(std::string_view key);
    // The value in the last fetched remote configuration; empty text before the first fetch.
    static std::string GetRemoteParameter(std::string_view key);
    // The property-list value "appId".
    static std::string GetAppId();
    static std::string GetDeviceRegion();
    // Interstitials and banners off for this run; permanent: for every later run too.
    static void DisableAds(bool permanent);
    static void ShowFPSCounter();
    static void HideFPSCounter();
    static void ShowWifiSettings();
    static void GameCenterLogIn();
    static void GameCenterLogOut();
    static bool GameCenterIsSignedIn();
    // Asks for the advertising-identifier consent once per run when on.
    static void SetReviewMode(bool on);
    // Asks for the privacy-policy and analytics consents together.
    static Halvoran::Task<Halvoran::Consent::ConsentViewResult> ShowConsent();
    static void TrackNoRewardedVideo(const std::string& placement);

    // --- The ad calls ---

    static bool IsInterstitialReady(const std::string& placement);
    // withCP lets a cross-promotion rewarded ad count.
    static bool IsRewardedReady(const std::string& placement, bool withCP);
    static bool IsRewardedShowed();
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(const std::string& placement);
    static void ShowBanner();
    static void HideBanner();
    static void StartCachingInterstitial();

    // --- The ad events ---

    static Halvoran::Event<>& VideoSuccessEvent();
    static Halvoran::Event<>& VideoFailEvent();
    static Halvoran::Event<>& VideoCancelEvent();
    static Halvoran::Event<>& VideoDisplayEvent();
    static Halvoran::Event<>& VideoClickEvent();
    static Halvoran::Event<>& InterstitialCloseEvent();
    static Halvoran::Event<>& InterstitialDisplayEvent();
    static Halvoran::Event<>& InterstitialClickEvent();
    static Halvoran::Event<>& InterstitialFailEvent();
    // Raised once per process, when the ad provider's initialization starts.
    static Halvoran::Event<>& InitializationStartEvent();
    static Halvoran::Event<const ConversionDataDictionary&>& ReceivedConversionData();
    static Halvoran::Event<>& BannerDisplayEvent();
    static Halvoran::Event<>& BackFromBackgroundEvent();
    // Handlers present when StartQLSDK runs are forwarded from the game-services sign-in.
    static Halvoran::Event<>& LoginInGCSuccessfullEvent();
    static Halvoran::Event<>& LoginInGCFailEvent();
    static Halvoran::Event<>& LoggedOutGC();
    static Halvoran::Event<>& FbInitComplete();

    // --- The parts it makes ---

    static QLSDKComponents& Components();
    static QLSDKEnvironment& Environment();

    // --- The entry object's state (for its companions, the driver and tests) ---

    bool IsFirstSession() const { return isFirstSession_; }
    bool NoAds() const { return noAds_; }
    // The wait before the ad provider has begun.
    bool AdsInitialized() const { return adsInitialized_; }
    // The parsed property list; none when it is missing or its root is not a dictionary.
    const std::optional<Halvoran::OrderedMap<std::string, std::string>>& Configuration() const {
        return configuration_;
    }
    ComponentHandle<IAdsProvider> AdsProvider() const { return adsProvider_; }
    ComponentHandle<IAttributionProvider> AppsFlyer() const { return appsFlyer_; }
    ComponentHandle<IAdAnalyticsTracker> AnalyticsTracker() const { return analyticsTracker_; }
    ComponentHandle<RewardedMechanism> GetRewardedMechanism() const { return rewardedMechanism_; }
    ComponentHandle<InterstitialMechanism> GetInterstitialMechanism() const { return interstitialMechanism_; }
    // A rewarded video or an interstitial request is under way.
    bool IsShowingFullscreenAd() const;

    // For tests: forgets the process's entry (destroying the object), so the next StartQLSDK
    // starts afresh as in a new process.
    static void ResetForTests();

    QLSDK();
    ~QLSDK() override;

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Subscriptions;

    void StartUp();
    void OnCoreInitialization();
    void OnCoreDeinitialization();
    void OnConsentChanged(Halvoran::Consent::ConsentType type, Halvoran::Consent::ConsentStatus status);
    void CheckProviders();
    void CreateAttributionProvider();
    void RequestAdsProvider();
    void StartWaitRoutine();
    Halvoran::Routine WaitRoutine();
    void CreateMechanisms();
    void CreateBannerMechanism();
    void StartAdsProvider();
    void InitializeFacebook();
    void ApplyFacebookConsent();
    bool WaitConditionHolds(float& seconds) const;
    Engine::Ref<Engine::GameObject> CreateChild(const std::string& name);

    std::optional<Halvoran::OrderedMap<std::string, std::string>> configuration_;
    ComponentHandle<IAdsProvider> adsProvider_;
    ComponentHandle<IAttributionProvider> appsFlyer_;
    ComponentHandle<IAdAnalyticsTracker> analyticsTracker_;
    ComponentHandle<RewardedMechanism> rewardedMechanism_;
    ComponentHandle<InterstitialMechanism> interstitialMechanism_;
    Engine::Ref<Engine::GameObject> fpsCounterGO_;
    bool isFirstSession_ = false;
    bool noAds_ = false;
    bool shouldWaitForAttPopup_ = false;
    bool adsInitialized_ = false;
    bool isFbCcpaSet_ = false;
    bool isFbInitStarted_ = false;
    bool reviewPopupShowed_ = false;
    bool isPaused_ = false;
    bool bannerMechanismTried_ = false;
    // The remote configuration's first fetch since the core started has answered.
    bool remoteConfigAnswered_ = false;
    std::unique_ptr<Subscriptions> subscriptions_;
};

}  // namespace Tarvosk::Quillora
