#pragma once

#include <functional>

#include "ads/impressions/AdImpressionTracker.h"
#include "ads/mediation/IronSourceProvider.h"
#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// The provider's collaborators in the running program: the SDK's parameters and consent
// service, Firebase through Core, the attribution client, the steady clock, and the impression
// tracker made with the environment given.
IronSourceProvider::Environment RunningIronSourceEnvironment(
    std::function<AdImpressionTracker::Environment()> trackerEnvironment);

// Makes IronSourceProvider the SDK's ad-mediation provider (QLSDK::Components).
void RegisterMediationTypes(Halvoran::Reflection::TypeRegistry& registry,
                            std::function<AdImpressionTracker::Environment()> trackerEnvironment);

}  // namespace Tarvosk::Quillora
