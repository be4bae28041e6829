/*
 * Connects the Zomp classes to the running game. Both functions return a table of callbacks rather
 * than values, so configuration, services and locale are looked up each time a callback runs, not
 * when the table is built. The two tables share the lookups of the config node and of the consent
 * and advertising-id services.
 */
#include "ads/crosspromo/zomp/ZompEnvironment.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/crosspromo/BannerController.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/metadata/IApplicationMetadataService.h"
#include "framework/metadata/SystemLocaleProvider.h"
#include "platform/engine/Runtime.h"
#include "services/consent/IAdvertisingIdService.h"
#include "services/consent/IConsentService.h"

namespace Halvoran::CrossPromo::Zomp {

namespace {

// Null without a configuration; ZompImpressionTarget then uses a default-constructed node.
std::shared_ptr<ZompConfigNode> ReadZompConfigNode() {
    const auto config = Core::Config();
    return config ? config->GetDeserializedPropertyTree<ZompConfigNode>(ZompConfigNode::ConfigKey) : nullptr;
}

std::shared_ptr<Consent::IConsentService> FindConsentService() { return Core::GetService<Consent::IConsentService>(); }

std::shared_ptr<AdvertisingId::IAdvertisingIdService> FindAdvertisingIdService() {
    return Core::GetService<AdvertisingId::IAdvertisingIdService>();
}

}  // namespace

ZompWaterfallSource::Environment ZompWaterfallSourceEnvironment() {
    // Designated initializers must keep the order in which Environment declares its members.
    return {
        .readConfigNode = ReadZompConfigNode,
        .storeApplicationIdentifier =
            [] {
                // An empty identifier stands for an absent metadata service.
                const auto metadata = Core::GetService<Metadata::IApplicationMetadataService>();
                return metadata ? metadata->StoreApplicationIdentifier() : std::string();
            },
        .consentService = FindConsentService,
        .advertisingIdService = FindAdvertisingIdService,
        .regionCode = [] { return Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(); },
        .deviceLanguage = [] { return Metadata::SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(); },
        .supportedBannerWidth = [] { return BannerController::GetSupportedBannerSize().x; },
        .invokeAfterRealtime =
            [](double seconds, std::function<void()> callback) {
                // Without a frame host the callback is dropped and never runs. The delay narrows
                // from double to float.
                if (const auto frameHost = Core::FrameHost())
                    frameHost->InvokeAfterRealtime(std::move(callback), static_cast<float>(seconds));
            },
        .http = {},
    };
}

// Takes the identifier from the engine, whereas the waterfall source gets the store identifier
// from the metadata.
ZompImpressionTarget::Environment ZompImpressionTargetEnvironment() {
    return {
        .readConfigNode = ReadZompConfigNode,
        .applicationIdentifier = [] { return ::Engine::Runtime::Identifier(); },
        .consentService = FindConsentService,
        .advertisingIdService = FindAdvertisingIdService,
        .http = {},
    };
}

}  // namespace Halvoran::CrossPromo::Zomp
