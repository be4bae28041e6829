/*
 * Connects the IronSource ad provider to the running program. Registration stores a component name
 * and a factory in the SDK's component table; nothing is created until that factory is run with a
 * game object. The factory then builds an environment of callbacks and adds the provider with it.
 * Most callbacks look up their service when called, so a service that appears later is still
 * found. The tracker environment function travels through both closures and is called when
 * impression tracking starts.
 */
#include "ads/mediation/MediationTypes.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/QLSDK.h"
#include "framework/Core.h"
#include "framework/firebase/IFirebaseService.h"
#include "platform/attribution/AppsFlyer.h"
#include "platform/engine/GameObject.h"

namespace Tarvosk::Quillora {

IronSourceProvider::Environment RunningIronSourceEnvironment(
    std::function<AdImpressionTracker::Environment()> trackerEnvironment) {
    IronSourceProvider::Environment environment;
    environment.parameter = [](std::string_view key) { return QLSDK::GetParameter(key); };
    environment.localParameter = [](std::string_view key) { return QLSDK::GetLocalParameter(key); };
    environment.consentService = []() -> std::shared_ptr<Halvoran::Consent::IConsentService> {
        // The consent lookup is optional: with none set the provider gets a null service and must
        // cope with it.
        const auto& find = QLSDK::Environment().consentService;
        return find ? find() : nullptr;
    };
    environment.firebase = []() -> std::shared_ptr<Halvoran::Firebase::IFirebaseAnalytics> {
        return Core::GetService<Halvoran::Firebase::IFirebaseService>();
    };
    environment.attributionDeviceId = [] { return Attribution::AppsFlyer::DeviceId(); };
    environment.logAdRevenue = [](const std::string& network, double revenue, const std::string& adFormat,
                                  const std::string& adUnitName) {
        Attribution::AdRevenueData data;
        data.monetizationNetwork = network;
        data.mediationNetwork = std::string(IronSourceProvider::AdMediationName);
        // The amount is passed on unconverted, so callers must give revenue in US dollars: 0.0125
        // is logged as 0.0125 USD.
        data.currency = "USD";
        data.revenue = revenue;
        data.additionalParameters = {{"ad_format", adFormat}, {"ad_unit_name", adUnitName}};
        Attribution::AdRevenue::LogRevenue(data);
    };
    environment.startImpressionTracker =
        [trackerEnvironment = std::move(trackerEnvironment)](Engine::GameObject& provider) -> IronSourceProvider::TrackImpression {
        auto child = Engine::GameObject::Create(std::string(AdImpressionTracker::ObjectName));
        child->GetTransform().SetParent(&provider.GetTransform());
        auto tracker = child->AddComponent<AdImpressionTracker>(trackerEnvironment());
        tracker->Initialize();
        // The closure keeps the tracker's handle and tests it per impression; an empty handle
        // drops the impression instead of being dereferenced.
        return [tracker](const ImpressionRecord& record, const std::string& mediation, double revenue) {
            if (tracker) tracker->TrackImpression(&record, mediation, revenue);
        };
    };
    environment.clock = Halvoran::WaitClock::Steady();
    return environment;
}

void RegisterMediationTypes(Halvoran::Reflection::TypeRegistry& registry,
                            std::function<AdImpressionTracker::Environment()> trackerEnvironment) {
    (void)registry;
    QLSDK::Components().mediationProvider = {
        std::string(IronSourceProvider::ObjectName),
        [trackerEnvironment = std::move(trackerEnvironment)](Engine::GameObject& child) -> ComponentHandle<IAdsProvider> {
            auto provider = child.AddComponent<IronSourceProvider>(RunningIronSourceEnvironment(trackerEnvironment));
            return provider;
        }};
}

}  // namespace Tarvosk::Quillora
