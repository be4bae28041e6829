#pragma once

#include <functional>
#include <memory>

#include "ads/crosspromo/AdUnit.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::CrossPromo {
class IAd;
}

namespace Tarvosk::Quillora {

struct QLSDKComponents;

// Where the mechanisms take their cross-promotion ads from.
struct MechanismCrossPromoSource {
    // A ready ad of the unit at its default placement; none when there is none.
    std::function<std::shared_ptr<Halvoran::CrossPromo::IAd>(Halvoran::CrossPromo::AdUnit adUnit)> ad;
    // Whether a rewarded ad, once hidden, earned its reward.
    std::function<bool(const Halvoran::CrossPromo::IAd& ad)> grantReward;
};

// The SDK's rewarded, interstitial and banner mechanisms as the SDK's entry makes them: over its
// parameters and events and the given cross-promotion ads.
void SetMechanismComponents(QLSDKComponents& components, MechanismCrossPromoSource crossPromo);

// The mechanisms over the running cross-promotion service.
void RegisterMechanismsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
