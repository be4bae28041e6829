/*
 * Enters the impression server's config node class into the reflection registry under its full
 * name, with ConfigNode declared as its base.
 */
#include "ads/impressions/ImpressionTypes.h"

#include "ads/impressions/ImpressionServerConfigNode.h"
#include "framework/config/ConfigNode.h"

namespace Tarvosk::Quillora {

void RegisterImpressionTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<ImpressionServerConfigNode>("Tarvosk.Quillora.ImpressionServerConfigNode", "Tarvosk.Quillora")
        .Base<Halvoran::Config::ConfigNode>();
}

}  // namespace Tarvosk::Quillora
