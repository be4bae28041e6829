#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/IAttributionProvider.h"
#include "ads/attribution/ConversionReporter.h"
#include "base/Event.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/attribution/AppsFlyer.h"
#include "services/purchases/IInAppPurchasesService.h"

namespace Tarvosk::Quillora {

// Connects the game to the attribution service: starts its client with the configured keys, lets
// it log store revenue on its own, turns the attribution result into the stored ad source and two
// Firebase user properties, and reports successful store purchases to the conversion reporter.
// The SDK's entry makes it as the child object "AppsFlyerProvider" once the analytics consent is
// decided; the ad provider waits for its result, which the timeout bounds to 10 seconds.
//
// Without the analytics consent (HasGdprConsent false) the client still starts, so that the ad
// provider is not held back, but nothing that identifies the player goes out: no customer user
// id, no additional data and no in-app events. Main thread only.
class AppsFlyerProvider : public Halvoran::RoutineBehaviour,
                          public IAttributionProvider,
                          public Attribution::IConversionDataListener,
                          public Attribution::IUserInviteListener {
public:
    static constexpr std::string_view ObjectName = "AppsFlyerProvider";
    static constexpr std::string_view AdSourceKey = "QLSDK_ad_source";
    static constexpr std::string_view TestPurchaseParameter = "QLSDK_Test_Purchase";
    static constexpr std::string_view BillingListenerClassName =
        "com.android.billingclient.api.BillingClientStateListener";
    static constexpr std::string_view MediationProviderTypeName = "Tarvosk.Quillora.IronSourceProvider";
    static constexpr double ConversionTimeoutSeconds = 10.0;
    static constexpr std::string_view TimeoutError = "timeout";

    struct Environment {
        // None: the user id and the user properties are skipped.
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseService>()> firebaseService;
        // None: purchases are not followed.
        std::function<std::shared_ptr<Halvoran::InAppPurchases::IInAppPurchasesService>()> purchasesService;
        std::function<bool()> isCoreInitialized;
        std::function<Halvoran::Event<>&()> coreInitializationSucceeded;
        std::function<Halvoran::Event<>&()> coreWillDeinitialize;
        // The SDK's parameter (remote over local).
        std::function<std::string(std::string_view key)> getParameter;
        std::function<void(std::string_view key, std::string_view value)> setPreferenceString;
        // Whether the Java class can be loaded.
        std::function<bool(std::string_view className)> javaClassExists;
        // Whether the application holds the type of that full name.
        std::function<bool(std::string_view typeName)> applicationHasType;
        // A QLCoreModules entry's version, empty when the module is not listed.
        std::function<std::string(std::string_view module)> moduleVersion;
        // The mediation client library's plug-in version.
        std::function<std::string()> mediationPluginVersion;
        // The conversion reporter made at start-up; none before.
        std::function<std::shared_ptr<ConversionReporter>()> conversionReporter;
    };

    // The environment of the running program (Core, the SDK's parameters, the preference store,
    // the Android bridge).
    static Environment ProgramEnvironment();

    AppsFlyerProvider();
    explicit AppsFlyerProvider(Environment environment);
    ~AppsFlyerProvider() override;

    // --- What the SDK's entry uses ---

    void Initialize(const std::string& appId, const std::string& devKey) override;
    bool HasGdprConsent() const override { return hasGdprConsent_; }
    void SetHasGdprConsent(bool consent) override;
    bool HasConversionData() const override { return hasConversionData_; }
    const std::optional<ConversionDataDictionary>& ConversionData() const override { return conversionData_; }
    Halvoran::Event<>& ReceivedConversionData() override { return receivedConversionData_; }

    // Store the analytics consent. A consent granted after the start sends what was held back.
    void SetConsent(bool consent) { SetHasGdprConsent(consent); }
    void ChangeConsent(bool consent) { SetHasGdprConsent(consent); }

    // --- Other operations ---

    // An in-app event with its values; dropped without the analytics consent.
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values = {});
    // Opens another app's store page through an attribution link, with this provider as the
    // receiver of the link's report.
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const std::map<std::string, std::string>& parameters);
    void SetUninstallToken(const std::string& token);
    void SetupUninstall() {}
    // The additional data as it is sent: qlsdk, iap, cp, ads and med.
    std::map<std::string, std::string> BuildAdditionalData() const;
    bool CoreIapEventsBound() const { return coreIapEventsBound_; }

    // --- The attribution client's callbacks ---

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
    void OnInviteLinkGenerated(const std::string& link) override;
    void OnInviteLinkGeneratedFailure(const std::string& error) override;
    void OnOpenStoreLinkGenerated(const std::string& link) override;

protected:
    virtual void OnReceivedConversionData();
    void OnDestroy() override;

private:
    Halvoran::Routine ConversionTimeout();
    void StartPurchaseConnector();
    void ApplyCustomerUserId();
    void SendAdditionalData();
    void OnCoreInitialized();
    void BindPurchaseHandler();
    void UnbindPurchaseHandler();
    void OnPurchaseUpdated(const std::shared_ptr<Halvoran::InAppPurchases::IPurchase>& purchase);
    void SetUserProperty(const std::string& name, const std::string& value);
    template <typename Listener>
    std::weak_ptr<Listener> WeakSelf();

    Environment environment_;
    bool hasGdprConsent_ = false;
    bool coreIapEventsBound_ = false;
    bool hasConversionData_ = false;
    bool started_ = false;
    std::optional<ConversionDataDictionary> conversionData_;
    Halvoran::Event<> receivedConversionData_;
    Halvoran::ScopedSubscription coreInitializedSubscription_;
    Halvoran::ScopedSubscription coreDeinitializeSubscription_;
    Halvoran::ScopedSubscription purchaseSubscription_;
};

}  // namespace Tarvosk::Quillora
