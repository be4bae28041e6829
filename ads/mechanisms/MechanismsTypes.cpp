/*
 * Connects the rewarded, interstitial and banner mechanisms to the SDK through sets of callbacks.
 * SetMechanismComponents stores a child name and a factory for each mechanism, and a factory
 * builds its environment only when it is run on a child object. The callbacks query QLSDK at the
 * time of the call, so they follow its current state instead of a snapshot.
 * RegisterMechanismsTypes fills the same table with ads and rewards taken from the running
 * cross-promotion service.
 */
#include "ads/mechanisms/MechanismsTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/QLSDK.h"
#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/CrossPromoService.h"
#include "ads/crosspromo/CrossPromoServiceAccess.h"
#include "ads/crosspromo/Rewarded.h"
#include "ads/mechanisms/BannerMechanism.h"
#include "ads/mechanisms/InterstitialMechanism.h"
#include "ads/mechanisms/RewardedMechanism.h"
#include "platform/engine/GameObject.h"

namespace Tarvosk::Quillora {

namespace {

using Halvoran::CrossPromo::AdUnit;
using Halvoran::CrossPromo::IAd;

// Builds the part that rewarded and interstitial share. The ad function is copied into its
// callback, so the source passed in need not outlive the environment.
AdMechanismEnvironment SdkEnvironment(const MechanismCrossPromoSource& crossPromo, AdUnit adUnit) {
    AdMechanismEnvironment environment;
    environment.parameter = [](std::string_view key) { return QLSDK::GetParameter(key); };
    environment.remoteConfig = []() -> std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigService> {
        // When no finder is set the result is null, which both Initialize methods take as having
        // no remote configuration.
        const auto& find = QLSDK::Environment().remoteConfig;
        return find ? find() : nullptr;
    };
    // The reference return type matters: a deduced one would drop the reference and not give the
    // SDK's own event to subscribe to.
    environment.coreWillDeinitialize = []() -> Halvoran::Event<>& { return QLSDK::Environment().coreWillDeinitialize(); };
    environment.crossPromoAd = [ad = crossPromo.ad, adUnit] { return ad ? ad(adUnit) : nullptr; };
    return environment;
}

RewardedMechanism::Environment RewardedEnvironment(const MechanismCrossPromoSource& crossPromo) {
    RewardedMechanism::Environment environment;
    // Assigns only the shared base part; the members specific to this mechanism are set
    // afterwards.
    static_cast<AdMechanismEnvironment&>(environment) = SdkEnvironment(crossPromo, AdUnit::Rewarded);
    // Without a grant function the answer is false, so a hidden rewarded ad ends as canceled.
    environment.grantReward = [grant = crossPromo.grantReward](const IAd& ad) { return grant && grant(ad); };
    return environment;
}

InterstitialMechanism::Environment InterstitialEnvironment(const MechanismCrossPromoSource& crossPromo) {
    InterstitialMechanism::Environment environment;
    static_cast<AdMechanismEnvironment&>(environment) = SdkEnvironment(crossPromo, AdUnit::Interstitial);
    // The banner's state is read from BannerMechanism itself, while showing and hiding go through
    // the SDK's entry.
    environment.bannerOnScreen = [] { return BannerMechanism::BannerOnScreen(); };
    environment.showBanner = [] { QLSDK::ShowBanner(); };
    environment.hideBanner = [] { QLSDK::HideBanner(); };
    return environment;
}

BannerMechanism::Environment BannerEnvironment(const MechanismCrossPromoSource& crossPromo) {
    return BannerMechanism::Environment{
        .parameter = [](std::string_view key) { return QLSDK::GetParameter(key); },
        .crossPromoAd = [ad = crossPromo.ad] { return ad ? ad(AdUnit::Banner) : nullptr; },
        .adsStarted = [] { return QLSDK::InitializationComplete(); },
        .fullscreenAdEnded =
            [] {
                // Pointers to the SDK's own events, because a vector cannot hold references; the
                // events must outlive the list's use.
                return std::vector<Halvoran::Event<>*>{&QLSDK::InterstitialCloseEvent(), &QLSDK::InterstitialFailEvent(),
                                                       &QLSDK::VideoCancelEvent(), &QLSDK::VideoFailEvent(),
                                                       &QLSDK::VideoSuccessEvent()};
            },
        .fullscreenAdUp =
            [] {
                // With no SDK instance, no fullscreen ad counts as up.
                const auto sdk = QLSDK::Instance();
                return sdk && sdk->IsShowingFullscreenAd();
            },
    };
}

}  // namespace

// Each factory keeps its own copy of the source, since it can run after this function has
// returned. A later call replaces all three entries.
void SetMechanismComponents(QLSDKComponents& components, MechanismCrossPromoSource crossPromo) {
    components.rewardedMechanism = {std::string(RewardedMechanism::ObjectName),
                                    [crossPromo](Engine::GameObject& child) -> ComponentHandle<RewardedMechanism> {
                                        return child.AddComponent<RewardedMechanism>(RewardedEnvironment(crossPromo));
                                    }};
    components.interstitialMechanism = {
        std::string(InterstitialMechanism::ObjectName),
        [crossPromo](Engine::GameObject& child) -> ComponentHandle<InterstitialMechanism> {
            return child.AddComponent<InterstitialMechanism>(InterstitialEnvironment(crossPromo));
        }};
    components.bannerMechanism = {std::string(BannerMechanism::ObjectName),
                                  [crossPromo](Engine::GameObject& child) -> ComponentHandle<BannerMechanism> {
                                      return child.AddComponent<BannerMechanism>(BannerEnvironment(crossPromo));
                                  }};
}

void RegisterMechanismsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    (void)registry;
    using Halvoran::CrossPromo::Rewarded;
    SetMechanismComponents(
        QLSDK::Components(),
        {.ad = [service = Halvoran::CrossPromo::RunningCrossPromoService()](AdUnit adUnit) -> std::shared_ptr<IAd> {
             // The service is looked up for each ad, so one that starts after registration is
             // still found, and its absence just means no ad.
             const auto crossPromo = service();
             if (!crossPromo) return nullptr;
             // Only a rewarded ad can pay; anything else the rewarded unit hands out is not kept.
             if (adUnit == AdUnit::Rewarded) return crossPromo->GetAd<Rewarded>();
             return crossPromo->GetAd(adUnit);
         },
         .grantReward =
             [](const IAd& ad) {
                 // An ad of another type gives a null pointer here and so earns no reward.
                 const auto* rewarded = dynamic_cast<const Rewarded*>(&ad);
                 return rewarded && rewarded->GrantReward();
             }});
}

}  // namespace Tarvosk::Quillora
