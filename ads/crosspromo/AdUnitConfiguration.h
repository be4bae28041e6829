#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::CrossPromo {

// What a tap on the embedded square does besides reporting the click.
enum class EmbeddedSquareBehaviourOnClick : std::int32_t {
    DoNothing = 0,
    ShowNextVideo = 1,
    Hide = 2,
};
HALVORAN_ENUM(EmbeddedSquareBehaviourOnClick, DoNothing, ShowNextVideo, Hide)

// The settings of one ad unit in node "CrossPromo".
class AdUnitConfiguration {
public:
    virtual ~AdUnitConfiguration() = default;

    // The placement used when a caller names none.
    std::string defaultPlacementIdentifier = "default";
    // How many ads of each placement queue have their files fetched ahead.
    std::int32_t adsDownloadedInAdvance = 1;

    HALVORAN_FIELDS(AdUnitConfiguration) {
        HALVORAN_FIELD(defaultPlacementIdentifier);
        HALVORAN_FIELD(adsDownloadedInAdvance);
    }
};

class BannerAdUnitConfiguration : public AdUnitConfiguration {};
class InterstitialConfiguration : public AdUnitConfiguration {};
class RewardedConfiguration : public AdUnitConfiguration {};

class EmbeddedSquareAdUnitConfiguration : public AdUnitConfiguration {
public:
    EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;

    HALVORAN_FIELDS(EmbeddedSquareAdUnitConfiguration) {
        HALVORAN_FIELD(behaviourOnClick);
    }
};

// The unit settings and their click behaviour.
void RegisterAdUnitConfigurationTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::CrossPromo
