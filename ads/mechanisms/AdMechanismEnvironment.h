#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace Halvoran::Firebase {
class IFirebaseRemoteConfigService;
}
namespace Halvoran::CrossPromo {
class IAd;
}

namespace Tarvosk::Quillora {

// What every ad mechanism reaches outside itself. The ads area fills it from the SDK's entry and
// the framework (RegisterMechanismsTypes); tests fill it with scripted neighbours. Every member
// is required.
struct AdMechanismEnvironment {
    // The SDK's parameter: the remote value when it is not empty, else the property list's.
    std::function<std::string(std::string_view key)> parameter;
    // The remote configuration; none when the build has none.
    std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigService>()> remoteConfig;
    // Raised before the framework shuts down.
    std::function<Halvoran::Event<>&()> coreWillDeinitialize;
    // A ready cross-promotion ad of the mechanism's unit at its default placement; none when the
    // service has none.
    std::function<std::shared_ptr<Halvoran::CrossPromo::IAd>()> crossPromoAd;
};

}  // namespace Tarvosk::Quillora
