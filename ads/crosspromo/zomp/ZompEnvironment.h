#pragma once

#include "ads/crosspromo/zomp/ZompImpressionTarget.h"
#include "ads/crosspromo/zomp/ZompWaterfallSource.h"

namespace Halvoran::CrossPromo::Zomp {

// The collaborators of the Zomp classes in the running game: node "CrossPromo.Zomp" from the
// configuration, the application metadata, the consent and advertising-id services (each looked
// up when asked, none while absent), the device's locale, the banner controller's banner size and
// the frame host's real-time delay.
ZompWaterfallSource::Environment ZompWaterfallSourceEnvironment();
ZompImpressionTarget::Environment ZompImpressionTargetEnvironment();

}  // namespace Halvoran::CrossPromo::Zomp
