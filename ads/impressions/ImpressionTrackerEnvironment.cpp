/*
 * Wires the impression tracker to the running game. The server node is read once, when the
 * function is called, and its address and timeout are copied into the result. The services and
 * client libraries are instead looked up inside the lambdas at each call, so one that appears or
 * goes away later is noticed.
 */
#include "ads/impressions/ImpressionTrackerEnvironment.h"

#include <chrono>
#include <memory>
#include <string>

#include "ads/QLSDK.h"
#include "ads/attribution/ConversionReporter.h"
#include "ads/impressions/ImpressionServerConfigNode.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/firebase/IFirebaseService.h"
#include "platform/attribution/AppsFlyer.h"
#include "platform/facebook/FacebookClient.h"

namespace Tarvosk::Quillora {

AdImpressionTracker::Environment ImpressionTrackerEnvironment() {
    std::shared_ptr<ImpressionServerConfigNode> server;
    if (auto config = Core::Config())
        server = config->GetDeserializedPropertyTree<ImpressionServerConfigNode>(ImpressionServerConfigNode::ConfigKey);
    // Without a configuration or without the node, the node's own defaults apply, including the 30
    // second upload timeout.
    if (!server) server = std::make_shared<ImpressionServerConfigNode>();

    // Designated initializers must follow the order in which Environment declares its members, so
    // a new member has to take the same place in both.
    return {
        .localParameter = [](std::string_view key) { return QLSDK::GetLocalParameter(key); },
        .firebase = []() -> std::shared_ptr<Halvoran::Firebase::IFirebaseAnalytics> {
            // The lambda names its return type because the service pointer is converted to the
            // narrower analytics interface.
            return Core::GetService<Halvoran::Firebase::IFirebaseService>();
        },
        .remoteConfig = []() -> std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigAccess> {
            return Core::GetService<Halvoran::Firebase::IFirebaseRemoteConfigService>();
        },
        .appsFlyerId = [] { return Attribution::AppsFlyer::DeviceId(); },
        .sendAppsFlyerEvent =
            [](const std::string& eventName) {
                const auto sdk = QLSDK::Instance();
                if (!sdk) return;
                const auto provider = sdk->AppsFlyer();
                // Without a provider or its consent the event is dropped here; it is not kept for
                // later. Consent is asked at each event, so a change takes effect with the next
                // one.
                if (provider && provider->HasGdprConsent()) Attribution::AppsFlyer::LogEvent(eventName);
            },
        .updateConversionValue =
            [](double lifetimeRevenue) {
                if (auto reporter = ConversionReporter::Instance()) reporter->UpdateConversionValue(lifetimeRevenue);
            },
        .logFacebookAppEvent =
            [](const std::string& eventName) { Facebook::FacebookClient::Instance().LogAppEvent(eventName, std::nullopt, {}); },
        .logFacebookPurchase =
            [](double amount, const std::string& currency) {
                Facebook::FacebookClient::Instance().LogPurchase(amount, currency, {});
            },
        .isFacebookInitialized = [] { return Facebook::FacebookClient::Instance().IsInitialized(); },
        .unixTimeSeconds =
            [] {
                // The device's clock: the server reads both stamps as the device's own times.
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                // The cast cuts off fractions, so 12.9 seconds become 12. The clock follows the
                // device's setting and can jump backwards between two calls.
                return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
            },
        .baseUrl = server->baseUrl,
        .uploadTimeoutSeconds = server->uploadTimeoutSeconds,
    };
}

}  // namespace Tarvosk::Quillora
