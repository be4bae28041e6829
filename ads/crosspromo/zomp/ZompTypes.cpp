/*
 * Makes the Zomp types known in two places: the reflection registry gets the config node and the
 * records under full dotted names, and the cross-promotion factories get a creator for the
 * waterfall source and one for the impression target. The two functions share no state and do not
 * call each other. Each creator builds its object together with a new environment in the same
 * call.
 */
#include "ads/crosspromo/zomp/ZompTypes.h"

#include <memory>

#include "ads/crosspromo/zomp/ZompConfigNode.h"
#include "ads/crosspromo/zomp/ZompEnvironment.h"
#include "ads/crosspromo/zomp/ZompRecords.h"
#include "framework/config/ConfigNode.h"

namespace Halvoran::CrossPromo::Zomp {

void RegisterZompTypes(Reflection::TypeRegistry& registry) {
    constexpr const char* AssemblyName = "Halvoran.CrossPromo";
    // The registered names are plain string literals, so renaming or moving a C++ type does not
    // change them; both have to be kept in step by hand. Base links this type to the framework's
    // node type; apart from EventPayload, the other types here are registered without a base.
    registry.Class<ZompConfigNode>("Halvoran.CrossPromo.Zomp.ZompConfigNode", AssemblyName).Base<Config::ConfigNode>();
    registry.Class<QueuePayload>("Halvoran.CrossPromo.Zomp.QueuePayload", AssemblyName);
    registry.Class<BannerAssetCollection>("Halvoran.CrossPromo.Zomp.BannerAssetCollection", AssemblyName);
    registry.Class<EmbeddedSquareAssetCollection>("Halvoran.CrossPromo.Zomp.EmbeddedSquareAssetCollection",
                                                  AssemblyName);
    registry.Class<InterstitialAssetCollection>("Halvoran.CrossPromo.Zomp.InterstitialAssetCollection", AssemblyName);
    registry.Class<RewardedAssetCollection>("Halvoran.CrossPromo.Zomp.RewardedAssetCollection", AssemblyName);
    registry.Class<BannerQueueResponseElement>("Halvoran.CrossPromo.Zomp.BannerQueueResponseElement", AssemblyName);
    registry.Class<EmbeddedSquareQueueResponseElement>("Halvoran.CrossPromo.Zomp.EmbeddedSquareQueueResponseElement",
                                                       AssemblyName);
    registry.Class<InterstitialQueueResponseElement>("Halvoran.CrossPromo.Zomp.InterstitialQueueResponseElement",
                                                     AssemblyName);
    registry.Class<RewardedQueueResponseElement>("Halvoran.CrossPromo.Zomp.RewardedQueueResponseElement", AssemblyName);
    registry.Class<QueueAdUnits>("Halvoran.CrossPromo.Zomp.QueueAdUnits", AssemblyName);
    registry.Class<QueueResponse>("Halvoran.CrossPromo.Zomp.QueueResponse", AssemblyName);
    registry.Class<PayloadBase>("Halvoran.CrossPromo.Zomp.PayloadBase", AssemblyName);
    registry.Class<EventPayload>("Halvoran.CrossPromo.Zomp.EventPayload", AssemblyName).Base<PayloadBase>();
    registry.Class<SignRequest>("Halvoran.CrossPromo.Zomp.SignRequest", AssemblyName);
    registry.Class<SignResponse>("Halvoran.CrossPromo.Zomp.SignResponse", AssemblyName);
}

void AddZompClasses(CrossPromoFactories& factories) {
    // The lambda captures nothing, so it can be kept and run after this function has returned.
    // Each run yields a separate source with its own environment object.
    factories.AddWaterfallsSource(ZompWaterfallSourceTypeName, [] {
        return std::make_shared<ZompWaterfallSource>(ZompWaterfallSourceEnvironment());
    });
    factories.AddImpressionTarget(ZompImpressionTargetTypeName, [] {
        return std::make_shared<ZompImpressionTarget>(ZompImpressionTargetEnvironment());
    });
}

}  // namespace Halvoran::CrossPromo::Zomp
