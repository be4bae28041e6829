/*
 * Registers the ad unit settings classes and the click behaviour enum with the reflection
 * registry, under their full names and one shared assembly name.
 */
#include "ads/crosspromo/AdUnitConfiguration.h"

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::CrossPromo {

void RegisterAdUnitConfigurationTypes(Reflection::TypeRegistry& registry) {
    constexpr const char* assembly = "Halvoran.CrossPromo";
    registry.Enum<EmbeddedSquareBehaviourOnClick>("Halvoran.CrossPromo.EmbeddedSquareBehaviourOnClick", assembly);
    // The four unit classes below name this one as their base and inherit its two fields; only the
    // embedded square adds a field of its own.
    registry.Class<AdUnitConfiguration>("Halvoran.CrossPromo.AdUnitConfiguration", assembly);
    registry.Class<EmbeddedSquareAdUnitConfiguration>("Halvoran.CrossPromo.EmbeddedSquareAdUnitConfiguration", assembly)
        .Base<AdUnitConfiguration>();
    registry.Class<BannerAdUnitConfiguration>("Halvoran.CrossPromo.BannerAdUnitConfiguration", assembly)
        .Base<AdUnitConfiguration>();
    registry.Class<InterstitialConfiguration>("Halvoran.CrossPromo.InterstitialConfiguration", assembly)
        .Base<AdUnitConfiguration>();
    registry.Class<RewardedConfiguration>("Halvoran.CrossPromo.RewardedConfiguration", assembly)
        .Base<AdUnitConfiguration>();
}

}  // namespace Halvoran::CrossPromo
